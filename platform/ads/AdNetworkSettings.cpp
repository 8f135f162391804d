#include "platform/ads/AdNetworkSettings.h"

#include <cmath>

namespace platform {

namespace {

struct Rule {
  const char* key;
  float AdNetworkSettings::*field;
  float min;
  float max;
  const char* range;
};

constexpr Rule RULES[] = {
    {"fill", &AdNetworkSettings::fill, 0.0f, 1.0f, "a number from 0 to 1"},
    {"latency", &AdNetworkSettings::latency, 0.0f, INFINITY, "a number of seconds, at least 0"},
    {"videoLength", &AdNetworkSettings::videoLength, 0.0f, INFINITY,
     "a number of seconds, at least 0"},
    {"autoClose", &AdNetworkSettings::autoClose, -INFINITY, INFINITY, "a number of seconds"},
};

}  // namespace

std::optional<AdNetworkSettings> AdNetworkSettings::FromJson(const nlohmann::json& section,
                                                             const std::string& where,
                                                             std::string& error) {
  if (!section.is_object()) {
    error = where + ": must be an object";
    return std::nullopt;
  }
  AdNetworkSettings settings;
  for (const auto& [key, value] : section.items()) {
    const Rule* rule = nullptr;
    for (const Rule& r : RULES) {
      if (key == r.key) rule = &r;
    }
    if (!rule) {
      error = where + "." + key + ": unknown key (known: fill, latency, videoLength, autoClose)";
      return std::nullopt;
    }
    double number = value.is_number() ? value.get<double>() : NAN;
    if (!std::isfinite(number) || number < rule->min || number > rule->max) {
      error = where + "." + key + ": must be " + rule->range + ", not " + value.dump();
      return std::nullopt;
    }
    settings.*(rule->field) = static_cast<float>(number);
  }
  return settings;
}

}  // namespace platform
