#include "game/core/JsonFieldReader.h"

#include <cmath>
#include <limits>

namespace Core {

using nlohmann::json;

JsonFieldReader::JsonFieldReader(const json& object, std::string source, std::string path,
                                 Absent absent)
    : _object(object), _source(std::move(source)), _path(std::move(path)), _absent(absent) {}

std::string JsonFieldReader::Problem(std::string_view key, std::string_view reason) const {
  std::string message = _source;
  message.append(": ").append(_path).append("/").append(key).append(": ").append(reason);
  return message;
}

void JsonFieldReader::Fail(std::string_view name, std::string_view reason) {
  if (_error.empty()) _error = Problem(name, reason);
}

bool JsonFieldReader::Succeeded(std::string& error) const {
  if (_error.empty()) return true;
  error = _error;
  return false;
}

const json* JsonFieldReader::Member(std::string_view name) {
  _fields.emplace(name);
  if (!_error.empty()) return nullptr;
  auto it = _object.find(name);
  if (it != _object.end()) return &*it;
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
  bool fits = member->is_number_unsigned()
                  ? member->get<std::uint64_t>() <=
                        static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                  : member->is_number_integer() &&
                        member->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                        member->get<std::int64_t>() <= std::numeric_limits<int>::max();
  if (!fits) return Fail(name, "expected a whole number");
  value = member->get<int>();
}

void JsonFieldReader::Value(std::string_view name, float& value) {
  const json* member = Member(name);
  if (!member) return;
  if (!member->is_number() || !std::isfinite(member->get<float>())) {
    return Fail(name, "expected a finite number");
  }
  value = member->get<float>();
}

void JsonFieldReader::Value(std::string_view name, std::string& value) {
  const json* member = Member(name);
  if (!member) return;
  if (!member->is_string()) return Fail(name, "expected a string");
  value = member->get<std::string>();
}

void JsonFieldReader::Value(std::string_view name, engine::Vec2& value) {
  const json* member = Member(name);
  if (!member) return;
  bool isPair = member->is_array() && member->size() == 2 && (*member)[0].is_number() &&
                (*member)[1].is_number();
  if (!isPair || !std::isfinite((*member)[0].get<float>()) ||
      !std::isfinite((*member)[1].get<float>())) {
    return Fail(name, "expected [x, y] with two finite numbers");
  }
  value = {(*member)[0].get<float>(), (*member)[1].get<float>()};
}

}  // namespace Core
