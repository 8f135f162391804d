#include "platform/ads/DesktopAdMediation.h"

#include <algorithm>
#include <cmath>

#include "engine/util/Log.h"
#include "platform/core/OverlayUi.h"

namespace platform {

namespace {
// A failed load is retried after its latency, but never more often than this.
constexpr float MIN_RETRY_SECONDS = 1.0f;
const engine::Color BACKDROP{0.05f, 0.05f, 0.08f, 1};
const engine::Color VIDEO{0.15f, 0.35f, 0.55f, 1};
const engine::Color CLOSE{0.3f, 0.3f, 0.3f, 1};
}  // namespace

DesktopAdMediation::DesktopAdMediation(engine::Engine& engine, AdNetworkSettings settings)
    : _engine(engine), _settings(settings) {}

DesktopAdMediation::~DesktopAdMediation() {
  if (_overlay) _overlay->Destroy();
}

void DesktopAdMediation::SetMetaData(const std::string& key, const std::string& value) {
  _metaData[key] = value;
}

void DesktopAdMediation::ValidateIntegration() {
  engine::Log::Info("ad mediation: simulated network, fill ", _settings.fill, ", latency ",
                    _settings.latency, " s, video ", _settings.videoLength,
                    " s; client-side callbacks ", _clientSideCallbacks ? "on" : "off");
}

// The key authenticates the app at a real network; the simulation only notes whether one was
// configured, and never writes the key anywhere. The simulated network serves without one, so
// a missing key is worth a note, not a warning.
void DesktopAdMediation::Init(const std::string& appKey) {
  if (_initialised) return;
  _initialised = true;
  if (appKey.empty())
    engine::Log::Info("ad mediation: no app key configured (settings: ads.sdkKeyIS)");
  Later([this] { onSdkInitializationCompleted.Raise(); });
  StartLoad(_settings.latency);
}

void DesktopAdMediation::ShowRewardedVideo() {
  if (_state != State::Ready) {
    Later([this] { onRewardedVideoAdShowFailed.Raise({AdError::NOT_READY, "No ads to show"}); });
    return;
  }
  _state = State::Showing;
  _watched = 0;
  _rewarded = false;
  _closeRequested = false;
  BuildOverlay();
  ImpressionData impression = MakeImpression();
  Later([this, impression] {
    onRewardedVideoAdOpened.Raise();
    onRewardedVideoAvailabilityChanged.Raise(false);
    onImpressionDataReady.Raise(&impression);
  });
}

void DesktopAdMediation::Update(float realSeconds) {
  auto due = std::exchange(_pending, {});
  for (auto& event : due) event();
  if (_state == State::Loading) {
    _loadLeft -= realSeconds;
    if (_loadLeft <= 0) FinishLoad();
  } else if (_state == State::Showing) {
    AdvanceVideo(realSeconds);
  }
}

void DesktopAdMediation::StartLoad(float afterSeconds) {
  _state = State::Loading;
  _loadLeft = afterSeconds;
}

void DesktopAdMediation::FinishLoad() {
  bool reachable = _engine.Identity().IsNetworkReachable();
  if (reachable && _random.Value() < _settings.fill) {
    _state = State::Ready;
    onRewardedVideoAvailabilityChanged.Raise(true);
    onRewardedVideoAdReady.Raise();
    return;
  }
  AdError error = reachable ? AdError{AdError::NO_FILL, "No fill"}
                            : AdError{AdError::NO_FILL, "No internet connection"};
  onRewardedVideoAdLoadFailed.Raise(error);
  StartLoad(std::max(_settings.latency, MIN_RETRY_SECONDS));
}

void DesktopAdMediation::AdvanceVideo(float realSeconds) {
  _watched += realSeconds;
  if (!_rewarded && _watched >= _settings.videoLength) {
    _rewarded = true;
    onRewardedVideoAdRewarded.Raise(AdPlacement{});
  }
  if (_countdown) _countdown->SetText(CountdownText());
  bool autoClosed = _rewarded && _settings.autoClose >= 0 &&
                    _watched >= _settings.videoLength + _settings.autoClose;
  if (_closeRequested || autoClosed) CloseVideo();
}

void DesktopAdMediation::CloseVideo() {
  if (_overlay) _overlay->Destroy();
  _overlay.Reset();
  onRewardedVideoAdClosed.Raise();
  StartLoad(_settings.latency);
}

std::string DesktopAdMediation::CountdownText() const {
  if (_rewarded) return "Reward earned - close the ad";
  int left = static_cast<int>(std::ceil(_settings.videoLength - _watched));
  return "Reward in " + std::to_string(std::max(left, 0)) + " s";
}

void DesktopAdMediation::BuildOverlay() {
  engine::Object& root = OverlayUi::Canvas(_engine, "RewardedVideoAd", OVERLAY_SORTING_ORDER);
  engine::Object& backdrop =
      OverlayUi::Box(root, "AdBackdrop", {0, 0}, {1080, 4000}, BACKDROP, true);
  engine::Button& body = OverlayUi::TextButton(backdrop, "AdBody", {0, 0}, {960, 1200}, VIDEO,
                                               "Simulated rewarded video", 56);
  body.onClick.Add([this] { Later([this] { onRewardedVideoAdClicked.Raise(AdPlacement{}); }); });
  _countdown =
      &OverlayUi::Text(backdrop, "AdCountdown", {0, -700}, {960, 100}, CountdownText(), 48);
  engine::Button& close =
      OverlayUi::TextButton(backdrop, "AdCloseButton", {450, 850}, {120, 120}, CLOSE, "X", 64);
  close.onClick.Add([this] { _closeRequested = true; });
  _overlay = &root;
}

ImpressionData DesktopAdMediation::MakeImpression() {
  ++_impressions;
  ImpressionData data;
  data.auctionId = "simulated-" + std::to_string(_impressions);
  data.adUnit = "rewarded_video";
  data.adNetwork = "simulated";
  data.instanceName = "Simulated Rewarded";
  data.placement = AdPlacement{}.name;
  data.country = "ZZ";
  data.precision = "ESTIMATED";
  data.revenue = MIN_REVENUE + (MAX_REVENUE - MIN_REVENUE) * _random.Value();
  return data;
}

}  // namespace platform
