#pragma once

#include <optional>
#include <string>

namespace platform {

// What the mediation reports about one shown ad, revenue included when known.
struct ImpressionData {
  std::string auctionId;
  std::string adUnit;
  std::string adNetwork;
  std::string instanceName;
  std::string placement;
  std::string country;
  std::optional<double> revenue;
  std::string precision;
};

}  // namespace platform
