/*
 * Drives the loading display with three coroutines: one steps a randomly paced launch progress and
 * then waits for a level, one switches scenes behind the display, and one runs a callback in the
 * middle of a fade. OnUpdate turns the progress into the percentage label while _isDone is false.
 * The scene references may be unset, so they are tested before use.
 */
#include "game/flow/Loading.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTween.h"
#include "engine/util/Log.h"
#include "game/core/Yield.h"
#include "game/data/GameData.h"
#include "game/flow/LevelManager.h"
#include "game/scenes/SceneNames.h"

namespace Controller {

void Loading::Reflect(engine::FieldVisitor& v) {
  v.Field("loadingGo", loadingGo);
  v.Field("camGo", camGo);
  v.Field("loadingFill", loadingFill);
  v.Field("percent", percent);
  v.Field("tween", tween);
  v.Field("fade", fade);
}

void Loading::OnStart() {
  GetEngine().GetTime().SetTargetFrameRate(60);
  StartRoutine(LaunchRoutine());
}

void Loading::OnUpdate() {
  if (_isDone || !percent) return;
  // Written only when the whole number changes: formatting every frame costs more than the rest
  // of this component's frame.
  int shown = static_cast<int>(std::lround(Fill() * 100));
  if (shown == _shownPercent) return;
  _shownPercent = shown;
  // "{0:00}%": a whole number of at least two digits.
  char text[16];
  // A fill of 0.07 prints 07%, one of 0.456 prints 46%.
  std::snprintf(text, sizeof text, "%02d%%", shown);
  percent->text = text;
}

// Without a fill image the label follows countLoad, which the launch routine advances.
float Loading::Fill() const {
  return loadingFill ? loadingFill->fillAmount : countLoad;
}

void Loading::SetFill(float amount) {
  if (loadingFill) loadingFill->fillAmount = amount;
}

void Loading::Show(const engine::Ref<engine::Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

engine::Routine Loading::LaunchRoutine() {
  countLoad = 0;
  const bool openApp = Data::GameData::OpenApp();
  engine::Random& random = GetEngine().GetRandom();
  // Each pass adds 0.05 to 0.15, so without an ad the bar takes about 6 to 18 passes of 0.2 to 1.5
  // seconds each.
  while (countLoad < 0.9f) {
    float duration = random.Range(0.2f, 1.5f);
    float increment = random.Range(0.05f, 0.15f);
    countLoad += increment;
    // Calling an empty std::function throws, so both hooks are tested before they are called.
    if (openApp && !_isShowADLoading && appOpenAd.isAdAvailable && appOpenAd.isAdAvailable()) {
      if (appOpenAd.showAdIfAvailable) appOpenAd.showAdIfAvailable();
      _isShowADLoading = true;
      // Already past 0.9, so this is the loop's last pass, though its pause still follows.
      countLoad = 0.99f;
    }
    SetFill(countLoad);
    const engine::WaitForSeconds& step = Core::Yield::GetTime(duration);
    co_await step;
  }
  const double waitStarted = GetEngine().GetTime().Now();
  // The time limit counts from the end of the progress loop, not from the start of the launch.
  engine::WaitUntil levelReady([this, waitStarted] {
    return levelLoadDone || NoLevelIsComing() ||
           GetEngine().GetTime().Now() - waitStarted >= LEVEL_WAIT_LIMIT;
  });
  co_await levelReady;
  if (!levelLoadDone) {
    engine::Log::Warning("No level could be loaded at launch; going on without one");
  }
  std::string scene = Scenes::HOME_SCENE;
  if (!Data::GameData::LoadLevel()) {
    Data::GameData::SetLoadLevel(true);
    scene = Scenes::GAME_SCENE;
  }
  // Comes last so that a requested scene wins over the choice above; the LoadLevel flag has been
  // set by then all the same.
  if (!launchScene.empty()) scene = launchScene;
  GetEngine().LoadSceneAsync(scene);
  Show(loadingGo, false);
  Show(camGo, false);
  SetFill(0);
}

bool Loading::NoLevelIsComing() const {
  std::vector<LevelManager*> catalogues = GetEngine().FindComponents<LevelManager>();
  // While no catalogue exists the answer is false, so a missing one is not mistaken for one whose
  // loads have ended.
  return !catalogues.empty() && !catalogues.front()->AwaitsCurrentLevel();
}

void Loading::Load(const std::string& sceneName) {
  Show(camGo, true);
  StartRoutine(SwitchRoutine(sceneName));
}

// The name is taken by value because the coroutine runs on after Load returns, when a reference to
// the caller's string could dangle.
engine::Routine Loading::SwitchRoutine(std::string sceneName) {
  Show(loadingGo, true);
  // Activation is held back until the pause is over and progress has reached 0.9, so the new scene
  // does not come up before the display has had its time.
  std::shared_ptr<engine::SceneLoad> load = GetEngine().LoadSceneAsync(sceneName, false);
  _isDone = false;
  if (tween) tween->PlayForward();
  const engine::WaitForSeconds& second = Core::Yield::Wait1();
  co_await second;
  _isDone = true;
  while (load && load->Progress() < 0.9f) {
    engine::NextFrame next;
    co_await next;
  }
  if (load) load->SetAllowActivation(true);
  const engine::WaitForSeconds& settle = Core::Yield::GetTime(0.25f);
  co_await settle;
  Show(loadingGo, false);
  Show(camGo, false);
  if (tween) tween->ResetToBeginning();
  SetFill(0);
}

void Loading::LoadActiveScene(std::function<void()> a) {
  Show(camGo, true);
  StartRoutine(FadeRoutine(std::move(a)));
}

engine::Routine Loading::FadeRoutine(std::function<void()> a) {
  if (fade) fade->PlayForward();
  const engine::WaitForSeconds& half = Core::Yield::Wait05();
  co_await half;
  // Runs between the forward and the reverse tween, with a pause on either side, so what it
  // changes happens while the fade is closed.
  if (a) a();
  co_await half;
  if (fade) fade->PlayReverse();
  co_await half;
  Show(camGo, false);
}

}  // namespace Controller
