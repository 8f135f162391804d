#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/math/Vec2.h"

namespace Run {

// One timed action of a script: a pointer stroke in world units, a tap on a named UI button,
// or an app-state change. It starts `frame` frames after its anchor: the end of the previous
// step, the next activation of a scene ("scene:NAME"), or the next analytics event whose name
// starts with a prefix.
struct ScriptStep {
  enum class Kind { Stroke, Tap, App };
  // A tap target that is no button's name: one of the buttons a player could press at that
  // moment, chosen by the run's seed.
  static constexpr const char* ANY_BUTTON = "*";
  enum class Anchor { PreviousStep, Scene, Event };

  Kind kind = Kind::Stroke;
  std::vector<engine::Vec2> points;
  std::string target;
  engine::Engine::AppState appState = engine::Engine::AppState::Foreground;
  int frame = 0;
  Anchor anchor = Anchor::PreviousStep;
  std::string anchorName;

  [[nodiscard]] std::string Describe() const;
};

// A replayable script: {"steps": [{"stroke": [[x,y],...]}, {"tap": "nextButton",
// "after": "scene:game_fix", "frame": 30}, {"app": "background"}]}.
struct Script {
  std::vector<ScriptStep> steps;

  // Validates the whole document; an error names the source, the JSON path and the reason.
  static std::optional<Script> Parse(const std::string& text, const std::string& source,
                                     std::string& error);
  static std::optional<Script> Load(const std::string& path, std::string& error);
  // The document Parse reads back to these steps; points keep every bit of their floats.
  [[nodiscard]] std::string ToText() const;
};

}  // namespace Run
