#pragma once

#include "engine/content/JsonFieldVisitor.h"

namespace engine {

// Applies a component's JSON description to its fields. Values of the wrong kind and keys that
// name no field are refused; references are only checked for shape here and are resolved by
// ReferenceResolver once the whole tree exists.
class JsonFieldReader final : public JsonFieldVisitor {
 public:
  JsonFieldReader(const nlohmann::json& fields, Pointer path,
                  std::initializer_list<std::string_view> handledKeys)
      : JsonFieldVisitor(fields, std::move(path), handledKeys) {}

  void Value(std::string_view name, bool& field) override { ReadScalar(name, field); }
  void Value(std::string_view name, int& field) override { ReadScalar(name, field); }
  void Value(std::string_view name, float& field) override { ReadScalar(name, field); }
  void Value(std::string_view name, std::string& field) override { ReadScalar(name, field); }
  void Value(std::string_view name, Vec2& field) override { ReadScalar(name, field); }
  void Value(std::string_view name, Color& field) override { ReadScalar(name, field); }
  void Value(std::string_view name, std::vector<int>& field) override { ReadList(name, field); }
  void Value(std::string_view name, std::vector<float>& field) override { ReadList(name, field); }
  void Value(std::string_view name, std::vector<std::string>& field) override {
    ReadList(name, field);
  }
  void Value(std::string_view name, std::vector<Vec2>& field) override { ReadList(name, field); }
  void Bound(std::string_view name, Range range) override;
  void Reference(std::string_view name, RefSlot& slot) override;
  void References(std::string_view name, RefListSlot& slots) override;

  // Whether `value` has the shape of a reference: null, {"ref": "path"} or {"template": "file"}.
  [[nodiscard]] static bool IsReference(const nlohmann::json& value);

 protected:
  void PrepareRecords(RecordListSlot& records, std::size_t count) override {
    records.Resize(count);
  }
  void LeaveScope(const Scope& scope) override;

 private:
  template <class T>
  void ReadScalar(std::string_view name, T& field);
  template <class T>
  void ReadList(std::string_view name, std::vector<T>& field);
  void CheckRange(const nlohmann::json& value, const Pointer& path, Range range);
};

}  // namespace engine
