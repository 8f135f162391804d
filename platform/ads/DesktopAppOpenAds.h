#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "platform/ads/AppOpenAds.h"
#include "platform/ads/AppOpenNetworkSettings.h"
#include "platform/ads/SimulatedAdScreen.h"
#include "platform/ads/SimulatedNetwork.h"

namespace platform {

// The desktop's simulated app-open ads. Each load takes `latency` seconds and gets an ad with
// probability `fill`; without network, or for an identifier that is no ad unit
// ("ca-app-pub-<digits>/<digits>"), it fails. A shown ad fails to present with probability
// `failToPresent`; otherwise it is a full-screen overlay ("AppOpenAd") whose close button
// ("AppOpenAdCloseButton") dismisses it, and it reports presented, impression recorded and
// paid (`paidMicros` of `currency`) one frame after the show. One ad is on screen at a time,
// and an ad shows once. Time is the engine's real frame time; every completion and event is
// raised from Update.
class DesktopAppOpenAds : public AppOpenAds {
 public:
  static constexpr std::uint32_t SEED = 20240617u;
  // The error codes of the app-open SDK.
  static constexpr int INVALID_REQUEST = 1;
  static constexpr int NETWORK_ERROR = 2;
  static constexpr int NO_FILL = 3;
  static constexpr int PRESENT_FAILED = 4;

  DesktopAppOpenAds(engine::Engine& engine, AppOpenNetworkSettings settings);

  void Initialize(std::function<void()> done) override;
  void Load(const std::string& adUnitId, ScreenOrientation orientation, const AdRequest& request,
            LoadDone done) override;
  void Show(const std::shared_ptr<AppOpenAd>& ad) override;

  // The app's focus as the engine saw it, passed on to the app-state notifier.
  void NotifyAppState(AppState state) { onAppStateChanged.Raise(state); }
  // Advances loads and the ad on screen by one frame of `realSeconds`.
  void Update(float realSeconds);

  [[nodiscard]] bool IsShowing() const { return _shown != nullptr; }
  [[nodiscard]] static bool IsAdUnitId(const std::string& text);

 private:
  struct PendingLoad {
    std::string adUnitId;
    float left;
    LoadDone done;
  };

  void FinishLoad(const PendingLoad& load);
  void FailToPresent(const std::shared_ptr<AppOpenAd>& ad, const std::string& message);
  void Present(const std::shared_ptr<AppOpenAd>& ad);
  void Dismiss();

  SimulatedNetwork _network;
  AppOpenNetworkSettings _settings;
  bool _initialised = false;
  std::vector<PendingLoad> _loads;
  std::shared_ptr<AppOpenAd> _shown;
  std::unique_ptr<SimulatedAdScreen> _screen;
  bool _closeRequested = false;
};

}  // namespace platform
