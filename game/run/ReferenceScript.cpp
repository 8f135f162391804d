#include "game/run/ReferenceScript.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/kavelo_mode/GameController.h"
#include "game/services/HandleAnalytics.h"

namespace Run {

namespace {

constexpr int FRAMES_BEFORE_FIRST_STROKE = 30;
constexpr int FRAMES_BETWEEN_STROKES = 6;

// Both modes' controllers log LEVEL_PLAY and show the level this many frames later; a first
// stroke's own wait counts from the moment the level is shown.
int LevelShownFrames() {
  using Controller::KaveloMode::GameController;
  return static_cast<int>(
      std::lround(GameController::LOAD_DELAY / engine::Time::HEADLESS_DELTA_TIME));
}

}  // namespace

ReferenceScript::Timing ReferenceScript::Proven() {
  return {PluginManager::HandleAnalytics::LEVEL_PLAY, FRAMES_BEFORE_FIRST_STROKE,
          FRAMES_BETWEEN_STROKES};
}

Script ReferenceScript::For(const std::vector<Controller::Stroke>& strokes) {
  return For(strokes, Proven());
}

Script ReferenceScript::For(const std::vector<Controller::Stroke>& strokes, const Timing& timing) {
  Script script;
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    ScriptStep step;
    step.kind = ScriptStep::Kind::Stroke;
    step.points = strokes[i].points;
    int wait = strokes[i].wait;
    if (i == 0) {
      step.anchor = ScriptStep::Anchor::Event;
      step.anchorName = timing.after;
      step.frame = wait > 0 ? LevelShownFrames() + wait : timing.firstFrame;
    } else {
      step.frame = wait > 0 ? wait : timing.between;
    }
    script.steps.push_back(std::move(step));
  }
  return script;
}

}  // namespace Run
