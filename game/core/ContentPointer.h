#pragma once

#include <optional>
#include <string>

namespace engine {
class Component;
class Object;
}  // namespace engine

namespace Core {

// Where something of a loaded content tree stands in its file, for refusals that name it: the
// loader builds children and components in file order, so an object's child indices up from the
// root are the indices of the file's "children" arrays.
class ContentPointer {
 public:
  // The JSON pointer of `object` in the file `root` was read from; nothing when `object` is not
  // in the tree.
  [[nodiscard]] static std::optional<std::string> Of(const engine::Object& object,
                                                     const engine::Object& root);
  // "/children/2 (Boy)": the pointer and the object's path of names.
  [[nodiscard]] static std::string Where(const engine::Object& object, const engine::Object& root);
  // The pointer of a field of one of the root's components: "/components/0/cList/1".
  [[nodiscard]] static std::string RootField(const engine::Object& root,
                                             const engine::Component& component,
                                             const std::string& field);
  // Fills `error` with "where: rule" and returns false, for `return Refuse(...)`.
  static bool Refuse(std::string& error, const std::string& where, const std::string& rule);
};

}  // namespace Core
