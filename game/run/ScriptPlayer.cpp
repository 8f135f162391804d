#include "game/run/ScriptPlayer.h"

#include "engine/render/Camera.h"

namespace Run {

ScriptPlayer::ScriptPlayer(engine::Engine& engine, Script script, TapHandler tap)
    : _engine(engine), _script(std::move(script)), _tap(std::move(tap)) {
  _sceneToken =
      _engine.onSceneActivated.Add([this](const std::string& scene) { Note(true, scene); });
}

ScriptPlayer::~ScriptPlayer() {
  _engine.onSceneActivated.Remove(_sceneToken);
}

void ScriptPlayer::NoteEvent(const std::string& name) {
  Note(false, name);
}

void ScriptPlayer::Note(bool isScene, const std::string& name) {
  // Inside a frame this is that frame; between frames (a tap) the one just ended. Either way
  // the game can first see new input on the frame after.
  std::uint64_t frame = _engine.GetTime().FrameCount();
  _noted.push_back({++_sequence, frame, isScene, name});
}

void ScriptPlayer::ResolveAnchor() {
  const ScriptStep& step = Current();
  if (step.anchor == ScriptStep::Anchor::PreviousStep) {
    _startFrame = _lastInputFrame + 1 + static_cast<std::uint64_t>(step.frame);
    _anchored = true;
    return;
  }
  bool wantScene = step.anchor == ScriptStep::Anchor::Scene;
  for (const Noted& noted : _noted) {
    if (noted.sequence <= _watchFrom || noted.isScene != wantScene) continue;
    bool matches =
        wantScene ? noted.name == step.anchorName : noted.name.rfind(step.anchorName, 0) == 0;
    if (!matches) continue;
    // Input can first reach the game on the frame after the one in which the anchor happened.
    _startFrame =
        std::max(noted.frame + 1, _lastInputFrame + 1) + static_cast<std::uint64_t>(step.frame);
    _anchored = true;
    return;
  }
}

void ScriptPlayer::BeforeFrame() {
  std::uint64_t frame = _engine.GetTime().FrameCount() + 1;
  if (Finished()) return;
  if (!_anchored) ResolveAnchor();
  if (!_anchored || frame < _startFrame) return;
  Perform(frame);
}

void ScriptPlayer::Perform(std::uint64_t frame) {
  const ScriptStep& step = Current();
  // Anchors of the next step count from this step's first action, so an event that the action
  // itself causes can anchor it.
  if (_pointIndex == 0) _stepBeganAt = _sequence;
  switch (step.kind) {
    case ScriptStep::Kind::Stroke:
      PerformStroke(frame);
      return;
    case ScriptStep::Kind::Tap: {
      std::string reason;
      if (!_tap || !_tap(step.target, reason)) {
        _errors.push_back("step " + std::to_string(_index) + " (frame " + std::to_string(frame) +
                          "): cannot tap '" + step.target + "': " + reason);
      }
      FinishStep(frame);
      return;
    }
    case ScriptStep::Kind::App:
      _engine.QueueAppState(step.appState);
      FinishStep(frame);
      return;
  }
}

void ScriptPlayer::PerformStroke(std::uint64_t frame) {
  const ScriptStep& step = Current();
  if (step.points.empty()) {
    // Scripts never hold one (their parser refuses it), but steps built in code may: nothing
    // to press, the step just takes its frame.
    FinishStep(frame);
    return;
  }
  engine::Camera* camera = engine::Camera::Main(_engine);
  if (!camera) {
    _errors.push_back("step " + std::to_string(_index) + ": no camera to aim the stroke with");
    FinishStep(frame);
    return;
  }
  engine::Input& input = _engine.GetInput();
  if (_pointIndex < step.points.size()) {
    engine::Vec2 world = step.points[_pointIndex];
    input.QueueWorldPointer(
        _pointIndex == 0 ? engine::Input::PointerEvent::Down : engine::Input::PointerEvent::Move,
        world, camera->WorldToScreen(world));
    ++_pointIndex;
    return;
  }
  engine::Vec2 last = step.points.back();
  input.QueueWorldPointer(engine::Input::PointerEvent::Up, last, camera->WorldToScreen(last));
  FinishStep(frame);
}

void ScriptPlayer::FinishStep(std::uint64_t frame) {
  _lastInputFrame = frame;
  _watchFrom = _stepBeganAt;
  _pointIndex = 0;
  _anchored = false;
  ++_index;
}

void ScriptPlayer::ReportUnfinished() {
  if (Finished()) return;
  const ScriptStep& step = Current();
  std::string anchor =
      step.anchor == ScriptStep::Anchor::Scene ? "scene:" + step.anchorName : step.anchorName;
  if (!_anchored) {
    _errors.push_back("step " + std::to_string(_index) + " (" + step.Describe() +
                      "): its anchor '" + anchor + "' never came");
  } else {
    _errors.push_back("step " + std::to_string(_index) + " (" + step.Describe() +
                      "): the run ended before it was played");
  }
}

}  // namespace Run
