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
#include "platform/analytics/AnalyticsService.h"
#include "platform/attribution/AttributionService.h"
#include "platform/core/Platform.h"
#include "platform/remote_config/RemoteConfig.h"

namespace {

platform::Platform* PlatformOf(const engine::Component& component) {
  return platform::Platform::Of(component.GetEngine());
}

// Callbacks for the SDKs that reach the manager only while it exists, so that an event raised
// after it is gone reaches nothing. The first form drops whatever the event passes.
auto Forward(engine::Ref<AdsManager> self, void (AdsManager::*handler)()) {
  return [self, handler](auto&&...) {
    if (self) (self.Get()->*handler)();
  };
}

template <class... Args>
auto Forward(engine::Ref<AdsManager> self, void (AdsManager::*handler)(Args...)) {
  return [self, handler](Args... args) {
    if (self) (self.Get()->*handler)(std::forward<Args>(args)...);
  };
}

}  // namespace

AdsManager::AdsManager(const AdsManager& other)
    : ComponentOf(other),
      sdkKeyIS(other.sdkKeyIS),
      _loadingAds(other._loadingAds),
      btn_X_ads(other.btn_X_ads),
      AD_UNIT_APPOPEN(other.AD_UNIT_APPOPEN) {}

void AdsManager::Reflect(engine::FieldVisitor& v) {
  ComponentOf::Reflect(v);
  v.Field("sdkKeyIS", sdkKeyIS);
  v.Field("_loadingAds", _loadingAds);
  v.Field("btn_X_ads", btn_X_ads);
  v.Field("AD_UNIT_APPOPEN", AD_UNIT_APPOPEN);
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
  platform->Remote()->FetchAsync(
      std::chrono::seconds(0), Forward(engine::Ref<AdsManager>(this), &AdsManager::FetchComplete));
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
  const std::shared_ptr<platform::AdMediation>& ads = platform->Mediation();
  _handlersRegistered = true;
  engine::Ref<AdsManager> self(this);
  auto note = [](const char* what) {
    return [what](auto&&...) { engine::Log::Info("ads: rewarded video ", what); };
  };
  using M = platform::AdMediation;
  Subscribe(ads, &M::onRewardedVideoAdLoadFailed, note("load failed"));
  Subscribe(ads, &M::onRewardedVideoAdReady, note("ready"));
  Subscribe(ads, &M::onRewardedVideoAdOpened,
            Forward(self, &AdsManager::RewardedVideoAdOpenedEvent));
  Subscribe(ads, &M::onRewardedVideoAdClosed,
            Forward(self, &AdsManager::RewardedVideoAdClosedEvent));
  Subscribe(ads, &M::onRewardedVideoAvailabilityChanged, note("availability changed"));
  Subscribe(ads, &M::onRewardedVideoAdRewarded,
            Forward(self, &AdsManager::RewardedVideoAdRewardedEvent));
  Subscribe(ads, &M::onRewardedVideoAdShowFailed,
            Forward(self, &AdsManager::RewardedVideoAdShowFailedEvent));
  Subscribe(ads, &M::onRewardedVideoAdClicked,
            Forward(self, &AdsManager::RewardedVideoAdClickedEvent));
}

void AdsManager::OnStart() {
  if (_instance.Get() == this) InitAds();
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
  engine::Ref<AdsManager> self(this);
  Subscribe(platform->Mediation(), &platform::AdMediation::onImpressionDataReady,
            Forward(self, &AdsManager::ImpressionDataReadyEvent));
  Subscribe(platform->Mediation(), &platform::AdMediation::onSdkInitializationCompleted,
            [] { engine::Log::Info("ads: mediation initialised"); });
  if (btn_X_ads) btn_X_ads->onClick.Add(Forward(self, &AdsManager::OnLoadingCloseButton));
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
  PauseUnderVideo();
}

void AdsManager::SetLoadingShown(bool shown) {
  if (_loadingAds) _loadingAds->SetActive(shown);
  PauseUnderVideo();
}

void AdsManager::PauseUnderVideo() {
  bool covered = isShowingVideoReweard || (_loadingAds && _loadingAds->ActiveSelf());
  if (covered == _pausedUnderVideo) return;
  _pausedUnderVideo = covered;
  GetEngine().GetTime().SetTimeScale(covered ? 0.0f : 1.0f);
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
  isShowingVideoReweard = true;
  SetLoadingShown(false);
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
  PauseUnderVideo();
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

// ---- App-open ads ----

platform::AppOpenAds* AdsManager::AppOpen() const {
  platform::Platform* platform = PlatformOf(*this);
  return platform ? platform->AppOpen().get() : nullptr;
}

// The mediation starts without waiting for the app-open SDK to be up.
void AdsManager::InitAds() {
  if (platform::AppOpenAds* appOpen = AppOpen()) {
    appOpen->Initialize(Forward(engine::Ref<AdsManager>(this), &AdsManager::OnAppOpenInitialized));
  }
  InitializeMediation();
}

void AdsManager::OnAppOpenInitialized() {
  LoadAd();
  platform::Platform* platform = PlatformOf(*this);
  if (!platform || !platform->AppOpen()) return;
  Subscribe(platform->AppOpen(), &platform::AppOpenAds::onAppStateChanged,
            Forward(engine::Ref<AdsManager>(this), &AdsManager::OnAppStateChanged));
}

// No retry and no timer: the next load is asked for only when the held ad is used up.
void AdsManager::LoadAd() {
  platform::AppOpenAds* appOpen = AppOpen();
  if (!appOpen) return;
  appOpen->Load(AD_UNIT_APPOPEN, platform::ScreenOrientation::AutoRotation, platform::AdRequest{},
                Forward(engine::Ref<AdsManager>(this), &AdsManager::OnAppOpenAdLoaded));
}

void AdsManager::OnAppOpenAdLoaded(std::shared_ptr<platform::AppOpenAd> ad,
                                   const platform::AdError* error) {
  if (error || !ad) {
    engine::Log::Info("ads: app-open ad failed to load: ",
                      error ? error->description : "no ad was given");
    return;
  }
  appOpenAdManager = std::move(ad);
}

bool AdsManager::CanShowHeldAd() const {
  return appOpenAdManager && !isShowingAd && !_showRequested;
}

void AdsManager::ReleaseAd() {
  appOpenAdManager.reset();
  _showRequested = false;
}

// Until the SDK reports the ad presented, isShowingAd is still clear; the request mark keeps a
// second call in that window from showing the same ad again with its handlers doubled.
void AdsManager::ShowAdIfAvailable() {
  if (!CanShowHeldAd()) {
    engine::Log::Info("ads: no app-open ad to show, or one is on screen");
    return;
  }
  std::shared_ptr<platform::AppOpenAd> ad = appOpenAdManager;
  engine::Ref<AdsManager> self(this);
  ad->onAdDidDismissFullScreenContent.Add(
      Forward(self, &AdsManager::HandleAdDidDismissFullScreenContent));
  ad->onAdFailedToPresentFullScreenContent.Add(
      Forward(self, &AdsManager::HandleAdFailedToPresentFullScreenContent));
  ad->onAdDidPresentFullScreenContent.Add(
      Forward(self, &AdsManager::HandleAdDidPresentFullScreenContent));
  ad->onAdDidRecordImpression.Add(Forward(self, &AdsManager::HandleAdDidRecordImpression));
  ad->onPaidEvent.Add(Forward(self, &AdsManager::HandlePaidEvent));
  _showRequested = true;
  if (platform::AppOpenAds* appOpen = AppOpen()) appOpen->Show(ad);
}

// Only a show that will happen marks the ad as a resume ad: a return to the foreground while
// the launch ad is still up must not make that ad's dismissal start the cooldown.
void AdsManager::OnAppStateChanged(platform::AppOpenAds::AppState state) {
  if (state != platform::AppOpenAds::AppState::Foreground) return;
  if (!isCheckCanShowADResume()) return;
  if (!CanShowHeldAd()) return;
  isResumeShowAD = true;
  ShowAdIfAvailable();
}

bool AdsManager::isCheckCanShowADResume() const {
  return isCanshowADReumseCheck && !isShowingVideoReweard && AdSetting_Resume > 0;
}

void AdsManager::HandleAdDidDismissFullScreenContent() {
  ReleaseAd();
  isShowingAd = false;
  LoadAd();
  if (isResumeShowAD) {
    UpdateTimerCanShowADResumeWithAD();
    isResumeShowAD = false;
  }
}

void AdsManager::HandleAdFailedToPresentFullScreenContent(const platform::AdError& error) {
  engine::Log::Info("ads: app-open ad failed to present: ", error.description);
  ReleaseAd();
  LoadAd();
}

void AdsManager::HandleAdDidPresentFullScreenContent() {
  isShowingAd = true;
}

void AdsManager::HandleAdDidRecordImpression() {
  engine::Log::Info("ads: app-open ad impression recorded");
}

// ---- Revenue reports ----

void AdsManager::ImpressionDataReadyEvent(const platform::ImpressionData* impressionData) {
  if (!impressionData || !impressionData->revenue) return;
  const platform::ImpressionData& data = *impressionData;
  const double revenue = *data.revenue;
  Report({"ironsource_sdk", revenue, "USD", data.adNetwork, data.adUnit, data.placement},
         {{"ad_platform", "ironSource"},
          {"ad_source", data.adNetwork},
          {"ad_unit_name", data.adUnit},
          {"ad_format", data.instanceName},
          {"currency", "USD"},
          {"value", revenue}});
}

// The attribution service gets the amount as the app-open SDK's own single-precision sum and
// the ad's currency; analytics gets the exact amount and counts every value in dollars.
void AdsManager::HandlePaidEvent(const platform::AdValue& value) {
  const float single = static_cast<float>(value.valueMicros) / 1000000.0f;
  const double exact = static_cast<double>(value.valueMicros) / 1000000.0;
  Report({"admob_sdk", static_cast<double>(single), value.currencyCode, {}, {}, {}},
         {{"ad_platform", "AdMob"}, {"ad_source", "AdMob"}, {"value", exact}, {"currency", "USD"}});
}

void AdsManager::Report(const platform::AdRevenue& revenue,
                        const std::vector<platform::AnalyticsParameter>& impression) const {
  platform::Platform* platform = PlatformOf(*this);
  if (!platform) return;
  if (platform->Attribution()) platform->Attribution()->TrackAdRevenue(revenue);
  if (platform->Analytics()) platform->Analytics()->LogEvent(AD_IMPRESSION, impression);
}
