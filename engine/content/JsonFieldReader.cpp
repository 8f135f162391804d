/*
 * Checks and reads the fields of a JSON object one by one. Each method fetches its value by name
 * through Take, then converts it or checks its shape or range, and reports a mismatch through Fail
 * with the JSON path of the offending value. LeaveScope closes an object by refusing keys that
 * were not used.
 */
#include "engine/content/JsonFieldReader.h"

#include "engine/content/JsonValues.h"

namespace engine {

namespace {

constexpr const char* EXPECTED_REFERENCE =
    "expected {\"ref\": \"path\"}, {\"template\": \"file\"} or null";

// The overloads pick the message by the field's type alone; the argument's value is never read.
const char* Expected(const bool&) {
  return JsonValues::EXPECTED_BOOL;
}
const char* Expected(const int&) {
  return JsonValues::EXPECTED_INT;
}
const char* Expected(const float&) {
  return JsonValues::EXPECTED_FLOAT;
}
const char* Expected(const std::string&) {
  return JsonValues::EXPECTED_STRING;
}
const char* Expected(const Vec2&) {
  return JsonValues::EXPECTED_VEC2;
}
const char* Expected(const Color&) {
  return JsonValues::EXPECTED_COLOR;
}

}  // namespace

template <class T>
void JsonFieldReader::ReadScalar(std::string_view name, T& field) {
  Pointer path;
  const nlohmann::json* value = Take(name, path);
  // A null from Take leaves the field as it was, with no error from here.
  if (value && !JsonValues::Read(*value, field)) {
    Fail(path, Expected(field) + JsonValues::Got(*value));
  }
}

template <class T>
void JsonFieldReader::ReadList(std::string_view name, std::vector<T>& field) {
  Pointer path;
  const nlohmann::json* list = Take(name, path);
  if (!list) return;
  if (!list->is_array()) {
    Fail(path, "expected an array" + JsonValues::Got(*list));
    return;
  }
  // Elements go into a separate list first, so one bad element leaves the caller's field
  // untouched.
  std::vector<T> read(list->size());
  for (std::size_t i = 0; i < read.size(); ++i) {
    if (!JsonValues::Read((*list)[i], read[i])) {
      Fail(path / i, Expected(read[i]) + JsonValues::Got((*list)[i]));
      return;
    }
  }
  field = std::move(read);
}

void JsonFieldReader::Bound(std::string_view name, Range range) {
  Pointer path;
  if (const nlohmann::json* value = Take(name, path)) CheckRange(*value, path, range);
}

// Every number in `value`, a pair's and a list's included, each refused at its own path.
void JsonFieldReader::CheckRange(const nlohmann::json& value, const Pointer& path, Range range) {
  if (value.is_array()) {
    // Stops at the first refusal: [1, 99, 98] against a range of 0 to 10 reports only index 1.
    for (std::size_t i = 0; i < value.size() && !Failed(); ++i) {
      CheckRange(value[i], path / i, range);
    }
  } else if (value.is_number() && !range.Holds(value.get<double>())) {
    Fail(path, range.Describe());
  }
}

bool JsonFieldReader::IsReference(const nlohmann::json& value) {
  if (value.is_null()) return true;
  // Exactly one key, so an object with both "ref" and "template" is refused, and begin() below is
  // valid.
  if (!value.is_object() || value.size() != 1) return false;
  auto only = value.begin();
  return (only.key() == "ref" || only.key() == "template") && only->is_string();
}

// Checks the shape only; the slot is neither filled nor resolved here.
void JsonFieldReader::Reference(std::string_view name, RefSlot&) {
  Pointer path;
  const nlohmann::json* value = Take(name, path);
  if (value && !IsReference(*value)) Fail(path, EXPECTED_REFERENCE + JsonValues::Got(*value));
}

void JsonFieldReader::References(std::string_view name, RefListSlot& slots) {
  Pointer path;
  const nlohmann::json* list = Take(name, path);
  if (!list) return;
  if (!list->is_array()) {
    Fail(path, "expected an array of references" + JsonValues::Got(*list));
    return;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (!IsReference((*list)[i])) {
      Fail(path / i, EXPECTED_REFERENCE + JsonValues::Got((*list)[i]));
      return;
    }
  }
  // Reached only when every element passed, so a refused list does not resize the slots.
  slots.Resize(list->size());
}

// Call after the scope's fields have been visited, or valid keys are refused as unknown.
void JsonFieldReader::LeaveScope(const Scope& scope) {
  for (const auto& [key, value] : scope.fields->items()) {
    if (!scope.used.contains(key)) {
      Fail(scope.path / key, "unknown field");
      return;
    }
  }
}

}  // namespace engine
