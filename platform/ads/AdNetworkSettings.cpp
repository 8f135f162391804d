/*
 * Turns the ad network's JSON section into settings, pairing each key with a description of its
 * allowed values and a function that checks and stores it.
 */
#include "platform/ads/AdNetworkSettings.h"

#include "platform/core/SettingsSection.h"

namespace platform {

namespace {
// A wait of the simulated network: past ten minutes it is a mistake, not a slow network.
constexpr double LONGEST_SECONDS = 600;
constexpr const char* SECONDS = "a number of seconds from 0 to 600";
// Far above any impression's worth.
constexpr double MOST_REVENUE = 1000;
}  // namespace

std::optional<AdNetworkSettings> AdNetworkSettings::FromJson(const nlohmann::json& section,
                                                             const std::string& where,
                                                             std::string& error) {
  using Section = SettingsSection;
  AdNetworkSettings s;
  // Section::Number writes into a plain number, while revenue is optional, so the value passes
  // through a local first. A refused value leaves revenue unset, and a given 0 stays distinct from
  // an absent key.
  Section::Store storeRevenue = [&s](const nlohmann::json& value) {
    double revenue = 0;
    if (!Section::Number(revenue, 0, MOST_REVENUE)(value)) return false;
    s.revenue = revenue;
    return true;
  };
  if (!Section::Read(
          section, where,
          {{"fill", "a number from 0 to 1", Section::Number(s.fill, 0, 1)},
           {"latency", SECONDS, Section::Number(s.latency, 0, LONGEST_SECONDS)},
           {"videoLength", SECONDS, Section::Number(s.videoLength, 0, LONGEST_SECONDS)},
           {"autoClose", "a number of seconds from -600 to 600 (below 0: only the button closes)",
            Section::Number(s.autoClose, -LONGEST_SECONDS, LONGEST_SECONDS)},
           {"revenue", "a number of US dollars from 0 to 1000", storeRevenue}},
          error)) {
    // Drops s whole, so values stored before a refused one never reach the caller.
    return std::nullopt;
  }
  return s;
}

}  // namespace platform
