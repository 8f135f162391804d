#include "game/services/AdsManager.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <climits>
#include <map>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/util/Log.h"
#include "game/core/GameUtils.h"
#include "game/core/RootManager.h"
#include "platform/ads/AdMediation.h"
#include "platform/core/Platform.h"
#include "platform/remote_config/RemoteConfig.h"

namespace {

platform::Platform* PlatformOf(const engine::Component& component) {
  return platform::Platform::Of(component.GetEngine());
}

}  // namespace

AdsManager::AdsManager(const AdsManager& other)
    : ComponentOf(other),
      sdkKeyIS(other.sdkKeyIS),
      _loadingAds(other._loadingAds),
      btn_X_ads(other.btn_X_ads) {}

void AdsManager::Reflect(engine::FieldVisitor& v) {
  ComponentOf::Reflect(v);
  v.Field("sdkKeyIS", sdkKeyIS);
  v.Field("_loadingAds", _loadingAds);
  v.Field("btn_X_ads", btn_X_ads);
}

// ---- Creation and remote settings ----

void AdsManager::OnCreate() {
  if (Core::GameUtils::RegisterSurvivor(_instance, *this)) initRemoteConfig();
}

void AdsManager::initRemoteConfig() {
  SettingShowRate = ConvertStringToInt(Level_show_rate).value_or(std::vector<int>{});
  platform::Platform* platform = PlatformOf(*this);
  platform::RemoteConfig* remote = platform ? platform->Remote().get() : nullptr;
  if (!remote) return;
  std::map<std::string, platform::RemoteValue> defaults{
      {KEY_AdSetting_ResumeGame, std::int64_t{DEFAULT_REMOTE_AD_SETTING_RESUME}},
      {KEY_Time_ResumeGame, std::int64_t{DEFAULT_REMOTE_TIME_RESUME}}};
  remote->SetDefaultsAsync(defaults);
  FetchDataAsync();
}

// A zero cache expiration: every launch asks the server afresh.
void AdsManager::FetchDataAsync() {
  platform::Platform* platform = PlatformOf(*this);
  if (!platform || !platform->Remote()) return;
  engine::Ref<AdsManager> self(this);
  platform->Remote()->FetchAsync(std::chrono::seconds(0), [self] {
    if (self) self->FetchComplete();
  });
}

// A value that does not parse ends the update there: what was set before it keeps its new
// value, the rest keeps the old one.
void AdsManager::FetchComplete() {
  platform::Platform* platform = PlatformOf(*this);
  platform::RemoteConfig* remote = platform ? platform->Remote().get() : nullptr;
  if (!remote || remote->LastFetchStatus() != platform::FetchStatus::Success) return;
  remote->ActivateAsync();
  auto resume = ParseInt32(remote->GetValue(KEY_AdSetting_ResumeGame));
  if (!resume) return engine::Log::Warning("ads: ", KEY_AdSetting_ResumeGame, " is no integer");
  AdSetting_Resume = *resume;
  auto timer = ParseInt32(remote->GetValue(KEY_Time_ResumeGame));
  if (!timer) return engine::Log::Warning("ads: ", KEY_Time_ResumeGame, " is no integer");
  Timer_Resume = *timer;
  Level_show_rate = remote->GetValue(KEY_Level_Show_Rate);
  auto levels = ConvertStringToInt(Level_show_rate);
  if (!levels) return engine::Log::Warning("ads: ", KEY_Level_Show_Rate, " is no integer list");
  SettingShowRate = std::move(*levels);
}

std::optional<std::vector<int>> AdsManager::ConvertStringToInt(const std::string& value) {
  std::vector<int> numbers;
  std::size_t begin = 0;
  while (true) {
    std::size_t comma = value.find(',', begin);
    auto number = ParseInt32(value.substr(begin, comma - begin));
    if (!number) return std::nullopt;
    numbers.push_back(*number);
    if (comma == std::string::npos) return numbers;
    begin = comma + 1;
  }
}

// Base 10 with an optional sign, white space around it allowed, nothing else.
std::optional<int> AdsManager::ParseInt32(const std::string& text) {
  auto isSpace = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  std::size_t first = 0, last = text.size();
  while (first < last && isSpace(text[first])) ++first;
  while (last > first && isSpace(text[last - 1])) --last;
  const char* begin = text.data() + first;
  const char* end = text.data() + last;
  if (begin < end && *begin == '+') {
    ++begin;
    if (begin == end || !std::isdigit(static_cast<unsigned char>(*begin))) return std::nullopt;
  }
  int number = 0;
  auto [stop, ec] = std::from_chars(begin, end, number, 10);
  if (ec != std::errc() || stop != end) return std::nullopt;
  return number;
}

// ---- Rewarded video ----

platform::AdMediation* AdsManager::Mediation() const {
  platform::Platform* platform = PlatformOf(*this);
  return platform ? platform->Mediation().get() : nullptr;
}

void AdsManager::OnShown() {
  if (_instance.Get() == this) SdkInitializationCompletedEvent();
}

// The handlers hold a weak reference, and are removed when this object goes, so an event
// raised after it is gone reaches nothing. Registered once, however often the object is shown.
void AdsManager::SdkInitializationCompletedEvent() {
  platform::Platform* platform = PlatformOf(*this);
  if (!platform || !platform->Mediation() || _handlersRegistered) return;
  std::weak_ptr<platform::AdMediation> ads = platform->Mediation();
  _handlersRegistered = true;
  engine::Ref<AdsManager> self(this);
  auto on = [self](void (AdsManager::*handler)()) {
    return [self, handler](auto&&...) {
      if (self) (self.Get()->*handler)();
    };
  };
  auto note = [](const char* what) {
    return [what](auto&&...) { engine::Log::Info("ads: rewarded video ", what); };
  };
  auto track = [this, ads](auto platform::AdMediation::*list, auto callback) {
    auto token = (ads.lock().get()->*list).Add(callback);
    Unsubscribe(ads, [list, token](platform::AdMediation& m) { (m.*list).Remove(token); });
  };
  using M = platform::AdMediation;
  track(&M::onRewardedVideoAdLoadFailed, note("load failed"));
  track(&M::onRewardedVideoAdReady, note("ready"));
  track(&M::onRewardedVideoAdOpened, on(&AdsManager::RewardedVideoAdOpenedEvent));
  track(&M::onRewardedVideoAdClosed, on(&AdsManager::RewardedVideoAdClosedEvent));
  track(&M::onRewardedVideoAvailabilityChanged, note("availability changed"));
  track(&M::onRewardedVideoAdRewarded, on(&AdsManager::RewardedVideoAdRewardedEvent));
  track(&M::onRewardedVideoAdShowFailed, on(&AdsManager::RewardedVideoAdShowFailedEvent));
  track(&M::onRewardedVideoAdClicked, on(&AdsManager::RewardedVideoAdClickedEvent));
}

// Removal waits for this object's end; the mediation may be gone by then (at shutdown).
void AdsManager::Unsubscribe(std::weak_ptr<platform::AdMediation> ads,
                             std::function<void(platform::AdMediation&)> remove) {
  _unsubscribe.push_back([ads = std::move(ads), remove = std::move(remove)] {
    if (auto alive = ads.lock()) remove(*alive);
  });
}

void AdsManager::OnStart() {
  if (_instance.Get() == this) InitializeMediation();
}

void AdsManager::OnDestroyed() {
  UnsubscribeAll();
}

void AdsManager::UnsubscribeAll() {
  for (auto& unsubscribe : std::exchange(_unsubscribe, {})) unsubscribe();
}

void AdsManager::InitializeMediation() {
  platform::Platform* platform = PlatformOf(*this);
  if (!platform || !platform->Mediation()) return;
  platform::AdMediation* ads = platform->Mediation().get();
  ads->SetClientSideCallbacks(true);
  ads->ValidateIntegration();
  ads->SetMetaData("do_not_sell", "false");
  ads->SetMetaData("Facebook_IS_CacheFlag", "IMAGE");
  ads->Init(sdkKeyIS);
  ads->ShouldTrackNetworkState(true);
  ads->SetConsent(true);
  auto token = ads->onSdkInitializationCompleted.Add(
      [] { engine::Log::Info("ads: mediation initialised"); });
  Unsubscribe(platform->Mediation(),
              [token](platform::AdMediation& m) { m.onSdkInitializationCompleted.Remove(token); });
  if (btn_X_ads) {
    engine::Ref<AdsManager> self(this);
    btn_X_ads->onClick.Add([self] {
      if (self) self->OnLoadingCloseButton();
    });
  }
}

void AdsManager::ShowVideoReward(std::function<void(bool)> callback) {
  onComplete = std::move(callback);
  PluginManager::RootManager* root = PluginManager::RootManager::Instance();
  if (root && root->isTestAD) {
    auto done = std::exchange(onComplete, nullptr);
    if (done) done(true);
    return;
  }
  if (!Core::GameUtils::IsConnectionNetwork()) {
    onComplete = nullptr;
    return;
  }
  if (IsAvailableVideo()) {
    SetLoadingShown(false);
    ShowVideoNow();
    return;
  }
  SetLoadingShown(true);
  StopTimerOutVideoReward();
  _timerOutVideoReward = StartRoutine(WaitLoadingAds());
}

bool AdsManager::IsAvailableVideo() const {
  platform::AdMediation* ads = Mediation();
  return ads && ads->IsRewardedVideoAvailable();
}

void AdsManager::ShowVideoNow() {
  watchVideoSucc = true;
  if (platform::AdMediation* ads = Mediation()) ads->ShowRewardedVideo();
  isShowingVideoReweard = true;
}

void AdsManager::SetLoadingShown(bool shown) {
  if (_loadingAds) _loadingAds->SetActive(shown);
}

void AdsManager::StopTimerOutVideoReward() {
  if (_timerOutVideoReward) StopRoutine(_timerOutVideoReward);
  _timerOutVideoReward = {};
}

// The budget is counted in fixed physics steps, one per frame, so the wait is the same number
// of frames at any frame rate (251 with a step of 0.02 s). A video shown during the wait ends
// it without an answer: the video's own events answer the caller.
engine::Routine AdsManager::WaitLoadingAds() {
  watchVideoSucc = false;
  float budget = VIDEO_WAIT_SECONDS;
  const float step = GetEngine().GetTime().FixedDeltaTime();
  while (true) {
    budget -= step;
    engine::NextFrame frame;
    co_await frame;
    if (IsAvailableVideo()) {
      ShowVideoNow();
      SetLoadingShown(false);
      break;
    }
    if (budget <= 0) {
      SetLoadingShown(false);
      watchVideoSucc = false;
      if (onComplete) onComplete(false);
      break;
    }
  }
  engine::NextFrame last;
  co_await last;
  _timerOutVideoReward = {};
}

void AdsManager::OnLoadingCloseButton() {
  if (!_loadingAds || !_loadingAds->ActiveInHierarchy()) return;
  StopLoadingAds();
  SetLoadingShown(false);
}

void AdsManager::StopLoadingAds() {
  watchVideoSucc = false;
  StopTimerOutVideoReward();
}

void AdsManager::RewardedVideoAdOpenedEvent() {
  SetLoadingShown(false);
  isShowingVideoReweard = true;
}

void AdsManager::RewardedVideoAdClosedEvent() {
  isShowingVideoReweard = false;
  SetLoadingShown(false);
  StartRoutine(HandleClose());
  UpdateTimerCanShowADResumeWithAD();
}

void AdsManager::RewardedVideoAdRewardedEvent() {
  StartRoutine(DelayLoading());
}

void AdsManager::RewardedVideoAdShowFailedEvent() {
  isShowingVideoReweard = false;
}

void AdsManager::RewardedVideoAdClickedEvent() {
  UpdateTimerCanShowADResumeWithAD();
}

// The close keeps the callback while the video counts as watched, so that a reward the
// mediation reports after the close still reaches it.
engine::Routine AdsManager::HandleClose() {
  engine::NextFrame frame;
  co_await frame;
  if (onComplete && !watchVideoSucc) onComplete = nullptr;
  watchVideoSucc = false;
  StopTimerOutVideoReward();
}

engine::Routine AdsManager::DelayLoading() {
  engine::NextFrame frame;
  co_await frame;
  if (auto done = std::exchange(onComplete, nullptr)) done(true);
  watchVideoSucc = true;
  SetLoadingShown(false);
  StopTimerOutVideoReward();
}

// ---- Resume gate ----

void AdsManager::UpdateTimerCanShowADResumeWithAD() {
  isCanshowADReumseCheck = false;
  if (resumeCooldown) StopRoutine(resumeCooldown);
  resumeCooldown = StartRoutine(AOAResume(static_cast<float>(Timer_Resume), "AOA resume"));
}

// The gate opens when the count reaches 0, N - 1 seconds after the start for a whole N >= 1;
// a count that starts at or below 0 leaves it closed.
engine::Routine AdsManager::AOAResume(float seconds, std::string label) {
  isCanshowADReumseCheck = false;
  float remaining = seconds;
  const engine::WaitForSeconds second(1.0f);
  while (remaining > 0) {
    remaining -= 1;
    if (remaining <= 0) isCanshowADReumseCheck = true;
    engine::Log::Info("ads: ", label, " ", remaining);
    co_await second;
  }
  engine::NextFrame frame;
  co_await frame;
  resumeCooldown = {};
}
