/*
 * Builds JSON in the order in which Reflect visits the fields, writing into the object on top of
 * _targets. Vectors and colours go through JsonValues::Write, giving arrays that JsonValues::Read
 * accepts, and references through the callback handed to the constructor.
 */
#include "engine/content/JsonFieldWriter.h"

#include "engine/content/JsonValues.h"

namespace engine {

JsonFieldWriter::JsonFieldWriter(nlohmann::json& fields, DescribeReference describe)
    : _targets{&fields}, _describe(std::move(describe)) {}

void JsonFieldWriter::Value(std::string_view name, Vec2& field) {
  Put(name, JsonValues::Write(field));
}

void JsonFieldWriter::Value(std::string_view name, Color& field) {
  Put(name, JsonValues::Write(field));
}

void JsonFieldWriter::Value(std::string_view name, std::vector<Vec2>& field) {
  nlohmann::json points = nlohmann::json::array();
  for (Vec2 point : field) points.push_back(JsonValues::Write(point));
  Put(name, points);
}

void JsonFieldWriter::Reference(std::string_view name, RefSlot& slot) {
  Put(name, _describe(slot));
}

void JsonFieldWriter::References(std::string_view name, RefListSlot& slots) {
  nlohmann::json list = nlohmann::json::array();
  for (std::size_t i = 0; i < slots.Size(); ++i) list.push_back(_describe(slots.At(i)));
  Put(name, list);
}

void JsonFieldWriter::Records(std::string_view name, RecordListSlot& records) {
  nlohmann::json list = nlohmann::json::array();
  for (std::size_t i = 0; i < records.Size(); ++i) {
    nlohmann::json record = nlohmann::json::object();
    // The record is a local, so its pointer must be popped before the record is moved into the
    // list. Nested calls made by VisitAt write into it meanwhile.
    _targets.push_back(&record);
    records.VisitAt(i, *this);
    _targets.pop_back();
    list.push_back(std::move(record));
  }
  Put(name, list);
}

void JsonFieldWriter::BeginRecord(std::string_view name) {
  // The record lives inside its parent from the start. The pointer stays valid because a JSON
  // object does not move its existing values when other keys are added.
  nlohmann::json& record = (*_targets.back())[std::string(name)];
  record = nlohmann::json::object();
  _targets.push_back(&record);
}

void JsonFieldWriter::EndRecord() {
  // The bottom target is the caller's object and stays in place, so an unmatched EndRecord cannot
  // empty the stack.
  if (_targets.size() > 1) _targets.pop_back();
}

}  // namespace engine
