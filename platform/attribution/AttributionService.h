#pragma once

#include "platform/attribution/AdRevenue.h"
#include "platform/attribution/AttributionConfig.h"

namespace platform {

// The attribution SDK, which credits installs to campaigns and tracks what ads earned. Calls
// are made on the main thread; its callbacks arrive there too, never inside a call.
class AttributionService {
 public:
  virtual ~AttributionService() = default;

  // Starts tracking with `config`; the SDK starts once per run.
  virtual void Start(const AttributionConfig& config) = 0;
  virtual void TrackAdRevenue(const AdRevenue& revenue) = 0;
};

}  // namespace platform
