/*
 * Checks a JSON object against a table of keys and hands each value to its key's store function,
 * which validates and writes in one step. Number, Integer and Text build those functions around a
 * reference to the target field, so the field must outlive them. A refused value leaves its own
 * field untouched, but fields stored before it in the same Read keep their new values.
 */
#include "platform/core/SettingsSection.h"

#include <cmath>

namespace platform {

namespace {

std::string KnownKeys(const std::vector<SettingsSection::Key>& keys) {
  std::string known;
  for (const auto& key : keys) known += (known.empty() ? "" : ", ") + std::string(key.name);
  return known;
}

}  // namespace

bool SettingsSection::Read(const nlohmann::json& section, const std::string& where,
                           const std::vector<Key>& keys, std::string& error) {
  if (!section.is_object()) {
    error = where + ": must be an object";
    return false;
  }
  for (const auto& [name, value] : section.items()) {
    const Key* key = nullptr;
    for (const Key& k : keys) {
      if (name == k.name) key = &k;
    }
    if (!key) {
      error = where + "." + name + ": unknown key (known: " + KnownKeys(keys) + ")";
      return false;
    }
    if (!key->store(value)) {
      error = where + "." + name + ": must be " + key->expected;
      if (!key->secret) error += ", not " + value.dump();
      return false;
    }
  }
  return true;
}

SettingsSection::Store SettingsSection::Number(double& field, double min, double max) {
  return [&field, min, max](const nlohmann::json& value) {
    // A value that is not a number becomes NAN for isfinite to refuse; the range comparisons alone
    // would let NAN through.
    double number = value.is_number() ? value.get<double>() : NAN;
    if (!std::isfinite(number) || number < min || number > max) return false;
    field = number;
    return true;
  };
}

SettingsSection::Store SettingsSection::Number(float& field, float min, float max) {
  return [&field, min, max](const nlohmann::json& value) {
    // The range is checked as a double, before narrowing: with max 1, 1.0000000001 is refused,
    // though as a float it would round to 1.
    double number = 0;
    if (!Number(number, min, max)(value)) return false;
    field = static_cast<float>(number);
    return true;
  };
}

SettingsSection::Store SettingsSection::Integer(std::int64_t& field, std::int64_t min,
                                                std::int64_t max) {
  return [&field, min, max](const nlohmann::json& value) {
    if (!value.is_number_integer()) return false;
    // Unsigned numbers count as integers too, and one above INT64_MAX would wrap when read as
    // signed: 18446744073709551615 would become -1 and could pass the range.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
      return false;
    }
    std::int64_t number = value.get<std::int64_t>();
    if (number < min || number > max) return false;
    field = number;
    return true;
  };
}

SettingsSection::Store SettingsSection::Text(std::string& field,
                                             std::function<bool(const std::string&)> accepted) {
  return [&field, accepted = std::move(accepted)](const nlohmann::json& value) {
    if (!value.is_string()) return false;
    const auto& text = value.get_ref<const std::string&>();
    if (accepted && !accepted(text)) return false;
    field = text;
    return true;
  };
}

}  // namespace platform
