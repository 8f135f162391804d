/*
 * Turns a walk over reflected fields into JSON by assigning values, under their field names, to
 * the object on top of a stack. Entering a nested record changes that top, so the Value methods
 * need not know how deep they are. What a reference looks like is left to a callback, since naming
 * the target takes knowledge of the surrounding tree.
 */
#pragma once

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"

namespace engine {

// Writes a component's reflected fields into a JSON object, in the object-tree format.
class JsonFieldWriter final : public FieldVisitor {
 public:
  // The JSON value for a reference: {"ref": ...}, {"template": ...} or null.
  using DescribeReference = std::function<nlohmann::json(const RefSlot& slot)>;

  // `fields` is held by pointer and must outlive the writer. `describe` must be callable, as it is
  // invoked without a check.
  JsonFieldWriter(nlohmann::json& fields, DescribeReference describe);

  void Value(std::string_view name, bool& field) override { Put(name, field); }
  void Value(std::string_view name, int& field) override { Put(name, field); }
  void Value(std::string_view name, float& field) override { Put(name, field); }
  void Value(std::string_view name, std::string& field) override { Put(name, field); }
  void Value(std::string_view name, Vec2& field) override;
  void Value(std::string_view name, Color& field) override;
  void Value(std::string_view name, std::vector<int>& field) override { Put(name, field); }
  void Value(std::string_view name, std::vector<float>& field) override { Put(name, field); }
  void Value(std::string_view name, std::vector<std::string>& field) override { Put(name, field); }
  void Value(std::string_view name, std::vector<Vec2>& field) override;
  void Reference(std::string_view name, RefSlot& slot) override;
  void References(std::string_view name, RefListSlot& slots) override;
  void Records(std::string_view name, RecordListSlot& records) override;
  void BeginRecord(std::string_view name) override;
  void EndRecord() override;

 private:
  // A null target becomes an object on its first key, and a name written twice keeps the later
  // value.
  template <class T>
  void Put(std::string_view name, const T& value) {
    (*_targets.back())[std::string(name)] = value;
  }

  // Innermost record last; never empty, since the constructor adds the outermost object and
  // EndRecord keeps it.
  std::vector<nlohmann::json*> _targets;
  DescribeReference _describe;
};

}  // namespace engine
