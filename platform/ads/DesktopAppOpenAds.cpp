/*
 * Answers load requests after a delay and shows one ad at a time as an overlay. Update drives it:
 * it raises queued events, counts down the waiting loads and takes down an ad whose close was
 * pressed. FinishLoad gives the caller an ad, which the caller passes to Show; that ends in
 * Present or FailToPresent, and both queue their events.
 */
#include "platform/ads/DesktopAppOpenAds.h"

#include <algorithm>
#include <cctype>

#include "engine/util/Log.h"

namespace platform {

namespace {
const engine::Color AD{0.55f, 0.25f, 0.45f, 1};

bool IsDigits(const std::string& text) {
  // The unsigned char matters: isdigit is undefined for negative values other than EOF.
  return !text.empty() && std::all_of(text.begin(), text.end(),
                                      [](unsigned char c) { return std::isdigit(c) != 0; });
}
}  // namespace

DesktopAppOpenAds::DesktopAppOpenAds(engine::Engine& engine, AppOpenNetworkSettings settings)
    : _network(engine, SEED), _settings(std::move(settings)) {}

bool DesktopAppOpenAds::IsAdUnitId(const std::string& text) {
  static const std::string PREFIX = "ca-app-pub-";
  // True only for a match at position 0. "ca-app-pub-12/34" passes; "ca-app-pub-/34" and
  // "ca-app-pub-12/3/4" fail the digit checks below.
  if (text.rfind(PREFIX, 0) != 0) return false;
  std::size_t slash = text.find('/', PREFIX.size());
  if (slash == std::string::npos) return false;
  return IsDigits(text.substr(PREFIX.size(), slash - PREFIX.size())) &&
         IsDigits(text.substr(slash + 1));
}

void DesktopAppOpenAds::Initialize(std::function<void()> done) {
  if (!_initialised) {
    _initialised = true;
    engine::Log::Info("app-open ads: simulated network, fill ", _settings.fill, ", latency ",
                      _settings.latency, " s, fails to present ", _settings.failToPresent);
  }
  // Each call gets its completion, though only the first one logs.
  if (done) _network.Later(std::move(done));
}

void DesktopAppOpenAds::Load(const std::string& adUnitId, ScreenOrientation, const AdRequest&,
                             LoadDone done) {
  _loads.push_back({adUnitId, _settings.latency, std::move(done)});
}

void DesktopAppOpenAds::Update(float realSeconds) {
  _network.RaiseDue();
  // The list is taken out first because a completion may call Load, which would grow the vector
  // being walked. Such a new load starts counting in the next frame.
  auto loads = std::exchange(_loads, {});
  for (PendingLoad& load : loads) {
    load.left -= realSeconds;
    if (load.left <= 0) {
      FinishLoad(load);
    } else {
      _loads.push_back(std::move(load));
    }
  }
  if (_closeRequested) Dismiss();
}

void DesktopAppOpenAds::FinishLoad(const PendingLoad& load) {
  if (!load.done) return;
  std::optional<AdError> error;
  // Tested before the network, so a malformed identifier is reported as such even offline, and
  // uses no random draw.
  if (!IsAdUnitId(load.adUnitId)) {
    error = AdError{INVALID_REQUEST, "Invalid ad unit ID \"" + load.adUnitId + "\""};
  } else {
    error = _network.LoadError(_settings.fill, {NO_FILL, "No fill"},
                               {NETWORK_ERROR, "No internet connection"});
  }
  if (error) {
    // The error is a local, so the callback may read the pointer only during the call.
    load.done(nullptr, &*error);
  } else {
    load.done(std::make_shared<AppOpenAd>(load.adUnitId), nullptr);
  }
}

void DesktopAppOpenAds::Show(const std::shared_ptr<AppOpenAd>& ad) {
  if (!ad) return;
  // Taking the ad comes first, so one turned away by the checks below is used up too.
  if (!ad->TakeForShow()) return FailToPresent(ad, "The ad has already been shown");
  if (_shown) return FailToPresent(ad, "Another ad is on screen");
  if (_network.GetRandom().Value() < _settings.failToPresent) {
    return FailToPresent(ad, "The ad could not be presented");
  }
  Present(ad);
}

void DesktopAppOpenAds::FailToPresent(const std::shared_ptr<AppOpenAd>& ad,
                                      const std::string& message) {
  _network.Later([ad, error = AdError{PRESENT_FAILED, message}] {
    ad->onAdFailedToPresentFullScreenContent.Raise(error);
  });
}

void DesktopAppOpenAds::Present(const std::shared_ptr<AppOpenAd>& ad) {
  // Set at once, so a second Show before the events go out finds the screen occupied.
  _shown = ad;
  _closeRequested = false;
  _screen = std::make_unique<SimulatedAdScreen>(
      _network.GetEngine(),
      SimulatedAdScreen::Look{"AppOpenAd", "AppOpenAd", "Simulated app-open ad", AD,
                              "Close the ad to continue"});
  _screen->Close().onClick.Add([this] { _closeRequested = true; });
  _network.Later([ad, paid = AdValue{_settings.paidMicros, _settings.currency}] {
    ad->onAdDidPresentFullScreenContent.Raise();
    ad->onAdDidRecordImpression.Raise();
    ad->onPaidEvent.Raise(paid);
  });
}

void DesktopAppOpenAds::Dismiss() {
  _closeRequested = false;
  _screen.reset();
  // Cleared before the event, so a listener can show the next ad from inside it; the local keeps
  // this one alive meanwhile.
  std::shared_ptr<AppOpenAd> ad = std::exchange(_shown, nullptr);
  if (ad) ad->onAdDidDismissFullScreenContent.Raise();
}

}  // namespace platform
