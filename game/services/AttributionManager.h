#pragma once

#include <string>

#include "engine/core/Component.h"
#include "platform/attribution/AttributionConfig.h"

// Starts the attribution service before the first frame of its scene, in production, with the
// service's own messages and every report it makes written to the diagnostic log. The app
// token comes from the settings file (AttributionSettings) and goes nowhere but the service.
class AttributionManager : public engine::ComponentOf<AttributionManager> {
 public:
  // Set by the scene from the settings; left out of reflection, so no inspector or content
  // copy ever shows it.
  std::string appToken;

  void OnStart() override;

  // The configuration the service is started with.
  [[nodiscard]] platform::AttributionConfig MakeConfig() const;
};
