#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/util/Log.h"
#include "game/core/ModeType.h"
#include "game/core/RootManager.h"
#include "game/data/GameData.h"
#include "game/flow/LevelManager.h"
#include "game/kavelo_mode/GameController.h"
#include "game/kavelo_mode/Level.h"
#include "game/maze_mode/GameController.h"
#include "game/maze_mode/Level.h"
#include "game/scenes/FailBuilder.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/UiFactory.h"
#include "game/scenes/VictoryBuilder.h"
#include "game/screens/UiFail.h"
#include "game/screens/UiGame.h"
#include "game/screens/UiVictory.h"
#include "game/services/AdsManager.h"
#include "game/services/HandleAnalytics.h"
#include "game/services/InAppReview.h"
#include "platform/ads/FakeAdMediation.h"
#include "platform/analytics/FakeAnalytics.h"
#include "platform/core/Platform.h"
#include "platform/review/FakeStoreReview.h"

namespace UiPanel::Testing {

// How a rewarded video requested by a screen ends.
enum class Video {
  Watched,  // the test-ads switch: the reward at once
  NoFill,   // no video within the wait: false after it
  Offline,  // no network: no answer at all
};

struct ScreensOptions {
  Controller::ModeType mode = Controller::ModeType::Kavelo;
  int levelRiru = 1;
  int levelMaze = 1;
  int kaveloLevels = 30;
  int mazeLevels = 20;
  Video video = Video::Watched;
  bool marketing = false;
  // A hidden coming-soon panel with its start-over button, wired to the controller.
  bool comingSoon = false;
};

// A game scene built in code around the three play screens: platform fakes, start-up object,
// analytics, ads, review, a level catalogue whose current and next levels are empty Level
// copies made here (its level files do not exist, so its own loads fail quietly), the path
// mode's controller (and in the maze mode the maze's, over empty maze Level copies), and the
// HUD, victory and fail screens from their builders. The scene runs
// its first frames in the constructor, so the controller shows the stored level.
// Analytics that note, at each event, the stored path level * 100 + maze level: what a run
// killed right after the event would keep.
class StoredAtEachEvent : public platform::FakeAnalytics {
 public:
  void LogEvent(const std::string& name) override {
    stored.push_back(Data::GameData::LevelRiru() * 100 + Data::GameData::LevelMaze());
    FakeAnalytics::LogEvent(name);
  }
  std::vector<int> stored;
};

class ScreensFixture {
 public:
  static constexpr const char* HOME_SCENE = "home_fix";

  engine::Engine engine;
  std::shared_ptr<platform::FakeAnalytics> analytics = std::make_shared<platform::FakeAnalytics>();
  std::shared_ptr<platform::FakeAdMediation> mediation =
      std::make_shared<platform::FakeAdMediation>();
  std::shared_ptr<platform::FakeStoreReview> review = std::make_shared<platform::FakeStoreReview>();
  PluginManager::RootManager* root = nullptr;
  AdsManager* ads = nullptr;
  Controller::LevelManager* catalogue = nullptr;
  Controller::KaveloMode::GameController* controller = nullptr;
  Controller::KaveloMode::Level* shownLevel = nullptr;
  Controller::KaveloMode::Level* preloadedLevel = nullptr;
  Controller::MazeMode::GameController* mazeController = nullptr;
  Controller::MazeMode::Level* shownMazeLevel = nullptr;
  UiGame* hud = nullptr;
  UiVictory* victory = nullptr;
  UiFail* fail = nullptr;
  bool homeOpened = false;

  explicit ScreensFixture(const ScreensOptions& options = {}) {
    engine::Log::SetEnabled(false);
    Data::GameData::SetLevelRiru(options.levelRiru);
    Data::GameData::SetLevelMaze(options.levelMaze);
    engine.Identity().SetNetworkReachable(options.video != Video::Offline);
    engine.RegisterScene(HOME_SCENE, [this](engine::Engine&) { homeOpened = true; });
    InstallPlatform();
    root = engine.CreateObject("RootManager")->AddComponent<PluginManager::RootManager>();
    root->isTestAD = options.video == Video::Watched;
    root->marketing = options.marketing;
    root->disableLog = true;
    // Event names then carry no version part.
    Data::GameData::SetNewInstall(false);
    engine.CreateObject("HandleAnalytics")->AddComponent<PluginManager::HandleAnalytics>();
    ads = engine.CreateObject("AdsManager")->AddComponent<AdsManager>();
    BuildCatalogue(options);
    BuildScene(options);
    // The controller shows its level 0.1 s after the first frame.
    RunSeconds(0.2f);
    analytics->events.clear();
  }

  ~ScreensFixture() { engine::Log::SetEnabled(true); }

  // Event names logged since the scene started, in order.
  [[nodiscard]] std::vector<std::string> Events() const {
    std::vector<std::string> names;
    for (const auto& event : analytics->events) names.push_back(event.name);
    return names;
  }
  [[nodiscard]] bool Logged(const std::string& name) const {
    std::vector<std::string> names = Events();
    return std::find(names.begin(), names.end(), name) != names.end();
  }

  void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60 + 0.5f)); }

  // A click as the pointer would give it; false when the button refuses it.
  static bool Tap(const engine::Ref<engine::Button>& button) { return button && button->Click(); }

  // The rewarded-video wait without a fill, and a frame to spare.
  void RunVideoWait() {
    engine.RunFrames(static_cast<int>(AdsManager::VIDEO_WAIT_SECONDS / 0.02f) + 3);
  }

  // The level copy on display, in the fixture's mode.
  [[nodiscard]] engine::Object* ShownLevelObject() const {
    return shownMazeLevel ? &shownMazeLevel->GetObject() : &shownLevel->GetObject();
  }

  // Shows the victory screen as the controller's win sequence does.
  void ShowVictory() { victory->GetObject().SetActive(true); }
  void ShowFail() { fail->GetObject().SetActive(true); }

  // A library clip of `seconds` for the screens' sound sources.
  void AddClip(const std::string& name, float seconds) {
    engine.Audio().AddClip(std::make_shared<engine::AudioClip>(
        name,
        std::vector<float>(static_cast<std::size_t>(seconds * engine::AudioClip::SAMPLE_RATE))));
  }

 private:
  void InstallPlatform() {
    platform::Platform& platform = platform::Platform::Install(engine);
    platform.SetAnalytics(analytics);
    platform.SetAdMediation(mediation);
    platform.SetStoreReview(review);
  }

  template <class LevelType = Controller::KaveloMode::Level>
  LevelType* HiddenLevel(const std::string& name) {
    engine::Object* object = engine.CreateObject(name, &catalogue->GetObject());
    object->SetActive(false);
    return object->AddComponent<LevelType>();
  }

  void BuildCatalogue(const ScreensOptions& options) {
    engine::Object* object = engine.CreateObject("LevelManager");
    object->SetActive(false);
    catalogue = object->AddComponent<Controller::LevelManager>();
    for (int i = 1; i <= options.kaveloLevels; ++i) {
      catalogue->levelList.push_back("levels/screens_test/kavelo_" + std::to_string(i) + ".json");
    }
    for (int i = 1; i <= options.mazeLevels; ++i) {
      catalogue->levelMazeList.push_back("levels/screens_test/maze_" + std::to_string(i) + ".json");
    }
    object->SetActive(true);
    catalogue->modeType = options.mode;
    shownLevel = HiddenLevel("Shown level");
    preloadedLevel = HiddenLevel("Preloaded level");
    catalogue->currentRiruLevel = engine::Ref<Controller::KaveloMode::Level>(shownLevel);
    catalogue->nextRiruLevel = engine::Ref<Controller::KaveloMode::Level>(preloadedLevel);
    if (options.mode != Controller::ModeType::Labyro) return;
    shownMazeLevel = HiddenLevel<Controller::MazeMode::Level>("Shown maze level");
    catalogue->currentMazeLevel = engine::Ref<Controller::MazeMode::Level>(shownMazeLevel);
    catalogue->nextMazeLevel = engine::Ref<Controller::MazeMode::Level>(
        HiddenLevel<Controller::MazeMode::Level>("Preloaded maze level"));
  }

  void BuildScene(const ScreensOptions& options) {
    engine::Object* camera = engine.CreateObject("Main Camera");
    camera->SetTag(engine::Camera::MAIN_TAG);
    camera->AddComponent<engine::Camera>()->orthographicSize = 10;
    engine.CreateObject("InAppReview")->AddComponent<Controller::InAppReview>();
    engine::Object* hudCanvas = Scenes::UiFactory::Canvas(engine, "HudCanvas", 10);
    engine::Object* screens = Scenes::UiFactory::Canvas(engine, "ScreensCanvas", 20);
    hud = Scenes::HudBuilder::Build(*hudCanvas);
    victory = Scenes::VictoryBuilder::Build(*screens);
    fail = Scenes::FailBuilder::Build(*screens);
    controller = engine.CreateObject("GameController")
                     ->AddComponent<Controller::KaveloMode::GameController>();
    controller->uiGame = engine::Ref<UiGame>(hud);
    controller->victory = engine::Ref<UiVictory>(victory);
    controller->fail = engine::Ref<UiFail>(fail);
    if (options.comingSoon) BuildComingSoon(*hudCanvas);
    if (options.mode == Controller::ModeType::Labyro) BuildMazeController();
  }

  void BuildMazeController() {
    mazeController =
        engine.CreateObject("MazeController")->AddComponent<Controller::MazeMode::GameController>();
    mazeController->uiGame = engine::Ref<UiGame>(hud);
    mazeController->victory = engine::Ref<UiVictory>(victory);
    mazeController->fail = engine::Ref<UiFail>(fail);
  }

  void BuildComingSoon(engine::Object& canvas) {
    engine::Object* panel = Scenes::UiFactory::Node(canvas, "comingSoon", {0, 0}, {1080, 1920});
    panel->SetActive(false);
    controller->comingSoon = engine::Ref<engine::Object>(panel);
    controller->replayButton = engine::Ref<engine::Button>(
        Scenes::UiFactory::Button(*panel, "replayButton", "btn_green", {0, -220}, {560, 170}));
  }
};

}  // namespace UiPanel::Testing
