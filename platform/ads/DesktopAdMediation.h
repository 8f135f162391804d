#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "platform/ads/AdMediation.h"
#include "platform/ads/AdNetworkSettings.h"
#include "platform/ads/SimulatedAdScreen.h"
#include "platform/ads/SimulatedNetwork.h"

namespace platform {

// The desktop's simulated ad network. After Init it loads one rewarded video at a time: each
// load takes `latency` seconds and gets a video with probability `fill` (a load that gets none
// reports no fill and is retried after max(latency, 1 s)); without network every load fails.
// A shown video is a full-screen overlay ("RewardedVideoAd") with a countdown of `videoLength`
// seconds and a close button ("AdCloseButton"); the reward is reported when the countdown ends,
// and the close when the button is pressed (or `autoClose` seconds after the end). Closing
// early gives no reward. Tapping the video ("AdBody") reports a click. Each impression carries
// the `revenue` of the settings, or else a random one between MIN_REVENUE and MAX_REVENUE. Time
// is the engine's real frame time; all events are raised from Update.
class DesktopAdMediation : public AdMediation {
 public:
  static constexpr double MIN_REVENUE = 0.001;
  static constexpr double MAX_REVENUE = 0.02;
  static constexpr std::uint32_t SEED = 20240615u;

  DesktopAdMediation(engine::Engine& engine, AdNetworkSettings settings);
  ~DesktopAdMediation() override = default;
  DesktopAdMediation(const DesktopAdMediation&) = delete;
  DesktopAdMediation& operator=(const DesktopAdMediation&) = delete;

  void SetClientSideCallbacks(bool enabled) override { _clientSideCallbacks = enabled; }
  void SetMetaData(const std::string& key, const std::string& value) override;
  void ValidateIntegration() override;
  void Init(const std::string& appKey) override;
  void ShouldTrackNetworkState(bool track) override { _trackNetworkState = track; }
  void SetConsent(bool consent) override { _consent = consent; }
  [[nodiscard]] bool IsRewardedVideoAvailable() const override { return _state == State::Ready; }
  void ShowRewardedVideo() override;

  // Advances loads and the video on screen by one frame of `realSeconds`.
  void Update(float realSeconds);

  [[nodiscard]] bool IsShowing() const { return _state == State::Showing; }
  [[nodiscard]] const std::map<std::string, std::string>& MetaData() const { return _metaData; }

 private:
  enum class State { Idle, Loading, Ready, Showing };

  void StartLoad(float afterSeconds);
  void FinishLoad();
  void AdvanceVideo(float realSeconds);
  void BuildOverlay();
  void CloseVideo();
  [[nodiscard]] std::string CountdownText() const;
  [[nodiscard]] ImpressionData MakeImpression();

  SimulatedNetwork _network;
  AdNetworkSettings _settings;
  State _state = State::Idle;
  bool _initialised = false;
  bool _clientSideCallbacks = false;
  bool _trackNetworkState = false;
  bool _consent = false;
  std::map<std::string, std::string> _metaData;
  float _loadLeft = 0;
  float _watched = 0;
  bool _rewarded = false;
  bool _closeRequested = false;
  int _impressions = 0;
  std::unique_ptr<SimulatedAdScreen> _screen;
};

}  // namespace platform
