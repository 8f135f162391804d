#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

// Reads one section of the settings file, member by member: each member must be one of the
// section's keys and pass that key's check; an absent key keeps its default. The first problem
// is reported as "<where>.<key>: <reason>", where `where` names the file and the section
// ("settings.json: adNetwork"). A refused value is quoted unless it is secret.
class SettingsSection {
 public:
  // Stores the value and returns true, or returns false when the value is refused.
  using Store = std::function<bool(const nlohmann::json& value)>;

  struct Key {
    const char* name;
    // What the value must be, for the message: "a number from 0 to 1".
    const char* expected;
    Store store;
    // Secrets (app keys, tokens) never appear in a message.
    bool secret = false;
  };

  static bool Read(const nlohmann::json& section, const std::string& where,
                   const std::vector<Key>& keys, std::string& error);

  // A finite number in [min, max].
  static Store Number(float& field, float min, float max);
  static Store Number(double& field, double min, double max);
  // A whole number in [min, max].
  static Store Integer(std::int64_t& field, std::int64_t min, std::int64_t max);
  // A text that `accepted` (when given) approves.
  static Store Text(std::string& field, std::function<bool(const std::string&)> accepted = {});
};

}  // namespace platform
