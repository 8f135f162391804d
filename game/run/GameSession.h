#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/storage/DataDirectoryLock.h"
#include "engine/util/Random.h"
#include "game/run/ProgramOptions.h"
#include "game/run/ScriptPlayer.h"
#include "game/run/ScriptRecorder.h"
#include "game/scenes/GameScenes.h"

namespace Run {

// One run of the game: the engine with its store in the data directory, the start-up
// settings, the scenes, and (headless or not) the script being replayed. The desktop program
// and the tools drive it frame by frame.
class GameSession {
 public:
  // Sets everything up and loads the first scene. On a bad input (settings, script, content)
  // returns null and fills `error` with the file, the JSON path and the reason.
  static std::unique_ptr<GameSession> Create(const ProgramOptions& options, std::string& error);
  ~GameSession();

  [[nodiscard]] engine::Engine& GetEngine() { return *_engine; }

  // Replays `script` from now on, in place of any script given on the command line.
  void Play(Script script);
  // Runs one frame of `seconds` (headless: exactly 1/60 s), replaying the script's input.
  void Frame(float seconds);
  // True once --frames frames have run. Without --frames: 10 s after the script's last step,
  // or a minute after its last input while a step still waits for its anchor; headless without
  // a script, 10 s after the start; headless, at once when a content file fails to load.
  [[nodiscard]] bool ShouldStop() const;
  // Ends the run: reports what the script could not do and the content that failed to load,
  // and writes the recorded input (--record). Returns the exit status: 0; 1 when content failed
  // to load (headless) or the recording could not be written; 2 when a tap or an anchor failed.
  int Finish();

 private:
  GameSession() = default;
  bool Setup(const ProgramOptions& options, std::string& error);
  bool TapButton(const std::string& name, std::string& reason);
  // Taps one of the buttons a player could press now, chosen by `_anyButtonChoice`; with none
  // pressable, nothing.
  void TapAnyButton();
  bool SaveRecording();

  ProgramOptions _options;
  // Held from before the store opens until after everything that writes there has gone.
  std::unique_ptr<engine::DataDirectoryLock> _dataLock;
  // Declared first so that it outlives the engine, whose objects use the platform it holds.
  Scenes::GameScenes _scenes;
  std::unique_ptr<engine::Engine> _engine;
  std::unique_ptr<ScriptPlayer> _script;
  std::unique_ptr<ScriptRecorder> _recorder;
  // Chooses the script's taps on any button; its own generator, so that the choices leave the
  // game's random draws as they were, and the seed replays them.
  engine::Random _anyButtonChoice;
  // Headless runs are checks: a level or prefab that fails to load is what they look for.
  std::vector<std::string> _contentErrors;
};

}  // namespace Run
