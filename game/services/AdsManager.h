#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/services/AdsSettings.h"
#include "platform/ads/AdError.h"
#include "platform/ads/AdValue.h"
#include "platform/ads/AppOpenAds.h"
#include "platform/ads/ImpressionData.h"
#include "platform/analytics/AnalyticsParameter.h"

namespace platform {
class AdMediation;
struct AdRevenue;
}  // namespace platform

// The game's one advertising object; it lives for the whole run. At creation it takes the
// remote ad settings (built-in values until the run's one fetch succeeds); before the first
// frame it starts the app-open ads and then the ad mediation. Screens pay for hints, skips and
// skins with ShowVideoReward, whose callback receives true once the reward was earned (and
// never false for a video the player closed or that failed to show).
//
// It holds at most one app-open ad, loaded once the app-open SDK is up and again each time the
// held one is used up (dismissed, or failed to present); a load error leaves the slot empty for
// the run. The loading screen shows it at launch; a return to the foreground shows it while the
// resume gate is open, no rewarded video is on screen and AdSetting_Resume > 0. Every ad that
// earns something is reported to the attribution service first, then as "ad_impression".
class AdsManager : public engine::ComponentOf<AdsManager> {
 public:
  static constexpr const char* DEFAULT_LEVEL_SHOW_RATE = "4,10,26,56,100,186";
  static constexpr float VIDEO_WAIT_SECONDS = 5.0f;
  static constexpr const char* AD_IMPRESSION = "ad_impression";

  // The one live instance, or null.
  static AdsManager* Instance() { return _instance.Get(); }

  // Remote settings. Resume app-open ads are allowed while AdSetting_Resume > 0; Timer_Resume
  // is their cooldown in seconds; SettingShowRate lists the levels that ask for a review.
  int AdSetting_Resume = 1;
  int Timer_Resume = 10;
  std::string Level_show_rate = DEFAULT_LEVEL_SHOW_RATE;
  std::vector<int> SettingShowRate;

  // Set in the scene from the settings file's "ads" section (AdsSettings). The app key at the
  // ad mediation is a secret: never logged or stored by the game.
  std::string sdkKeyIS;
  engine::Ref<engine::Object> _loadingAds;
  engine::Ref<engine::Button> btn_X_ads;

  // The pending rewarded request.
  std::function<void(bool)> onComplete;
  bool watchVideoSucc = false;
  engine::RoutineHandle _timerOutVideoReward;
  bool isShowingVideoReweard = false;

  // App-open ads. The ad unit comes from the settings file (ads.AD_UNIT_APPOPEN).
  std::string AD_UNIT_APPOPEN = AdsSettings::AD_UNIT_PLACEHOLDER;
  std::shared_ptr<platform::AppOpenAd> appOpenAdManager;
  // Set once the SDK reports the held ad presented, cleared at its dismissal.
  bool isShowingAd = false;
  // The ad on screen was shown for a return to the foreground; its dismissal starts the
  // cooldown. The launch ad leaves it clear.
  bool isResumeShowAD = false;

  // The resume gate of app-open ads: open while true; closed for Timer_Resume - 1 seconds by
  // each restart of the cooldown.
  bool isCanshowADReumseCheck = true;
  engine::RoutineHandle resumeCooldown;

  AdsManager() = default;
  AdsManager(const AdsManager& other);
  // Also at shutdown, where objects go without their destroy hook.
  ~AdsManager() override { UnsubscribeAll(); }

  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnShown() override;
  void OnStart() override;
  void OnDestroyed() override;

  // Registers the in-app defaults and starts the run's fetch.
  void initRemoteConfig();
  // Asks for one rewarded video; see the class comment. A request still pending is forgotten.
  void ShowVideoReward(std::function<void(bool)> callback);
  [[nodiscard]] bool IsAvailableVideo() const;
  // Closes the resume gate and starts its cooldown afresh.
  void UpdateTimerCanShowADResumeWithAD();

  // True while an app-open ad is held, however long ago it was loaded.
  [[nodiscard]] bool IsAdAvailable() const { return appOpenAdManager != nullptr; }
  // Shows the held app-open ad; with none held, or one already on its way to the screen or on
  // it, only notes why not.
  void ShowAdIfAvailable();
  // Asks the app-open SDK for the next ad.
  void LoadAd();

 private:
  static constexpr const char* KEY_AdSetting_ResumeGame = "AdSetting_ResumeGame";
  static constexpr const char* KEY_Time_ResumeGame = "Time_ResumeGame";
  static constexpr const char* KEY_Level_Show_Rate = "level_show_rate";
  static constexpr int DEFAULT_REMOTE_AD_SETTING_RESUME = 1;
  static constexpr int DEFAULT_REMOTE_TIME_RESUME = 15;

  static inline engine::Ref<AdsManager> _instance;

  // Remote settings.
  void FetchDataAsync();
  void FetchComplete();
  // Each piece between commas, trimmed, as a 32-bit integer, in order; nothing when a piece
  // (an empty one too) is not an integer.
  static std::optional<std::vector<int>> ConvertStringToInt(const std::string& value);
  static std::optional<int> ParseInt32(const std::string& text);

  // Adds `callback` to the SDK's `list`; it is removed when this object goes, if the SDK is
  // still there (at shutdown it may not be).
  template <class Sdk, class List, class Callback>
  void Subscribe(const std::shared_ptr<Sdk>& sdk, List Sdk::*list, Callback callback) {
    auto token = ((*sdk).*list).Add(std::move(callback));
    std::weak_ptr<Sdk> weak = sdk;
    _unsubscribe.push_back([weak, list, token] {
      if (auto alive = weak.lock()) ((*alive).*list).Remove(token);
    });
  }
  void UnsubscribeAll();

  // Rewarded video.
  [[nodiscard]] platform::AdMediation* Mediation() const;
  void InitializeMediation();
  void SdkInitializationCompletedEvent();
  void ShowVideoNow();
  void SetLoadingShown(bool shown);
  // The game stands still while a rewarded video or its wait covers it, as an app does under a
  // phone's full-screen ad: a walk under way neither wins nor fails behind it.
  void PauseUnderVideo();
  void StopTimerOutVideoReward();
  engine::Routine WaitLoadingAds();
  void OnLoadingCloseButton();
  void StopLoadingAds();
  engine::Routine HandleClose();
  engine::Routine DelayLoading();
  void RewardedVideoAdOpenedEvent();
  void RewardedVideoAdClosedEvent();
  void RewardedVideoAdRewardedEvent();
  void RewardedVideoAdShowFailedEvent();
  void RewardedVideoAdClickedEvent();

  // App-open ads.
  [[nodiscard]] platform::AppOpenAds* AppOpen() const;
  void InitAds();
  void OnAppOpenInitialized();
  void OnAppOpenAdLoaded(std::shared_ptr<platform::AppOpenAd> ad, const platform::AdError* error);
  // An ad is held and has not been asked to show yet.
  [[nodiscard]] bool CanShowHeldAd() const;
  void ReleaseAd();
  void OnAppStateChanged(platform::AppOpenAds::AppState state);
  [[nodiscard]] bool isCheckCanShowADResume() const;
  void HandleAdDidDismissFullScreenContent();
  void HandleAdFailedToPresentFullScreenContent(const platform::AdError& error);
  void HandleAdDidPresentFullScreenContent();
  void HandleAdDidRecordImpression();

  // Resume gate.
  engine::Routine AOAResume(float seconds, std::string label);

  // Revenue reports: attribution first, then analytics.
  void ImpressionDataReadyEvent(const platform::ImpressionData* impressionData);
  void HandlePaidEvent(const platform::AdValue& value);
  void Report(const platform::AdRevenue& revenue,
              const std::vector<platform::AnalyticsParameter>& impression) const;

  bool _handlersRegistered = false;
  bool _pausedUnderVideo = false;
  // The held ad was handed to the SDK to show; it is not shown twice.
  bool _showRequested = false;
  std::vector<std::function<void()>> _unsubscribe;
};
