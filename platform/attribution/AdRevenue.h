#pragma once

#include <optional>
#include <string>

namespace platform {

// One ad impression's revenue, for the attribution SDK: where it came from ("admob_sdk"),
// how much in which currency, and what the ad network tells of the ad.
struct AdRevenue {
  std::string source;
  double revenue = 0;
  std::string currency;
  std::optional<std::string> adRevenueNetwork;
  std::optional<std::string> adRevenueUnit;
  std::optional<std::string> adRevenuePlacement;
};

}  // namespace platform
