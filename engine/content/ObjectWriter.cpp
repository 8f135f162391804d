/*
 * Turns an object tree into JSON in two passes. Write first indexes the whole tree, noting the
 * path of each object from the root and the owner of each component, and only then describes the
 * tree recursively, so a reference can name an object that is written later. Component fields are
 * collected through Reflect, and the field writer calls back into DescribeReference for the
 * reference fields.
 */
#include "engine/content/ObjectWriter.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/JsonFieldWriter.h"
#include "engine/content/JsonValues.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

// An untouched object, whose values are the ones a description may leave out.
const Object& Defaults() {
  static const Object defaults{""};
  return defaults;
}

}  // namespace

nlohmann::json ObjectWriter::Write(const Object& root) {
  // The index is keyed by address, so an entry left from an earlier tree could match an unrelated
  // object allocated at the same place.
  _paths.clear();
  _owners.clear();
  IndexTree(root, root);
  return WriteObject(root);
}

void ObjectWriter::IndexTree(const Object& object, const Object& root) {
  _paths[&object] = object.PathFrom(root);
  for (const auto& component : object.Components()) _owners[component.get()] = &object;
  for (const auto& child : object.Children()) IndexTree(*child, root);
}

nlohmann::json ObjectWriter::WriteObject(const Object& object) const {
  nlohmann::json description = {{"name", object.Name()}};
  if (object.Tag() != Defaults().Tag()) description["tag"] = object.Tag();
  if (object.Layer() != Defaults().Layer()) description["layer"] = object.Layer();
  // Uses the object's own flag, not its state in the hierarchy, so a child that is inactive only
  // because of its parent is not written as inactive.
  if (!object.ActiveSelf()) description["active"] = false;
  if (object.LocalPosition() != Defaults().LocalPosition()) {
    description["position"] = JsonValues::Write(object.LocalPosition());
  }
  if (object.LocalRotation() != Defaults().LocalRotation()) {
    description["rotation"] = object.LocalRotation();
  }
  if (object.LocalScale() != Defaults().LocalScale()) {
    description["scale"] = JsonValues::Write(object.LocalScale());
  }
  if (!object.Components().empty()) {
    nlohmann::json& components = description["components"] = nlohmann::json::array();
    for (const auto& component : object.Components()) {
      components.push_back(WriteComponent(*component));
    }
  }
  if (!object.Children().empty()) {
    nlohmann::json& children = description["children"] = nlohmann::json::array();
    for (const auto& child : object.Children()) children.push_back(WriteObject(*child));
  }
  return description;
}

nlohmann::json ObjectWriter::WriteComponent(Component& component) const {
  nlohmann::json description = {{"component", ComponentRegistry::NameOf(component)}};
  if (!component.Enabled()) description["enabled"] = false;
  JsonFieldWriter writer(description,
                         [this](const RefSlot& slot) { return DescribeReference(slot); });
  component.Reflect(writer);
  return description;
}

// A component reference is written as its owning object; the component itself is picked again by
// type when the reference is resolved.
nlohmann::json ObjectWriter::DescribeReference(const RefSlot& slot) const {
  const void* target = slot.Target();
  if (!target) return nullptr;
  if (slot.PointsToObject()) return DescribeObject(*static_cast<const Object*>(target));
  auto* component = static_cast<const Component*>(target);
  auto owner = _owners.find(component);
  return DescribeObject(owner != _owners.end() ? *owner->second : component->GetObject());
}

nlohmann::json ObjectWriter::DescribeObject(const Object& object) const {
  // The path is tried first, so a tree whose root is itself a template still refers to its own
  // objects by path. A target that has neither a path nor a template name is written as null.
  if (auto path = _paths.find(&object); path != _paths.end()) return {{"ref", path->second}};
  std::string reference = _namer ? _namer(object) : std::string{};
  if (reference.empty()) return nullptr;
  return {{"template", reference}};
}

}  // namespace engine
