/*
 * Points one component's reference fields at their targets. A field's JSON value goes through the
 * lookup callback to find an object, the slot then takes what it needs from that object, and a
 * problem is reported through Fail.
 */
#include "engine/content/ReferenceResolver.h"

#include <algorithm>

namespace engine {

void ReferenceResolver::Reference(std::string_view name, RefSlot& slot) {
  Pointer path;
  const nlohmann::json* value = Take(name, path);
  if (value) Resolve(*value, path, slot);
}

void ReferenceResolver::References(std::string_view name, RefListSlot& slots) {
  Pointer path;
  const nlohmann::json* list = Take(name, path);
  if (!list || !list->is_array()) return;
  // The shorter side decides: 3 entries for 2 slots resolve 2.
  std::size_t count = std::min(list->size(), slots.Size());
  for (std::size_t i = 0; i < count && !Failed(); ++i) Resolve((*list)[i], path / i, slots.At(i));
}

void ReferenceResolver::Resolve(const nlohmann::json& reference, const Pointer& path,
                                RefSlot& slot) {
  // A null reference is legal and leaves the slot as it is.
  if (reference.is_null()) return;
  std::string reason;
  std::shared_ptr<Object> target = _lookup(reference, reason);
  if (!target) {
    Fail(path, reason);
    return;
  }
  if (!slot.AssignObject(target)) {
    Fail(path, "object '" + target->Name() + "' has no component of the referenced type");
  }
}

}  // namespace engine
