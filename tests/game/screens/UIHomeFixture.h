#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiRect.h"
#include "game/core/RootManager.h"
#include "game/data/GameData.h"
#include "game/flow/LevelManager.h"
#include "game/scenes/HomeSceneBuilder.h"
#include "game/screens/UIHome.h"
#include "game/services/AdsManager.h"
#include "game/services/HandleAnalytics.h"
#include "game/sound/SoundManager.h"
#include "platform/analytics/FakeAnalytics.h"
#include "platform/core/Platform.h"

namespace UiPanel::Testing {

// The home scene as a later launch opens it: the long-lived objects of the first scene
// (start-up object with test ads, analytics on a fake service, ads, the level catalogue, the
// sound manager with a looping music source), then "home_fix" from its builder. The game and
// maze scenes are stand-ins that record their activation; the maze one only when asked, since
// the maze mode may not be in the build.
class UIHomeFixture {
 public:
  static constexpr const char* HOME_SCENE = "home_fix";
  static constexpr const char* GAME_SCENE = "game_fix";
  static constexpr const char* MAZE_SCENE = "maze";

  engine::Engine engine;
  std::shared_ptr<platform::FakeAnalytics> analytics = std::make_shared<platform::FakeAnalytics>();
  PluginManager::RootManager* root = nullptr;
  SoundManager::SoundManager* sound = nullptr;
  engine::AudioSource* music = nullptr;
  std::vector<std::string> activated;

  explicit UIHomeFixture(std::unique_ptr<engine::KeyValueStore> store = nullptr,
                         bool mazeScene = true)
      : engine(std::move(store)) {
    platform::Platform::Install(engine).SetAnalytics(analytics);
    root = engine.CreateObject("RootManager")->AddComponent<PluginManager::RootManager>();
    root->isTestAD = true;
    Data::GameData::SetNewInstall(false);
    engine.CreateObject("HandleAnalytics")->AddComponent<PluginManager::HandleAnalytics>();
    engine.CreateObject("AdsManager")->AddComponent<AdsManager>();
    engine.CreateObject("LevelManager")->AddComponent<Controller::LevelManager>();
    BuildSoundManager();
    Scenes::HomeSceneBuilder::Register(engine);
    RecordScene(GAME_SCENE);
    if (mazeScene) RecordScene(MAZE_SCENE);
    engine.onSceneActivated.Add([this](const std::string& name) { activated.push_back(name); });
  }

  // Opens the home scene and runs its first frame.
  void Open() {
    engine.LoadScene(HOME_SCENE);
    engine.RunFrames(1);
  }

  [[nodiscard]] UIHome& Home() const { return *engine.FindComponent<UIHome>(); }

  // A tap on the shown button or toggle named `name`, as a script makes it; false when there is
  // none or it refuses the click.
  bool Tap(const std::string& name) {
    engine::Selectable* target = engine.Ui().FindClickable(name);
    bool clicked = target && target->Click();
    engine.RunFrames(1);
    return clicked;
  }

  // A press and release of the pointer at the centre of the object named `name`, as a player
  // makes it: whatever lies on top there takes it.
  void PointerTap(const std::string& name) {
    engine::Object* object = engine.FindObject(name);
    ASSERT_TRUE(object) << name;
    const engine::Canvas* canvas = engine::Canvas::Of(*object);
    engine::Vec2 at =
        canvas->CanvasToScreen(object->GetComponent<engine::UiRect>()->RectInCanvas().Centre());
    engine.GetInput().QueuePointer(engine::Input::PointerEvent::Down, at);
    engine.RunFrames(1);
    engine.GetInput().QueuePointer(engine::Input::PointerEvent::Up, at);
    engine.RunFrames(1);
  }

  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }

  [[nodiscard]] Controller::ModeType Mode() const {
    return Controller::LevelManager::Instance()->modeType;
  }
  [[nodiscard]] bool MusicPlaying() const { return music->Enabled() && music->IsPlaying(); }

 private:
  void RecordScene(const std::string& name) {
    engine.RegisterScene(name, [](engine::Engine&) {});
  }

  void BuildSoundManager() {
    engine::Object* object = engine.CreateObject("SoundManager");
    music = engine.CreateObject("music", object)->AddComponent<engine::AudioSource>();
    music->loop = true;
    music->SetClip(std::make_shared<engine::AudioClip>(
        "music", std::vector<float>(engine::AudioClip::SAMPLE_RATE, 0.1f)));
    sound = object->AddComponent<SoundManager::SoundManager>();
    sound->music = engine::Ref<engine::AudioSource>(music);
    sound->amount = 0;
  }
};

}  // namespace UiPanel::Testing
