/*
 * Brings the game up once per run, from program options to the first scene, and writes what is
 * played to the event log. Start registers component types and content checks, reads the settings,
 * loads shared content, installs the platform, applies the requested mode and level, and finally
 * registers the scenes and loads the first. A step that fails ends Start with false, most leaving
 * the reason in `error`. The log handlers share ownership of the log, and those on the
 * controllers' static events are removed by the destructor.
 */
#include "game/scenes/GameScenes.h"

#include "engine/content/EngineComponents.h"
#include "game/core/JsonDocument.h"
#include "game/core/RegisterCoreComponents.h"
#include "game/core/StartupSettings.h"
#include "game/data/GameData.h"
#include "game/data/SkinData.h"
#include "game/flow/LevelList.h"
#include "game/kavelo_mode/GameController.h"
#include "game/kavelo_mode/KaveloComponents.h"
#include "game/kavelo_mode/LevelRules.h"
#include "game/maze_mode/GameController.h"
#include "game/maze_mode/MazeComponents.h"
#include "game/maze_mode/MazeLevelRules.h"
#include "game/scenes/FirstSceneBuilder.h"
#include "game/scenes/GameSceneBuilder.h"
#include "game/scenes/HomeSceneBuilder.h"
#include "game/scenes/MazeSceneBuilder.h"
#include "game/services/AdsSettings.h"
#include "game/services/AttributionSettings.h"
#include "game/sound/SoundContent.h"
#include "platform/analytics/DesktopAnalytics.h"
#include "platform/core/DesktopPlatform.h"
#include "platform/core/EventLog.h"

namespace Scenes {

namespace {

using KaveloController = Controller::KaveloMode::GameController;
using MazeController = Controller::MazeMode::GameController;

// A template because each mode's controller has its own State type. Whatever is not Win is written
// as "Fail", so a further state sent through onOutcome would need a case here.
template <class State>
const char* OutcomeName(State state) {
  return state == State::Win ? "Win" : "Fail";
}

// Writes {"level":N,"mode":MODE,"file":F} for each level a controller of `Controller` shows.
template <class Controller>
auto LevelLine(std::shared_ptr<platform::EventLog> events, const char* mode) {
  // The handler holds its own share of the log, but `mode` is a bare pointer and must outlive it;
  // the callers pass string literals.
  return [events, mode](const typename Controller::VisibleLevel& shown) {
    events->Write({{"level", shown.level}, {"mode", mode}, {"file", shown.file}});
  };
}

// For mode "maze" this is levels/maze under the content root, followed by the list's file name.
std::filesystem::path LevelListOf(engine::Engine& engine, const char* mode) {
  return engine.Assets().ContentRoot() / "levels" / mode / Controller::LevelList::FILE_NAME;
}

// A start in the maze at level N: the maze levels up to N are opened as progress would open
// them, so that the level can be played and moved on from.
void StartInMaze(std::optional<int> level) {
  // Set first, because the next line reads the level back as the one to open up to. With no level
  // given, the stored one is used and the levels up to it are still opened.
  if (level) Data::GameData::SetLevelMaze(*level);
  Data::GameData::OpenMazeLevels(Data::GameData::LevelMaze());
}

}  // namespace

GameScenes::GameScenes() = default;
// These events are static members of the controller classes and outlive this object. Handlers left
// behind would keep the log alive and go on writing to it, and a later Start would add a second
// set.
GameScenes::~GameScenes() {
  KaveloController::onOutcome.Remove(_outcomeToken);
  MazeController::onOutcome.Remove(_mazeOutcomeToken);
  KaveloController::onLevelVisible.Remove(_levelToken);
  MazeController::onLevelVisible.Remove(_mazeLevelToken);
}

bool GameScenes::Start(engine::Engine& engine, const Run::ProgramOptions& options,
                       const std::filesystem::path& dataDir, EventListener onEvent,
                       std::string& error) {
  // Component types and validators go in before any prefab or level list is loaded, so that
  // content read further down meets them already in place.
  engine::EngineComponents::Register();
  Core::RegisterCoreComponents();
  Controller::KaveloMode::KaveloComponents::Register();
  Controller::MazeMode::MazeComponents::Register();
  engine.Assets().AddValidator(Controller::KaveloMode::LevelRules::PREFIX,
                               Controller::KaveloMode::LevelRules::Check);
  engine.Assets().AddValidator(Controller::MazeMode::MazeLevelRules::PREFIX,
                               Controller::MazeMode::MazeLevelRules::Check);

  Core::StartupSettings startup;
  AdsSettings ads;
  AttributionSettings attribution;
  platform::DesktopPlatform::Options platformOptions;
  // Without a settings file the default-made settings above stay in force. With one, a document or
  // section that cannot be read ends the start instead of falling back to defaults.
  if (!options.settingsFile.empty()) {
    auto document = Core::JsonDocument::Load(options.settingsFile, error);
    if (!document) return false;
    auto settings = Core::StartupSettings::FromJson(*document, options.settingsFile, error);
    if (!settings) return false;
    startup = *settings;
    auto sections = platform::PlatformSettings::FromJson(*document, options.settingsFile, error);
    if (!sections) return false;
    platformOptions.settings = *sections;
    // The section is optional: absent, it leaves the defaults; present, it must parse. The source
    // label gets ": ads" added so that an error points at the section.
    if (auto section = document->find("ads"); section != document->end()) {
      auto adsSection = AdsSettings::FromJson(*section, options.settingsFile + ": ads", error);
      if (!adsSection) return false;
      ads = *adsSection;
    }
    if (auto section = document->find("attribution"); section != document->end()) {
      auto read =
          AttributionSettings::FromJson(*section, options.settingsFile + ": attribution", error);
      if (!read) return false;
      attribution = *read;
    }
  }
  // The content is loaded before the platform is installed, so a bad file stops the start before
  // the events file comes into play.
  if (!Data::SkinData::LoadShared(Data::SkinData::DefaultFile(), error)) return false;
  if (!engine.Audio().LoadClips(SoundManager::SoundContent::SOUNDS_FILE, error)) return false;
  auto levels = Controller::LevelList::Load(LevelListOf(engine, "kavelo"), error);
  if (!levels) return false;
  auto mazeLevels = Controller::LevelList::Load(LevelListOf(engine, "maze"), error);
  if (!mazeLevels) return false;
  if (!GameSceneBuilder::Prepare(engine, error)) return false;
  if (!MazeSceneBuilder::Prepare(engine, error)) return false;

  // The settings member was filled above, if there was a file; the rest comes from the program
  // options. A headless run is also a lockstep one.
  platformOptions.eventsFile = options.eventsFile;
  platformOptions.dataDir = dataDir;
  platformOptions.offline = options.offline;
  platformOptions.lockstep = options.headless;
  platformOptions.clockStart = options.clock;
  _platform = std::make_unique<platform::DesktopPlatform>(
      platform::DesktopPlatform::Install(engine, platformOptions));
  // Can be asked only after Install, which creates the log. A run whose events would be lost is
  // refused here.
  if (!_platform->events->IsWritable()) {
    error = options.eventsFile + ": cannot be written (" + _platform->events->OpenFailure() + ")";
    return false;
  }
  if (onEvent) _platform->analytics->onEventLogged.Add(onEvent);
  // Subscribed before LoadScene at the end, so that the first scene's activation is logged too.
  RecordWhatIsPlayed(engine);

  // Only the chosen mode's level is changed. A path-mode start without a level leaves the stored
  // progress as it is.
  bool maze = options.mode == Controller::ModeType::Labyro;
  if (maze) {
    StartInMaze(options.level);
  } else if (options.level) {
    Data::GameData::SetLevelRiru(*options.level);
  }

  auto notifications = Data::NotificationData::Load(Data::NotificationData::DefaultFile(), error);
  if (!notifications) return false;
  // Moved, not copied: a level list may name thousands of levels.
  FirstSceneBuilder::Inputs inputs{
      startup, std::move(levels->levels), std::move(mazeLevels->levels), maze, *notifications,
      ads,     attribution.appToken};
  // The closure owns the inputs, since the builder may run when Start's locals are gone. After the
  // moves above, `levels` and `mazeLevels` must not be read again.
  engine.RegisterScene(FIRST_SCENE, [inputs = std::move(inputs)](engine::Engine& e) {
    FirstSceneBuilder::Build(e, inputs);
  });
  engine.RegisterScene(GAME_SCENE, GameSceneBuilder::Build);
  engine.RegisterScene(MAZE_SCENE, MazeSceneBuilder::Build);
  HomeSceneBuilder::Register(engine);
  // Comes after the registrations, so that the first scene and those it leads to are known by
  // name.
  return engine.LoadScene(FIRST_SCENE);
}

void GameScenes::RecordTap(const std::string& button, const std::string& screen) {
  // Before Start has installed the platform there is no log, and the tap is dropped.
  if (_platform) _platform->events->Write({{"tap", button}, {"screen", screen}});
}

// Needs _platform to be installed. The handlers capture the shared log and not this object, so
// they stay valid whatever happens to it.
void GameScenes::RecordWhatIsPlayed(engine::Engine& engine) {
  std::shared_ptr<platform::EventLog> events = _platform->events;
  engine.onSceneActivated.Add([events](const std::string& scene) {
    events->Write({{"scene", scene}});
  });
  // A won path level gives a line with state "Win" and mode "KAVELO". The token is kept for the
  // destructor.
  _outcomeToken = KaveloController::onOutcome.Add([events](KaveloController::State state) {
    events->Write({{"state", OutcomeName(state)}, {"mode", "KAVELO"}});
  });
  _mazeOutcomeToken = MazeController::onOutcome.Add([events](MazeController::State state) {
    events->Write({{"state", OutcomeName(state)}, {"mode", "LABYRO"}});
  });
  // Each controller has its own VisibleLevel type, hence one LevelLine handler made per mode.
  _levelToken = KaveloController::onLevelVisible.Add(LevelLine<KaveloController>(events, "KAVELO"));
  _mazeLevelToken = MazeController::onLevelVisible.Add(LevelLine<MazeController>(events, "LABYRO"));
}

}  // namespace Scenes
