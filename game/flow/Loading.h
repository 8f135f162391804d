#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/DontDestroy.h"

namespace engine {
class Label;
class Object;
class UiImage;
class UiTween;
}  // namespace engine

namespace Controller {

// The loading screen and every switch of what the player sees: the launch progress bar, scene
// switches behind the loading screen (Load) and in-scene fades (LoadActiveScene).
class Loading : public engine::ComponentOf<Loading, Core::DontDestroy<Loading>> {
 public:
  static constexpr const char* TYPE_NAME = "Loading";
  // A launch whose level never loads goes on after this long rather than waiting forever.
  static constexpr float LEVEL_WAIT_LIMIT = 10.0f;

  engine::Ref<engine::Object> loadingGo;
  engine::Ref<engine::Object> camGo;
  engine::Ref<engine::UiImage> loadingFill;
  engine::Ref<engine::Label> percent;
  engine::Ref<engine::UiTween> tween;
  engine::Ref<engine::UiTween> fade;
  // The app-open ad that launch may show (at most one per process, and only when the HUD was
  // seen in an earlier run): the first scene wires it to the ad manager; unset, no ad is ever
  // ready.
  struct AppOpenAd {
    std::function<bool()> isAdAvailable;
    std::function<void()> showAdIfAvailable;
  };
  AppOpenAd appOpenAd;
  bool levelLoadDone = false;
  // When set, the launch opens this scene instead of the game or home scene (a start in the
  // maze asked for on the command line).
  std::string launchScene;
  float countLoad = 0;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;
  void OnUpdate() override;

  void Load(const std::string& sceneName);
  void LoadActiveScene(std::function<void()> a = {});

  [[nodiscard]] bool IsDone() const { return _isDone; }
  [[nodiscard]] bool IsShowADLoading() const { return _isShowADLoading; }

 private:
  engine::Routine LaunchRoutine();
  // True once the level catalogue has no current-level load left running: with none having
  // succeeded, no level is coming (every stored level lies past its list, or the loads failed).
  [[nodiscard]] bool NoLevelIsComing() const;
  engine::Routine SwitchRoutine(std::string sceneName);
  engine::Routine FadeRoutine(std::function<void()> a);
  void SetFill(float amount);
  [[nodiscard]] float Fill() const;
  void Show(const engine::Ref<engine::Object>& object, bool shown);

  bool _isDone = false;
  bool _isShowADLoading = false;
  // The whole percentage the label shows; none yet.
  int _shownPercent = -1;
};

}  // namespace Controller
