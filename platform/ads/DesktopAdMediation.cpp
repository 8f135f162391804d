/*
 * Simulates a rewarded-video network as a state machine stepped by Update: a load ends in a ready
 * video or a retry, a shown video counts down to its reward, and closing it starts the next load.
 * Calls from the game queue their events on the network, and Update raises what is due before it
 * advances the load or the video. Nothing loads until Init has run.
 */
#include "platform/ads/DesktopAdMediation.h"

#include <algorithm>
#include <cmath>

#include "engine/util/Log.h"

namespace platform {

namespace {
// A failed load is retried after its latency, but never more often than this.
constexpr float MIN_RETRY_SECONDS = 1.0f;
const engine::Color VIDEO{0.15f, 0.35f, 0.55f, 1};
const AdError NO_FILL{AdError::NO_FILL, "No fill"};
// Shares its code with NO_FILL, so a handler can tell the two apart only by the description.
const AdError OFFLINE{AdError::NO_FILL, "No internet connection"};
}  // namespace

DesktopAdMediation::DesktopAdMediation(engine::Engine& engine, AdNetworkSettings settings)
    : _network(engine, SEED), _settings(settings) {}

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
  // A repeated call would start a load over whatever is going on, even a video on screen.
  if (_initialised) return;
  _initialised = true;
  if (appKey.empty())
    engine::Log::Info("ad mediation: no app key configured (settings: ads.sdkKeyIS)");
  _network.Later([this] { onSdkInitializationCompleted.Raise(); });
  StartLoad(_settings.latency);
}

void DesktopAdMediation::ShowRewardedVideo() {
  if (_state != State::Ready) {
    _network.Later([this] {
      onRewardedVideoAdShowFailed.Raise({AdError::NOT_READY, "No ads to show"});
    });
    return;
  }
  _state = State::Showing;
  // Reset before BuildOverlay, whose first caption reads _watched and _rewarded. A close request
  // left from the last video would close this one on its first frame.
  _watched = 0;
  _rewarded = false;
  _closeRequested = false;
  BuildOverlay();
  ImpressionData impression = MakeImpression();
  // The raise comes after this method has returned, so the lambda holds its own copy; handlers get
  // a pointer into it, not one to keep.
  _network.Later([this, impression] {
    onRewardedVideoAdOpened.Raise();
    onRewardedVideoAvailabilityChanged.Raise(false);
    onImpressionDataReady.Raise(&impression);
  });
}

void DesktopAdMediation::Update(float realSeconds) {
  _network.RaiseDue();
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
  std::optional<AdError> error = _network.LoadError(_settings.fill, NO_FILL, OFFLINE);
  if (!error) {
    // Set before the events, so a handler can show the video at once.
    _state = State::Ready;
    onRewardedVideoAvailabilityChanged.Raise(true);
    onRewardedVideoAdReady.Raise();
    return;
  }
  onRewardedVideoAdLoadFailed.Raise(*error);
  StartLoad(std::max(_settings.latency, MIN_RETRY_SECONDS));
}

void DesktopAdMediation::AdvanceVideo(float realSeconds) {
  _watched += realSeconds;
  if (!_rewarded && _watched >= _settings.videoLength) {
    _rewarded = true;
    onRewardedVideoAdRewarded.Raise(AdPlacement{});
  }
  if (_screen) {
    _screen->SetCaption(CountdownText());
    _screen->Play(_watched, _settings.videoLength);
  }
  // With videoLength 5 and autoClose 2 the reward comes at 5 s and the close at 7 s; autoClose 0
  // closes in the reward's own frame.
  bool autoClosed = _rewarded && _settings.autoClose >= 0 &&
                    _watched >= _settings.videoLength + _settings.autoClose;
  if (_closeRequested || autoClosed) CloseVideo();
}

void DesktopAdMediation::CloseVideo() {
  _screen.reset();
  // The state is still Showing here, so a handler that asks for another video gets show-failed.
  onRewardedVideoAdClosed.Raise();
  StartLoad(_settings.latency);
}

std::string DesktopAdMediation::CountdownText() const {
  if (_rewarded) return "Reward earned - close the ad";
  // Rounded up: 4.8 s left reads 5, and the last fraction of a second reads 1.
  int left = static_cast<int>(std::ceil(_settings.videoLength - _watched));
  return "Reward in " + std::to_string(std::max(left, 0)) + " s";
}

void DesktopAdMediation::BuildOverlay() {
  _screen = std::make_unique<SimulatedAdScreen>(
      _network.GetEngine(),
      SimulatedAdScreen::Look{"RewardedVideoAd", "Ad", "Simulated rewarded video", VIDEO,
                              CountdownText(), true});
  _screen->Body().onClick.Add(
      [this] { _network.Later([this] { onRewardedVideoAdClicked.Raise(AdPlacement{}); }); });
  // Only noted here, since closing destroys the screen that owns this button; AdvanceVideo acts on
  // it.
  _screen->Close().onClick.Add([this] { _closeRequested = true; });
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
  // Tests presence, not value, so a configured 0 is kept. A random draw of 0.5 gives 0.0105.
  data.revenue = _settings.revenue
                     ? *_settings.revenue
                     : MIN_REVENUE + (MAX_REVENUE - MIN_REVENUE) * _network.GetRandom().Value();
  return data;
}

}  // namespace platform
