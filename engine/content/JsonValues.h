#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

// Conversions between JSON values and field values in the object-tree format. Each Read leaves
// `out` untouched and returns false when the value has the wrong shape; the matching EXPECTED
// text says what was wanted.
class JsonValues {
 public:
  static constexpr const char* EXPECTED_BOOL = "expected true or false";
  static constexpr const char* EXPECTED_INT = "expected a 32-bit integer";
  static constexpr const char* EXPECTED_FLOAT = "expected a number";
  static constexpr const char* EXPECTED_STRING = "expected a string";
  static constexpr const char* EXPECTED_VEC2 = "expected [x, y]";
  static constexpr const char* EXPECTED_COLOR =
      "expected [r, g, b, a] with fractions from 0 to 1, or \"#RRGGBB[AA]\"";

  static bool Read(const nlohmann::json& value, bool& out);
  static bool Read(const nlohmann::json& value, int& out);
  static bool Read(const nlohmann::json& value, float& out);
  static bool Read(const nlohmann::json& value, std::string& out);
  static bool Read(const nlohmann::json& value, Vec2& out);
  static bool Read(const nlohmann::json& value, Color& out);

  [[nodiscard]] static nlohmann::json Write(Vec2 value) { return {value.x, value.y}; }
  [[nodiscard]] static nlohmann::json Write(Color value) {
    return {value.r, value.g, value.b, value.a};
  }

  // "#RRGGBB" or "#RRGGBBAA" (either case of digit).
  static bool ReadHexColor(const std::string& text, Color& out);

  // " (got <kind>)", for the end of a refusal.
  [[nodiscard]] static std::string Got(const nlohmann::json& value);
};

}  // namespace engine
