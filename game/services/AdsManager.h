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

namespace platform {
class AdMediation;
}

// The game's one advertising object; it lives for the whole run. At creation it takes the
// remote ad settings (built-in values until the run's one fetch succeeds); before the first
// frame it starts the ad mediation. Screens pay for hints, skips and skins with
// ShowVideoReward, whose callback receives true once the reward was earned (and never false
// for a video the player closed or that failed to show).
class AdsManager : public engine::ComponentOf<AdsManager> {
 public:
  static constexpr const char* DEFAULT_LEVEL_SHOW_RATE = "4,10,26,56,100,186";
  static constexpr float VIDEO_WAIT_SECONDS = 5.0f;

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

  // Rewarded video.
  [[nodiscard]] platform::AdMediation* Mediation() const;
  void InitializeMediation();
  void UnsubscribeAll();
  void Unsubscribe(std::weak_ptr<platform::AdMediation> ads,
                   std::function<void(platform::AdMediation&)> remove);
  void SdkInitializationCompletedEvent();
  void ShowVideoNow();
  void SetLoadingShown(bool shown);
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

  // Resume gate.
  engine::Routine AOAResume(float seconds, std::string label);

  bool _handlersRegistered = false;
  std::vector<std::function<void()>> _unsubscribe;
};
