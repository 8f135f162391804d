#include "game/run/ScriptRecorder.h"

#include <algorithm>
#include <utility>

#include "engine/render/Camera.h"

namespace Run {

ScriptRecorder::ScriptRecorder(engine::Engine& engine) : _engine(engine) {
  _appToken = _engine.onAppStateChanged.Add([this](engine::Engine::AppState state) {
    ScriptStep step;
    step.kind = ScriptStep::Kind::App;
    step.appState = state;
    std::uint64_t frame = _engine.GetTime().FrameCount();
    Append(std::move(step), frame, frame);
  });
}

ScriptRecorder::~ScriptRecorder() {
  _engine.onAppStateChanged.Remove(_appToken);
}

void ScriptRecorder::Tap(const std::string& name, std::uint64_t frame) {
  ScriptStep step;
  step.kind = ScriptStep::Kind::Tap;
  step.target = name;
  Append(std::move(step), frame, frame);
}

// A replayed step starts `frame` frames after the frame following the previous step's end; two
// inputs in one frame (which only a window can make) keep their order a frame apart.
void ScriptRecorder::Append(ScriptStep step, std::uint64_t startFrame, std::uint64_t endFrame) {
  std::uint64_t earliest = _lastInputFrame + 1;
  step.frame = static_cast<int>(std::max(startFrame, earliest) - earliest);
  _script.steps.push_back(std::move(step));
  _lastInputFrame = std::max(endFrame, earliest);
}

void ScriptRecorder::AfterFrame() {
  RecordPointer(_engine.GetTime().FrameCount());
}

// A replayed stroke presses on its first point, moves to one point per frame and releases in
// the frame after its last: so a stroke holds the pointer's place in every frame from the press
// up to the one before the release.
void ScriptRecorder::RecordPointer(std::uint64_t frame) {
  const engine::Input& input = _engine.GetInput();
  engine::Camera* camera = engine::Camera::Main(_engine);
  if (input.PointerPressedThisFrame() && camera) {
    _stroke = ScriptStep{};
    _stroke->kind = ScriptStep::Kind::Stroke;
    _strokeStart = frame;
  }
  if (!_stroke) return;
  if (input.PointerReleasedThisFrame()) {
    Append(std::move(*_stroke), _strokeStart, frame);
    _stroke.reset();
    return;
  }
  if (camera) _stroke->points.push_back(camera->PointerWorldPosition(input));
}

Script ScriptRecorder::Finish() {
  if (_stroke && !_stroke->points.empty()) {
    Append(std::move(*_stroke), _strokeStart, _engine.GetTime().FrameCount());
  }
  _stroke.reset();
  return std::exchange(_script, {});
}

}  // namespace Run
