#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "game/run/Script.h"

namespace Run {

// Writes down a session's input as a script that replays it: pointer strokes as the world
// point the pointer was at in each frame it was held, taps by the button's name (when the input
// came as a tap), and app-state changes, each timed from the end of the step before. Call
// Tap() as a tap is made and AfterFrame() after every engine frame.
class ScriptRecorder {
 public:
  explicit ScriptRecorder(engine::Engine& engine);
  ~ScriptRecorder();
  ScriptRecorder(const ScriptRecorder&) = delete;
  ScriptRecorder& operator=(const ScriptRecorder&) = delete;

  void Tap(const std::string& name, std::uint64_t frame);
  void AfterFrame();
  // Ends the recording, a stroke still held with the points it has, and hands over the script.
  Script Finish();

 private:
  void Append(ScriptStep step, std::uint64_t startFrame, std::uint64_t endFrame);
  void RecordPointer(std::uint64_t frame);

  engine::Engine& _engine;
  engine::EventList<engine::Engine::AppState>::Token _appToken = 0;
  Script _script;
  // The frame on which the last recorded step's last input happened, as ScriptPlayer counts.
  std::uint64_t _lastInputFrame = 0;
  std::optional<ScriptStep> _stroke;
  std::uint64_t _strokeStart = 0;
};

}  // namespace Run
