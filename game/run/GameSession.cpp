/*
 * Builds one run of the game, steps it frame by frame, decides when it is over and turns its
 * outcome into an exit status. Setup creates the parts in dependency order: data lock, engine with
 * its store, recorder, script, then scenes. Each frame plays script input before the engine runs
 * and lets the recorder look afterwards. Script taps come back through TapButton, which finds the
 * button, notes the tap with the scenes and clicks it. Content and script errors gather during the
 * run; ShouldStop ends it on them and Finish prints them.
 */
#include "game/run/GameSession.h"

#include <cctype>
#include <iostream>

#include "engine/storage/DataDirectoryLock.h"
#include "engine/storage/SqliteStore.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/util/AtomicFile.h"
#include "engine/util/Log.h"
#include "game/scenes/GameScenes.h"

namespace Run {

namespace {
// Without --frames, a scripted run ends this long after its last step, so that what the last
// step started (a walk, a screen) can play out.
constexpr std::uint64_t FRAMES_AFTER_LAST_STEP = 600;
// Without --frames, a step whose anchor has not come this long after the last input gives up,
// so that a run never waits forever.
constexpr std::uint64_t ANCHOR_WAIT_FRAMES = 3600;
// Screens are named "Ui" or "UI" and a capital: "UiVictory", "UiSkinReward", "UIHome".
bool IsScreenName(const std::string& name) {
  // The length test guards name[2]. The cast is needed because isupper is undefined for negative
  // char values.
  return name.size() > 2 && (name.rfind("Ui", 0) == 0 || name.rfind("UI", 0) == 0) &&
         std::isupper(static_cast<unsigned char>(name[2]));
}

// The screen a button belongs to: its nearest ancestor named as screens are, else the root of
// its tree.
std::string ScreenOf(const engine::Object& button) {
  // The search starts at the button itself, so a button that is named like a screen and has a
  // parent counts as its own screen. The root's name is returned whatever it looks like.
  const engine::Object* at = &button;
  for (; at->Parent(); at = at->Parent()) {
    if (IsScreenName(at->Name())) return at->Name();
  }
  return at->Name();
}
}  // namespace

// A failed Setup destroys the half-built session, which also gives up the data directory lock if
// it was taken.
std::unique_ptr<GameSession> GameSession::Create(const ProgramOptions& options,
                                                 std::string& error) {
  std::unique_ptr<GameSession> session(new GameSession());
  if (!session->Setup(options, error)) return nullptr;
  return session;
}

GameSession::~GameSession() = default;

bool GameSession::Setup(const ProgramOptions& options, std::string& error) {
  _options = options;
  std::filesystem::path dataDir = options.dataDir.empty() ? engine::SqliteStore::DefaultDataDir()
                                                          : std::filesystem::path(options.dataDir);
  _dataLock = engine::DataDirectoryLock::Acquire(dataDir, error);
  if (!_dataLock) return false;
  _engine = std::make_unique<engine::Engine>(engine::SqliteStore::OpenInDirectory(dataDir));
  _engine->Identity().SetNetworkReachable(!options.offline);
  if (!options.contentDir.empty()) _engine->Assets().SetContentRoot(options.contentDir);
  // Tests whether a seed was given, not its value, so a seed of 0 counts too.
  if (options.seed) {
    _engine->GetRandom().Seed(*options.seed);
    _anyButtonChoice.Seed(*options.seed);
  }
  if (options.headless) {
    _engine->Assets().onLoadFailed.Add(
        [this](const engine::AssetResult& result) { _contentErrors.push_back(result.message); });
  }
  // The recorder and the script exist before the scenes start, so that neither misses what happens
  // while the first scene loads.
  if (!options.recordFile.empty()) _recorder = std::make_unique<ScriptRecorder>(*_engine);
  if (!options.scriptFile.empty()) {
    auto script = Script::Load(options.scriptFile, error);
    if (!script) return false;
    Play(std::move(*script));
  }
  return _scenes.Start(
      *_engine, options, dataDir,
      [this](const std::string& name) {
        // Looks at _script when the event arrives, so a script handed to Play later receives
        // events as well.
        if (_script) _script->NoteEvent(name);
      },
      error);
}

void GameSession::Play(Script script) {
  _script = std::make_unique<ScriptPlayer>(
      *_engine, std::move(script),
      [this](const std::string& name, std::string& reason) { return TapButton(name, reason); });
}

bool GameSession::TapButton(const std::string& name, std::string& reason) {
  // Succeeds even when no button can be pressed, so an any-button step never fails the script. The
  // recording keeps the any-button name rather than the button chosen.
  if (name == ScriptStep::ANY_BUTTON) {
    TapAnyButton();
    if (_recorder) _recorder->Tap(name, _engine->GetTime().FrameCount() + 1);
    return true;
  }
  engine::Selectable* button = _engine->Ui().FindClickable(name);
  if (!button) {
    reason = "no button of that name in the loaded scenes";
    return false;
  }
  if (!button->GetObject().ActiveInHierarchy()) {
    reason = "the button is hidden";
    return false;
  }
  if (!button->IsClickable()) {
    reason = "the button is disabled";
    return false;
  }
  // Noted before the click, whose handlers may change or remove the button and its screen.
  _scenes.RecordTap(name, ScreenOf(button->GetObject()));
  button->Click();
  // Script input is played before the engine runs the frame, so the tap is recorded under the
  // count that follows the current one.
  if (_recorder) _recorder->Tap(name, _engine->GetTime().FrameCount() + 1);
  return true;
}

void GameSession::TapAnyButton() {
  std::vector<engine::Selectable*> pressable = _engine->Ui().PressableNow();
  if (pressable.empty()) return;
  // The result is used directly as an index, which relies on Range leaving out its upper bound.
  int chosen = _anyButtonChoice.Range(0, static_cast<int>(pressable.size()));
  engine::Selectable* button = pressable[static_cast<std::size_t>(chosen)];
  _scenes.RecordTap(button->GetObject().Name(), ScreenOf(button->GetObject()));
  button->Click();
}

void GameSession::Frame(float seconds) {
  if (_script) _script->BeforeFrame();
  _engine->Frame(seconds);
  if (_recorder) _recorder->AfterFrame();
}

bool GameSession::ShouldStop() const {
  std::uint64_t frame = _engine->GetTime().FrameCount();
  // Filled only in headless runs, so elsewhere a failed load does not end the run. Errors are
  // tested ahead of --frames and can cut that count short.
  if (!_contentErrors.empty()) return true;
  // A step the script could not play ends the run there: what follows assumed a state the run
  // never reached.
  if (_script && !_script->Errors().empty()) return true;
  if (_options.frames) return frame >= static_cast<std::uint64_t>(*_options.frames);
  if (!_script) return _options.headless && frame >= FRAMES_AFTER_LAST_STEP;
  // With the last input at frame 1000, a finished script ends the run at frame 1600 and one still
  // waiting at frame 4600. Each new input moves the limit on.
  const std::uint64_t wait = _script->Finished() ? FRAMES_AFTER_LAST_STEP : ANCHOR_WAIT_FRAMES;
  return frame >= _script->LastInputFrame() + wait;
}

int GameSession::Finish() {
  _engine->Quit();
  for (const std::string& problem : _contentErrors) std::cerr << "content: " << problem << "\n";
  bool scriptFailed = false;
  if (_script) {
    // Has to run before Errors is read, so that steps left unplayed are printed and counted as a
    // failure.
    _script->ReportUnfinished();
    for (const std::string& problem : _script->Errors()) std::cerr << "script: " << problem << "\n";
    scriptFailed = !_script->Errors().empty();
  }
  // SaveRecording stands first in the condition so that the recording is written even when content
  // failed to load. Status 1 wins over 2 when both kinds of failure occurred.
  if (!SaveRecording() || !_contentErrors.empty()) return 1;
  return scriptFailed ? 2 : 0;
}

bool GameSession::SaveRecording() {
  // Having nothing to record counts as success and leaves the exit status unchanged.
  if (!_recorder) return true;
  std::string error;
  if (engine::AtomicFile::Write(_options.recordFile, _recorder->Finish().ToText(), error)) {
    return true;
  }
  std::cerr << "record: " << error << "\n";
  return false;
}

}  // namespace Run
