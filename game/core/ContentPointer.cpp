/*
 * Turns places in a loaded object tree into text for error messages. Of climbs the parent links to
 * the root, and Where adds the names to its result. Indices come from the tree as it stands at the
 * call, so they match the file only while children and components keep their loaded order.
 */
#include "game/core/ContentPointer.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace Core {

std::optional<std::string> ContentPointer::Of(const engine::Object& object,
                                              const engine::Object& root) {
  std::string pointer;
  for (const engine::Object* o = &object; o != &root; o = o->Parent()) {
    const engine::Object* parent = o->Parent();
    // Parents ran out before the root was met, so the object lies outside this tree.
    if (!parent) return std::nullopt;
    const auto& siblings = parent->Children();
    auto found =
        std::find_if(siblings.begin(), siblings.end(),
                     [o](const std::shared_ptr<engine::Object>& s) { return s.get() == o; });
    // Prepended because the climb runs upwards: for child 1 of the root's child 2, "/children/1"
    // becomes "/children/2/children/1".
    pointer = "/children/" + std::to_string(found - siblings.begin()) + pointer;
  }
  return pointer.empty() ? "/" : pointer;
}

std::string ContentPointer::Where(const engine::Object& object, const engine::Object& root) {
  std::string names = &object == &root ? root.Name() : object.PathFrom(root);
  return Of(object, root).value_or("?") + " (" + names + ")";
}

std::string ContentPointer::RootField(const engine::Object& root,
                                      const engine::Component& component,
                                      const std::string& field) {
  const auto& components = root.Components();
  // Precondition: the component belongs to this root.
  auto found = std::find_if(
      components.begin(), components.end(),
      [&](const std::shared_ptr<engine::Component>& c) { return c.get() == &component; });
  return "/components/" + std::to_string(found - components.begin()) + "/" + field;
}

bool ContentPointer::Refuse(std::string& error, const std::string& where, const std::string& rule) {
  error = where + ": " + rule;
  return false;
}

}  // namespace Core
