#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/math/Color.h"
#include "engine/math/Vec4.h"

namespace engine {

// How a renderer is shaded: a shader name the app knows how to draw with, and a tint multiplied
// into the renderer's own colours. Game code may compare and replace the shader every frame; it
// is a plain string, so that costs nothing.
struct Material {
  std::string shader = "Sprites/Default";
  Color color{1, 1, 1, 1};
  // Named inputs of the shader (a clip rectangle, say), set by game code while it runs and read
  // by the app when it draws with a shader that knows them; other shaders ignore them. Run-time
  // values, so not listed in Reflect.
  std::map<std::string, float> floats;
  std::map<std::string, Vec4> vectors;

  bool operator==(const Material&) const = default;

  void SetFloat(const std::string& name, float value) { floats[name] = value; }
  void SetVector(const std::string& name, Vec4 value) { vectors[name] = value; }
  // The value set under `name`, or nothing.
  [[nodiscard]] std::optional<float> GetFloat(const std::string& name) const {
    auto found = floats.find(name);
    return found == floats.end() ? std::nullopt : std::optional<float>(found->second);
  }
  [[nodiscard]] std::optional<Vec4> GetVector(const std::string& name) const {
    auto found = vectors.find(name);
    return found == vectors.end() ? std::nullopt : std::optional<Vec4>(found->second);
  }

  void Reflect(FieldVisitor& v) {
    v.Field("shader", shader);
    v.Field("color", color);
  }
};

}  // namespace engine
