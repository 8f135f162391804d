#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/run/Script.h"

namespace Run {

// Replays a script into a running engine. Call BeforeFrame() before every engine frame: it
// queues that frame's pointer events or performs its tap. Feed it the analytics event names
// with NoteEvent(); it watches scene activations itself.
class ScriptPlayer {
 public:
  // Clicks the named button the way a player would; false (with a reason) when the button is
  // absent, hidden or disabled.
  using TapHandler = std::function<bool(const std::string& name, std::string& reason)>;

  ScriptPlayer(engine::Engine& engine, Script script, TapHandler tap);
  ~ScriptPlayer();
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  void NoteEvent(const std::string& name);
  void BeforeFrame();

  [[nodiscard]] bool Finished() const { return _index >= _script.steps.size(); }
  // The frame on which the last step's last input happened (0 for an empty script).
  [[nodiscard]] std::uint64_t LastInputFrame() const { return _lastInputFrame; }
  // Problems met while playing: failed taps, and (after ReportUnfinished) anchors that never
  // came. Any of them makes the run fail.
  [[nodiscard]] const std::vector<std::string>& Errors() const { return _errors; }
  void ReportUnfinished();

 private:
  struct Noted {
    std::uint64_t sequence;
    std::uint64_t frame;
    bool isScene;
    std::string name;
  };
  [[nodiscard]] const ScriptStep& Current() const { return _script.steps[_index]; }
  void ResolveAnchor();
  void Perform(std::uint64_t frame);
  void PerformStroke(std::uint64_t frame);
  void FinishStep(std::uint64_t frame);
  void Note(bool isScene, const std::string& name);

  engine::Engine& _engine;
  Script _script;
  TapHandler _tap;
  engine::EventList<const std::string&>::Token _sceneToken = 0;
  std::vector<Noted> _noted;
  std::uint64_t _sequence = 0;
  std::uint64_t _watchFrom = 0;
  std::uint64_t _stepBeganAt = 0;
  std::size_t _index = 0;
  bool _anchored = false;
  std::uint64_t _startFrame = 1;
  std::size_t _pointIndex = 0;
  std::uint64_t _lastInputFrame = 0;
  std::vector<std::string> _errors;
};

}  // namespace Run
