#pragma once

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Component;
class Object;
class RefSlot;

// Writes an object tree in the object-tree format, the inverse of ObjectReader: what it writes
// reads back into an equal tree. Default transform values and the default tag are left out.
class ObjectWriter {
 public:
  // The content reference of a template whose root is `object`, or "" when it is none.
  using TemplateNamer = std::function<std::string(const Object& object)>;

  explicit ObjectWriter(TemplateNamer namer) : _namer(std::move(namer)) {}

  [[nodiscard]] nlohmann::json Write(const Object& root);

 private:
  void IndexTree(const Object& object, const Object& root);
  [[nodiscard]] nlohmann::json WriteObject(const Object& object) const;
  [[nodiscard]] nlohmann::json WriteComponent(Component& component) const;
  // Objects outside the tree can only be named when they are a template's root.
  [[nodiscard]] nlohmann::json DescribeReference(const RefSlot& slot) const;
  [[nodiscard]] nlohmann::json DescribeObject(const Object& object) const;

  TemplateNamer _namer;
  std::map<const Object*, std::string> _paths;
  std::map<const Component*, const Object*> _owners;
};

}  // namespace engine
