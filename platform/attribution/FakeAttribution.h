#pragma once

#include <vector>

#include "platform/attribution/AttributionService.h"

namespace platform {

// Attribution for tests: keeps every configuration started with and every revenue tracked.
class FakeAttribution : public AttributionService {
 public:
  void Start(const AttributionConfig& config) override { starts.push_back(config); }
  void TrackAdRevenue(const AdRevenue& revenue) override { revenues.push_back(revenue); }

  std::vector<AttributionConfig> starts;
  std::vector<AdRevenue> revenues;
};

}  // namespace platform
