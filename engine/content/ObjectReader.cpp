/*
 * Builds the tree in two passes over one JSON document. The first recurses from ReadObject through
 * ReadKeys into ReadChildren and ReadComponents, filling every field except references and noting
 * each component in _components. The second reflects the noted components again with a
 * ReferenceResolver, since a reference may name an object that appears later in the document. A
 * failure travels up as false or null while _error keeps its place and reason.
 */
#include "engine/content/ObjectReader.h"

#include <map>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/JsonFieldReader.h"
#include "engine/content/JsonValues.h"
#include "engine/content/ReferenceResolver.h"
#include "engine/core/Object.h"

namespace engine {

namespace {

// Keys of a component description that are not fields of the component.
constexpr const char* COMPONENT_KEY = "component";
constexpr const char* ENABLED_KEY = "enabled";

}  // namespace

// _components points into `document`, so it is emptied again before returning; the document need
// only live as long as this call. _root must be set before ResolveReferences, because FindByPath
// starts from it, and is moved out at the end so that the reader does not keep the tree alive.
std::shared_ptr<Object> ObjectReader::Read(const nlohmann::json& document) {
  _components.clear();
  _error.reset();
  _root = ReadObject(document, Pointer{}, 0);
  if (_root && !ResolveReferences()) _root.reset();
  std::shared_ptr<Object> root = std::move(_root);
  _components.clear();
  return root;
}

// Returns false so that a bool reader can fail and leave in one statement. An error already
// recorded is kept.
bool ObjectReader::Fail(Pointer path, std::string reason) {
  if (!_error) _error = ContentError{std::move(path), std::move(reason)};
  return false;
}

std::shared_ptr<Object> ObjectReader::ReadObject(const nlohmann::json& description,
                                                 const Pointer& path, int depth) {
  if (!description.is_object()) {
    Fail(path, "expected an object" + JsonValues::Got(description));
    return nullptr;
  }
  // The root has depth 0, so an object 64 levels below it is still read and one at 65 is refused.
  // This also bounds the recursion.
  if (depth > MAX_DEPTH) {
    Fail(path, "objects nest deeper than " + std::to_string(MAX_DEPTH) + " levels");
    return nullptr;
  }
  // The name is read ahead of the other keys because the object is created with it, and JSON
  // objects iterate in key order, which would put "children" and "components" first.
  std::optional<std::string> name = ReadName(description, path);
  if (!name) return nullptr;
  auto object = Object::CreateTemplate(std::move(*name));
  if (!ReadKeys(*object, description, path, depth)) return nullptr;
  return object;
}

std::optional<std::string> ObjectReader::ReadName(const nlohmann::json& description,
                                                  const Pointer& path) {
  // Callers have already checked that `description` is an object.
  auto found = description.find("name");
  if (found == description.end()) {
    Fail(path, "missing \"name\"");
    return std::nullopt;
  }
  std::string name;
  if (!JsonValues::Read(*found, name)) {
    Fail(path / "name", JsonValues::EXPECTED_STRING + JsonValues::Got(*found));
    return std::nullopt;
  }
  // References name objects by paths of names, so a name cannot hold the separator.
  if (name.find('/') != std::string::npos) {
    Fail(path / "name", "a name must not contain '/'");
    return std::nullopt;
  }
  return name;
}

// Every key must be known, so a misspelt one is reported instead of being ignored. Children are
// handled here rather than through the table because they need `depth` to go on counting.
bool ObjectReader::ReadKeys(Object& object, const nlohmann::json& description, const Pointer& path,
                            int depth) {
  for (const auto& [key, value] : description.items()) {
    if (key == "name") continue;
    if (key == "children") {
      if (!ReadChildren(value, path / key, object, depth)) return false;
      continue;
    }
    KeyReader reader = ReaderOf(key);
    if (!reader) return Fail(path / key, "unknown field");
    if (!(this->*reader)(object, value, path / key)) return false;
  }
  return true;
}

// Null means the key is unknown. The map is built once, on first use, and its string_view keys
// point at literals, so they stay valid.
ObjectReader::KeyReader ObjectReader::ReaderOf(std::string_view key) {
  static const std::map<std::string_view, KeyReader> READERS = {
      {"tag", &ObjectReader::ReadTag},
      {"layer", &ObjectReader::ReadLayer},
      {"active", &ObjectReader::ReadActive},
      {"position", &ObjectReader::ReadPosition},
      {"rotation", &ObjectReader::ReadRotation},
      {"scale", &ObjectReader::ReadScale},
      {"components", &ObjectReader::ReadComponents},
  };
  auto found = READERS.find(key);
  return found == READERS.end() ? nullptr : found->second;
}

bool ObjectReader::ReadTag(Object& object, const nlohmann::json& value, const Pointer& path) {
  // Read into a local first, as in the other key readers, so a refused value never reaches the
  // object.
  std::string tag;
  if (!JsonValues::Read(value, tag)) {
    return Fail(path, JsonValues::EXPECTED_STRING + JsonValues::Got(value));
  }
  object.SetTag(std::move(tag));
  return true;
}

bool ObjectReader::ReadLayer(Object& object, const nlohmann::json& value, const Pointer& path) {
  int layer = 0;
  // The range tests run only after a successful read, and one message covers both a wrong kind and
  // a number outside the range.
  if (!JsonValues::Read(value, layer) || layer < 0 || layer >= Object::LAYER_COUNT) {
    return Fail(path, "expected a layer from 0 to " + std::to_string(Object::LAYER_COUNT - 1) +
                          JsonValues::Got(value));
  }
  object.SetLayer(layer);
  return true;
}

bool ObjectReader::ReadActive(Object& object, const nlohmann::json& value, const Pointer& path) {
  bool active = true;
  if (!JsonValues::Read(value, active)) {
    return Fail(path, JsonValues::EXPECTED_BOOL + JsonValues::Got(value));
  }
  object.SetActive(active);
  return true;
}

namespace {

// A transform's numbers are bounded like every other authored number.
bool InWorld(float value) {
  return Range::World().Holds(value);
}
bool InWorld(Vec2 value) {
  return InWorld(value.x) && InWorld(value.y);
}

}  // namespace

bool ObjectReader::ReadPosition(Object& object, const nlohmann::json& value, const Pointer& path) {
  Vec2 position;
  if (!JsonValues::Read(value, position)) {
    return Fail(path, JsonValues::EXPECTED_VEC2 + JsonValues::Got(value));
  }
  // The shape is checked before the range, so each failure gets its own message.
  if (!InWorld(position)) return Fail(path, Range::World().Describe());
  object.SetLocalPosition(position);
  return true;
}

bool ObjectReader::ReadRotation(Object& object, const nlohmann::json& value, const Pointer& path) {
  float degrees = 0;
  if (!JsonValues::Read(value, degrees)) {
    return Fail(path, JsonValues::EXPECTED_FLOAT + JsonValues::Got(value));
  }
  if (!InWorld(degrees)) return Fail(path, Range::World().Describe());
  object.SetLocalRotation(degrees);
  return true;
}

bool ObjectReader::ReadScale(Object& object, const nlohmann::json& value, const Pointer& path) {
  Vec2 scale;
  if (!JsonValues::Read(value, scale)) {
    return Fail(path, JsonValues::EXPECTED_VEC2 + JsonValues::Got(value));
  }
  if (!InWorld(scale)) return Fail(path, Range::World().Describe());
  object.SetLocalScale(scale);
  return true;
}

bool ObjectReader::ReadComponents(Object& object, const nlohmann::json& value,
                                  const Pointer& path) {
  if (!value.is_array())
    return Fail(path, "expected an array of components" + JsonValues::Got(value));
  for (std::size_t i = 0; i < value.size(); ++i) {
    // The index becomes part of the error path: a fault in the root's third component is reported
    // under "/components/2".
    if (!ReadComponent(object, value[i], path / i)) return false;
  }
  return true;
}

bool ObjectReader::ReadComponent(Object& object, const nlohmann::json& description,
                                 const Pointer& path) {
  if (!description.is_object()) {
    return Fail(path, "expected an object" + JsonValues::Got(description));
  }
  auto type = description.find(COMPONENT_KEY);
  if (type == description.end()) return Fail(path, "missing \"component\"");
  // Checked before get_ref below, which throws when the value is not a string.
  if (!type->is_string()) {
    return Fail(path / COMPONENT_KEY, JsonValues::EXPECTED_STRING + JsonValues::Got(*type));
  }
  const std::string& typeName = type->get_ref<const std::string&>();
  std::shared_ptr<Component> component = ComponentRegistry::Create(typeName);
  if (!component) return Fail(path / COMPONENT_KEY, "unknown component type '" + typeName + "'");
  // The key is optional; without it the component keeps the state it was created with.
  if (auto enabled = description.find(ENABLED_KEY); enabled != description.end()) {
    bool value = true;
    if (!JsonValues::Read(*enabled, value)) {
      return Fail(path / ENABLED_KEY, JsonValues::EXPECTED_BOOL + JsonValues::Got(*enabled));
    }
    component->SetEnabled(value);
  }
  // The two keys are passed as handled because they are used above and would otherwise be refused
  // as naming no field.
  JsonFieldReader reader(description, path, {COMPONENT_KEY, ENABLED_KEY});
  component->Reflect(reader);
  // Unused keys can only be judged after Reflect has visited every field, so Finish comes before
  // the failure test.
  reader.Finish();
  if (reader.Failed()) return Fail(reader.Error()->path, reader.Error()->reason);
  object.Attach(component);
  // Noted for ResolveReferences, with the address of its description inside the document and not a
  // copy.
  _components.push_back({std::move(component), &description, path});
  return true;
}

bool ObjectReader::ReadChildren(const nlohmann::json& value, const Pointer& path, Object& parent,
                                int depth) {
  if (!value.is_array()) return Fail(path, "expected an array of objects" + JsonValues::Got(value));
  for (std::size_t i = 0; i < value.size(); ++i) {
    // The child comes back with its whole subtree built and is linked only then; a failure below
    // drops the partial branch.
    std::shared_ptr<Object> child = ReadObject(value[i], path / i, depth + 1);
    if (!child) return false;
    child->SetParent(&parent, false);
  }
  return true;
}

// Runs once the whole tree stands. Each component gets its own resolver, started at the
// description and path noted in the first pass, so errors point to the same places.
bool ObjectReader::ResolveReferences() {
  auto lookup = [this](const nlohmann::json& reference, std::string& reason) {
    return FindTarget(reference, reason);
  };
  for (const PendingComponent& pending : _components) {
    ReferenceResolver resolver(*pending.fields, pending.path, lookup);
    pending.component->Reflect(resolver);
    resolver.Finish();
    if (resolver.Failed()) return Fail(resolver.Error()->path, resolver.Error()->reason);
  }
  return true;
}

std::shared_ptr<Object> ObjectReader::FindTarget(const nlohmann::json& reference,
                                                 std::string& reason) {
  // "template" is looked at first and wins if both keys are present. Its value is taken as a
  // string without a test, relying on the shape check JsonFieldReader makes in the first pass.
  if (auto file = reference.find("template"); file != reference.end()) {
    return _templates(file->get_ref<const std::string&>(), reason);
  }
  auto path = reference.find("ref");
  if (path == reference.end() || !path->is_string()) {
    reason = "expected {\"ref\": \"path\"} or {\"template\": \"file\"}";
    return nullptr;
  }
  return FindByPath(path->get_ref<const std::string&>(), reason);
}

// Walks down by child names, starting below the root, whose own name is not part of the path. For
// "a/b" the first turn takes "a" and leaves "b"; the second finds no slash, so "b" is the last
// name and its object is returned. An empty path or "." means the root itself.
std::shared_ptr<Object> ObjectReader::FindByPath(std::string_view path, std::string& reason) const {
  if (path.empty() || path == ".") return _root;
  std::shared_ptr<Object> current = _root;
  std::string_view rest = path;
  while (current) {
    std::size_t slash = rest.find('/');
    std::string_view name = rest.substr(0, slash);
    std::shared_ptr<Object> next;
    // The scan goes on after a match, because a second child of the same name makes the reference
    // ambiguous, which is refused rather than settled by order.
    for (const auto& child : current->Children()) {
      if (child->Name() != name) continue;
      if (next) {
        reason = "ambiguous reference '" + std::string(path) + "': '" + current->Name() +
                 "' has several children named '" + std::string(name) + "'";
        return nullptr;
      }
      next = child;
    }
    if (!next) {
      reason = "dangling reference '" + std::string(path) + "': '" + current->Name() +
               "' has no child named '" + std::string(name) + "'";
      return nullptr;
    }
    if (slash == std::string_view::npos) return next;
    current = std::move(next);
    rest = rest.substr(slash + 1);
  }
  // Reached only when there is no root: each turn of the loop returns or moves to a child it
  // found.
  return nullptr;
}

}  // namespace engine
