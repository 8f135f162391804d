#pragma once

#include <string>
#include <utility>

#include "engine/core/EventList.h"
#include "platform/ads/AdError.h"
#include "platform/ads/AdValue.h"

namespace platform {

// One loaded app-open ad, handed out by AppOpenAds::Load. Its events are raised on the main
// thread while it is shown: presented, impression recorded and paid once it is on screen, then
// dismissed when the player closes it; or failed to present instead of all of them.
class AppOpenAd {
 public:
  explicit AppOpenAd(std::string adUnitId) : _adUnitId(std::move(adUnitId)) {}

  [[nodiscard]] const std::string& AdUnitId() const { return _adUnitId; }
  // For the SDK: true the first time only, since an ad can be shown once.
  [[nodiscard]] bool TakeForShow() { return !std::exchange(_taken, true); }

  engine::EventList<> onAdDidDismissFullScreenContent;
  engine::EventList<const AdError&> onAdFailedToPresentFullScreenContent;
  engine::EventList<> onAdDidPresentFullScreenContent;
  engine::EventList<> onAdDidRecordImpression;
  engine::EventList<const AdValue&> onPaidEvent;

 private:
  std::string _adUnitId;
  bool _taken = false;
};

}  // namespace platform
