#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/ContentError.h"

namespace engine {

class Component;
class Object;

// Builds a detached object tree from a document in the object-tree format: objects and their
// components first, then, over the finished tree, every reference. Stops at the first problem.
class ObjectReader {
 public:
  // The root of the template file `reference` names, or null with the reason.
  using TemplateLookup =
      std::function<std::shared_ptr<Object>(std::string_view reference, std::string& reason)>;

  static constexpr int MAX_DEPTH = 64;

  explicit ObjectReader(TemplateLookup templates) : _templates(std::move(templates)) {}

  // The tree `document` describes, or null with Error() set.
  std::shared_ptr<Object> Read(const nlohmann::json& document);
  [[nodiscard]] const std::optional<ContentError>& Error() const { return _error; }

 private:
  using Pointer = nlohmann::json::json_pointer;
  using KeyReader = bool (ObjectReader::*)(Object&, const nlohmann::json&, const Pointer&);

  struct PendingComponent {
    std::shared_ptr<Component> component;
    const nlohmann::json* fields;
    Pointer path;
  };

  std::shared_ptr<Object> ReadObject(const nlohmann::json& description, const Pointer& path,
                                     int depth);
  [[nodiscard]] std::optional<std::string> ReadName(const nlohmann::json& description,
                                                    const Pointer& path);
  bool ReadKeys(Object& object, const nlohmann::json& description, const Pointer& path, int depth);
  [[nodiscard]] static KeyReader ReaderOf(std::string_view key);
  bool ReadTag(Object& object, const nlohmann::json& value, const Pointer& path);
  bool ReadLayer(Object& object, const nlohmann::json& value, const Pointer& path);
  bool ReadActive(Object& object, const nlohmann::json& value, const Pointer& path);
  bool ReadPosition(Object& object, const nlohmann::json& value, const Pointer& path);
  bool ReadRotation(Object& object, const nlohmann::json& value, const Pointer& path);
  bool ReadScale(Object& object, const nlohmann::json& value, const Pointer& path);
  bool ReadComponents(Object& object, const nlohmann::json& value, const Pointer& path);
  bool ReadComponent(Object& object, const nlohmann::json& description, const Pointer& path);
  bool ReadChildren(const nlohmann::json& value, const Pointer& path, Object& parent, int depth);
  bool ResolveReferences();
  std::shared_ptr<Object> FindTarget(const nlohmann::json& reference, std::string& reason);
  std::shared_ptr<Object> FindByPath(std::string_view path, std::string& reason) const;
  bool Fail(Pointer path, std::string reason);

  TemplateLookup _templates;
  std::shared_ptr<Object> _root;
  std::vector<PendingComponent> _components;
  std::optional<ContentError> _error;
};

}  // namespace engine
