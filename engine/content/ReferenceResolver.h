#pragma once

#include <functional>
#include <memory>

#include "engine/content/JsonFieldVisitor.h"

namespace engine {

// The second pass over a component's description, once the whole tree is built: points each
// reference field at its target. A component reference takes the target object's component of
// its type.
class ReferenceResolver final : public JsonFieldVisitor {
 public:
  // Finds the object a reference value ({"ref": ...} or {"template": ...}) names, or returns
  // null and says why in `reason`.
  using Lookup =
      std::function<std::shared_ptr<Object>(const nlohmann::json& reference, std::string& reason)>;

  ReferenceResolver(const nlohmann::json& fields, Pointer path, Lookup lookup)
      : JsonFieldVisitor(fields, std::move(path), {}), _lookup(std::move(lookup)) {}

  void Reference(std::string_view name, RefSlot& slot) override;
  void References(std::string_view name, RefListSlot& slots) override;

 private:
  void Resolve(const nlohmann::json& reference, const Pointer& path, RefSlot& slot);

  Lookup _lookup;
};

}  // namespace engine
