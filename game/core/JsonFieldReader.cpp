/*
 * Copies the members of one JSON object into a record, driven by the record's own Reflect, which
 * calls back here once per field. Each callback looks its member up, checks the type and then
 * writes the field. The first problem is remembered and turns the later lookups into no-ops, so a
 * refused record may be left partly filled.
 */
#include "game/core/JsonFieldReader.h"

#include <algorithm>

#include "engine/content/JsonValues.h"

namespace Core {

using nlohmann::json;

JsonFieldReader::JsonFieldReader(const json& object, std::string source, std::string path,
                                 Absent absent)
    : _object(object), _source(std::move(source)), _path(std::move(path)), _absent(absent) {}

std::string JsonFieldReader::Problem(std::string_view key, std::string_view reason) const {
  // Source "a.json", path "/items/0", key "size" and reason "missing" give "a.json: /items/0/size:
  // missing".
  std::string message = _source;
  message.append(": ").append(_path).append("/").append(key).append(": ").append(reason);
  return message;
}

void JsonFieldReader::Fail(std::string_view name, std::string_view reason) {
  // Later problems are dropped, so the one reported is the first in Reflect's order, not in the
  // file's.
  if (_error.empty()) _error = Problem(name, reason);
}

bool JsonFieldReader::Succeeded(std::string& error) const {
  if (_error.empty()) return true;
  error = _error;
  return false;
}

const json* JsonFieldReader::Member(std::string_view name) {
  // Recorded before any early return, so that IsField also knows fields that are absent or come
  // after a problem.
  _fields.emplace(name);
  if (!_error.empty()) return nullptr;
  auto it = _object.find(name);
  if (it != _object.end()) return &*it;
  // With KeepsDefault the null result carries no problem, and the caller leaves the field as it
  // was.
  if (_absent == Absent::Refused) Fail(name, "missing");
  return nullptr;
}

void JsonFieldReader::Value(std::string_view name, bool& value) {
  const json* member = Member(name);
  if (!member) return;
  if (!member->is_boolean()) return Fail(name, "expected true or false");
  value = member->get<bool>();
}

void JsonFieldReader::Value(std::string_view name, int& value) {
  const json* member = Member(name);
  if (!member) return;
  if (!engine::JsonValues::Read(*member, value)) return Fail(name, "expected a whole number");
}

void JsonFieldReader::Value(std::string_view name, float& value) {
  const json* member = Member(name);
  if (!member) return;
  // Weighed before it becomes a float: 1e300 has no float to become.
  if (!engine::JsonValues::Read(*member, value)) return Fail(name, "expected a finite number");
}

void JsonFieldReader::Value(std::string_view name, std::string& value) {
  const json* member = Member(name);
  if (!member) return;
  // Checked first because get would throw on another type; a JSON null is refused here too.
  if (!member->is_string()) return Fail(name, "expected a string");
  value = member->get<std::string>();
}

void JsonFieldReader::Value(std::string_view name, engine::Vec2& value) {
  const json* member = Member(name);
  if (!member) return;
  if (!engine::JsonValues::Read(*member, value)) {
    return Fail(name, "expected [x, y] with two finite numbers");
  }
}

// Tests the number in the JSON, not the record's field, so it does not depend on Value having run.
// Absent members and non-numbers pass, as Member and Value judge those. In an array such as [3,
// 12] each number is tested, and one outside the range refuses the whole member.
void JsonFieldReader::Bound(std::string_view name, engine::Range range) {
  if (!_error.empty()) return;
  auto it = _object.find(name);
  if (it == _object.end()) return;
  const json& member = *it;
  const bool held = member.is_array()
                        ? std::all_of(member.begin(), member.end(),
                                      [range](const json& n) {
                                        return !n.is_number() || range.Holds(n.get<double>());
                                      })
                        : !member.is_number() || range.Holds(member.get<double>());
  if (!held) Fail(name, range.Describe());
}

}  // namespace Core
