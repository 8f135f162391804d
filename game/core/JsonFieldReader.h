#pragma once

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/FieldVisitor.h"

namespace Core {

// Fills the reflected fields of a record (bool, int, float, string and Vec2 fields) from the
// members of a JSON object of the same names, checking each value's type. The first problem is
// kept as "<source>: <path>/<member>: <reason>", the form every refused content or settings
// file is reported in.
class JsonFieldReader final : public engine::FieldVisitor {
 public:
  enum class Absent { Refused, KeepsDefault };

  // `object` must be a JSON object and outlive the reader; `path` is its JSON path ("" for the
  // document itself).
  JsonFieldReader(const nlohmann::json& object, std::string source, std::string path,
                  Absent absent);

  // Reads `record` through its Reflect; false, with the reason in `error`, on the first problem.
  template <class R>
  bool Read(R& record, std::string& error) {
    record.Reflect(*this);
    return Succeeded(error);
  }
  // True when `key` named one of the record's fields.
  [[nodiscard]] bool IsField(const std::string& key) const { return _fields.contains(key); }
  // The message for a problem with `key` (a member of the object).
  [[nodiscard]] std::string Problem(std::string_view key, std::string_view reason) const;

  void Value(std::string_view name, bool& value) override;
  void Value(std::string_view name, int& value) override;
  void Value(std::string_view name, float& value) override;
  void Value(std::string_view name, std::string& value) override;
  void Value(std::string_view name, engine::Vec2& value) override;
  void Bound(std::string_view name, engine::Range range) override;

 private:
  // The member for field `name`, or null when it is absent (a problem when absent fields are
  // refused) or a problem has already been found.
  const nlohmann::json* Member(std::string_view name);
  void Fail(std::string_view name, std::string_view reason);
  bool Succeeded(std::string& error) const;

  const nlohmann::json& _object;
  std::string _source;
  std::string _path;
  Absent _absent;
  std::set<std::string, std::less<>> _fields;
  std::string _error;
};

}  // namespace Core
