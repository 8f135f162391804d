/*
 * Keeps a stack of JSON objects that mirrors the nesting of the fields being visited, with the
 * innermost on top. Take looks names up in the top scope, while BeginRecord and Records push a
 * scope and Leave pops it, giving the subclass a last look through LeaveScope. Once an error is
 * stored, Take returns null, so the remaining Reflect calls run through without effect.
 */
#include "engine/content/JsonFieldVisitor.h"

#include <algorithm>

#include "engine/content/JsonValues.h"

namespace engine {

JsonFieldVisitor::JsonFieldVisitor(const nlohmann::json& fields, Pointer path,
                                   std::initializer_list<std::string_view> handledKeys) {
  Enter(&fields, std::move(path));
  // Marked as used up front, so a subclass that reports leftover keys does not take the caller's
  // keys for unknown fields.
  for (std::string_view key : handledKeys) _scopes.back().used.emplace(key);
}

void JsonFieldVisitor::Enter(const nlohmann::json* fields, Pointer path) {
  _scopes.push_back({fields, std::move(path), {}});
}

void JsonFieldVisitor::Leave() {
  if (_scopes.empty()) return;
  // After a failure the leftover keys mean nothing, because the fields that would have claimed
  // them were skipped. A scope without JSON has no keys to check.
  if (!Failed() && _scopes.back().fields) LeaveScope(_scopes.back());
  _scopes.pop_back();
}

void JsonFieldVisitor::Finish() {
  while (!_scopes.empty()) Leave();
}

const nlohmann::json* JsonFieldVisitor::Take(std::string_view name, Pointer& path) {
  if (Failed() || _scopes.empty()) return nullptr;
  Scope& scope = _scopes.back();
  if (!scope.fields) return nullptr;
  std::string key(name);
  auto found = scope.fields->find(key);
  if (found == scope.fields->end()) return nullptr;
  path = scope.path / key;
  scope.used.insert(std::move(key));
  return &*found;
}

void JsonFieldVisitor::Fail(Pointer path, std::string reason) {
  // Later failures are dropped, so the message describes the original problem.
  if (!Failed()) _error = ContentError{std::move(path), std::move(reason)};
}

void JsonFieldVisitor::BeginRecord(std::string_view name) {
  Pointer path;
  const nlohmann::json* value = Take(name, path);
  if (value && !value->is_object()) {
    Fail(path, "expected an object" + JsonValues::Got(*value));
    value = nullptr;
  }
  // A scope is pushed even when the value is absent or wrong, with null as its object. EndRecord
  // then pops the right scope, and fields inside the record find nothing instead of matching keys
  // of the parent.
  Enter(value, std::move(path));
}

void JsonFieldVisitor::EndRecord() {
  Leave();
}

void JsonFieldVisitor::Records(std::string_view name, RecordListSlot& records) {
  Pointer path;
  const nlohmann::json* list = Take(name, path);
  if (!list) return;
  if (!list->is_array()) {
    Fail(path, "expected an array of objects" + JsonValues::Got(*list));
    return;
  }
  PrepareRecords(records, list->size());
  // PrepareRecords may leave the list's size alone, as the base version does, so the smaller of
  // the two counts keeps both indexes in range.
  std::size_t count = std::min(list->size(), records.Size());
  for (std::size_t i = 0; i < count && !Failed(); ++i) {
    const nlohmann::json& element = (*list)[i];
    if (!element.is_object()) {
      Fail(path / i, "expected an object" + JsonValues::Got(element));
      return;
    }
    Enter(&element, path / i);
    records.VisitAt(i, *this);
    Leave();
  }
}

}  // namespace engine
