#pragma once

#include <string>

#include "engine/core/EventList.h"
#include "platform/ads/AdError.h"
#include "platform/ads/AdPlacement.h"
#include "platform/ads/ImpressionData.h"

namespace platform {

// The ad mediation SDK that delivers rewarded videos. Calls and events are on the main thread;
// events are raised from the platform's frame step, never inside the call that caused them.
class AdMediation {
 public:
  virtual ~AdMediation() = default;

  virtual void SetClientSideCallbacks(bool enabled) = 0;
  virtual void SetMetaData(const std::string& key, const std::string& value) = 0;
  // Checks the integration; findings go to the diagnostic log only.
  virtual void ValidateIntegration() = 0;
  // Starts every ad format. The app key is a secret: implementations never log it.
  virtual void Init(const std::string& appKey) = 0;
  virtual void ShouldTrackNetworkState(bool track) = 0;
  virtual void SetConsent(bool consent) = 0;
  [[nodiscard]] virtual bool IsRewardedVideoAvailable() const = 0;
  // Shows the ready video; without one, raises show-failed.
  virtual void ShowRewardedVideo() = 0;

  engine::EventList<const AdError&> onRewardedVideoAdLoadFailed;
  engine::EventList<> onRewardedVideoAdReady;
  engine::EventList<> onRewardedVideoAdOpened;
  engine::EventList<> onRewardedVideoAdClosed;
  engine::EventList<bool> onRewardedVideoAvailabilityChanged;
  engine::EventList<const AdPlacement&> onRewardedVideoAdRewarded;
  engine::EventList<const AdError&> onRewardedVideoAdShowFailed;
  engine::EventList<const AdPlacement&> onRewardedVideoAdClicked;
  // Null when the mediation has no data for an impression.
  engine::EventList<const ImpressionData*> onImpressionDataReady;
  engine::EventList<> onSdkInitializationCompleted;
};

}  // namespace platform
