#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace engine {

class Component;

// The process-wide table of component types that content files may name ("component":
// "TypeName"). Each module registers its own types once at start-up (EngineComponents::Register
// for the engine's); registering the same type under the same name again is harmless, so every
// loader may call its module's registration freely. Safe to use from any thread.
class ComponentRegistry {
 public:
  using Factory = std::function<std::shared_ptr<Component>()>;

  // Makes `T` (default-constructible) creatable by `typeName`. Returns false, changing nothing
  // and logging an error, when the name is taken by another type or the type has another name.
  template <class T>
  static bool Register(std::string typeName) {
    return RegisterFactory(std::move(typeName), typeid(T), [] { return std::make_shared<T>(); });
  }
  static bool RegisterFactory(std::string typeName, std::type_index type, Factory factory);

  // A new component of the named type, or null when no type has that name.
  [[nodiscard]] static std::shared_ptr<Component> Create(std::string_view typeName);
  [[nodiscard]] static bool IsRegistered(std::string_view typeName);
  // Every registered name, in alphabetical order.
  [[nodiscard]] static std::vector<std::string> Names();
  // The name `component`'s dynamic type was registered under, or "" when it was not.
  [[nodiscard]] static std::string NameOf(const Component& component);
};

}  // namespace engine
