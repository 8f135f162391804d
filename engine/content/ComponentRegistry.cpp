/*
 * Keeps two maps under one mutex, name to factory and type to name, so that a name has one type
 * and a type one name. RegisterFactory checks both before changing either, Create and IsRegistered
 * look up by name, and NameOf goes the other way.
 */
#include "engine/content/ComponentRegistry.h"

#include <map>
#include <mutex>

#include "engine/core/Component.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

struct Table {
  std::mutex mutex;
  // The transparent comparator allows lookup by string_view without building a string.
  std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
  std::map<std::type_index, std::string> names;
};

// Built on first use, so registrations from static initialisers in any order are safe.
Table& TheTable() {
  static Table table;
  return table;
}

}  // namespace

bool ComponentRegistry::RegisterFactory(std::string typeName, std::type_index type,
                                        Factory factory) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  auto named = table.names.find(type);
  if (named != table.names.end()) {
    if (named->second == typeName) return true;
    Log::Error("components: ", typeName, " is already registered as ", named->second);
    return false;
  }
  if (table.factories.contains(typeName)) {
    Log::Error("components: the name ", typeName, " is taken by another type");
    return false;
  }
  // The name is copied here first because the next line moves it away.
  table.names.emplace(type, typeName);
  table.factories.emplace(std::move(typeName), std::move(factory));
  return true;
}

std::shared_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
  Table& table = TheTable();
  Factory factory;
  {
    std::lock_guard lock(table.mutex);
    auto found = table.factories.find(typeName);
    if (found == table.factories.end()) return nullptr;
    // The factory is copied so that it can run after the lock is released. A component whose
    // constructor uses the registry would otherwise block on this non-recursive mutex.
    factory = found->second;
  }
  return factory();
}

bool ComponentRegistry::IsRegistered(std::string_view typeName) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  return table.factories.find(typeName) != table.factories.end();
}

std::vector<std::string> ComponentRegistry::Names() {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  std::vector<std::string> names;
  names.reserve(table.factories.size());
  for (const auto& [name, factory] : table.factories) names.push_back(name);
  return names;
}

std::string ComponentRegistry::NameOf(const Component& component) {
  Table& table = TheTable();
  std::lock_guard lock(table.mutex);
  // The match is on the exact type: an unregistered class derived from a registered one gives an
  // empty name.
  auto found = table.names.find(typeid(component));
  return found == table.names.end() ? std::string{} : found->second;
}

}  // namespace engine
