/*
 * Reads the ad network's settings section into an AdNetworkSettings value. Each field is listed
 * with the description of what it accepts and a store function that checks its range, and a failed
 * read gives nullopt.
 */
#include "platform/ads/AdNetworkSettings.h"

#include <cmath>

#include "platform/core/SettingsSection.h"

namespace platform {

namespace {
constexpr const char* SECONDS = "a number of seconds, at least 0";
}  // namespace

std::optional<AdNetworkSettings> AdNetworkSettings::FromJson(const nlohmann::json& section,
                                                             const std::string& where,
                                                             std::string& error) {
  using Section = SettingsSection;
  AdNetworkSettings s;
  // The number goes through a local, so s.revenue is assigned only after the range check; a
  // rejected value leaves it untouched.
  Section::Store storeRevenue = [&s](const nlohmann::json& value) {
    double revenue = 0;
    if (!Section::Number(revenue, 0, INFINITY)(value)) return false;
    s.revenue = revenue;
    return true;
  };
  // INFINITY leaves a range open on that side. Only autoClose is open on both, so it alone accepts
  // negative numbers.
  if (!Section::Read(
          section, where,
          {{"fill", "a number from 0 to 1", Section::Number(s.fill, 0, 1)},
           {"latency", SECONDS, Section::Number(s.latency, 0, INFINITY)},
           {"videoLength", SECONDS, Section::Number(s.videoLength, 0, INFINITY)},
           {"autoClose", "a number of seconds", Section::Number(s.autoClose, -INFINITY, INFINITY)},
           {"revenue", "a number of US dollars, at least 0", storeRevenue}},
          error)) {
    return std::nullopt;
  }
  return s;
}

}  // namespace platform
