/*
 * Converts single JSON values to field types, strict about kind and range, with no conversion
 * between strings, numbers and booleans. The compound types build on the simple ones: a Vec2 or a
 * Color array reads its elements as floats, and a Color also accepts a hex string. Results are
 * gathered in locals and assigned at the end, so a failed read leaves the caller's value intact.
 */
#include "engine/content/JsonValues.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

bool JsonValues::Read(const nlohmann::json& value, bool& out) {
  if (!value.is_boolean()) return false;
  out = value.get<bool>();
  return true;
}

bool JsonValues::Read(const nlohmann::json& value, int& out) {
  // Unsigned values are compared before any signed conversion: 18446744073709551615 read as a
  // signed 64-bit number would turn into -1 and pass the range check below.
  if (value.is_number_unsigned()) {
    auto raw = value.get<std::uint64_t>();
    if (raw > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(raw);
    return true;
  }
  // A number written with a fraction, such as 3.0, is stored as a float and refused here.
  if (!value.is_number_integer()) return false;
  auto raw = value.get<std::int64_t>();
  if (raw < std::numeric_limits<int>::min() || raw > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(raw);
  return true;
}

bool JsonValues::Read(const nlohmann::json& value, float& out) {
  if (!value.is_number()) return false;
  // Weighed as a double first: a double beyond float's range has no float to become.
  double raw = value.get<double>();
  // Written as a negated comparison so that NaN, for which every comparison is false, is refused
  // along with values such as 1e39.
  if (!(std::abs(raw) <= std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(raw);
  return true;
}

bool JsonValues::Read(const nlohmann::json& value, std::string& out) {
  if (!value.is_string()) return false;
  out = value.get<std::string>();
  return true;
}

bool JsonValues::Read(const nlohmann::json& value, Vec2& out) {
  if (!value.is_array() || value.size() != 2) return false;
  Vec2 read;
  if (!Read(value[0], read.x) || !Read(value[1], read.y)) return false;
  out = read;
  return true;
}

bool JsonValues::Read(const nlohmann::json& value, Color& out) {
  if (value.is_string()) return ReadHexColor(value.get_ref<const std::string&>(), out);
  if (!value.is_array() || value.size() != 4) return false;
  float channels[4];
  for (std::size_t i = 0; i < 4; ++i) {
    // The range is inclusive, so 0 and 1 pass while 1.5 or a 0-255 style value of 128 is refused.
    if (!Read(value[i], channels[i]) || channels[i] < 0 || channels[i] > 1) return false;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

bool JsonValues::ReadHexColor(const std::string& text, Color& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha starts at 255, so the seven-character form is opaque.
  int bytes[4] = {0, 0, 0, 255};
  // Digit pairs start at offsets 1, 3, 5 and, in the nine-character form, 7. "#FF8000" gives 255,
  // 128, 0 and keeps alpha 255.
  for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
    const char* first = text.data() + 1 + 2 * i;
    auto [end, error] = std::from_chars(first, first + 2, bytes[i], 16);
    // Parsing stops at the first character that is not a digit, so "1G" yields 1 without an error;
    // comparing `end` catches it.
    if (error != std::errc{} || end != first + 2 || bytes[i] < 0) return false;
  }
  out = Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
  return true;
}

// Starts with a space because callers append it straight to the expected text, as in "expected a
// string (got number)".
std::string JsonValues::Got(const nlohmann::json& value) {
  return std::string(" (got ") + value.type_name() + ")";
}

}  // namespace engine
