#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/BoardBounds.h"
#include "game/flow/Stroke.h"

namespace Controller::MazeMode {

// Marks the root of a maze level. It has no behaviour: the character, its partner and the
// obstacles under it play the level. The strokes are the authoring proof that the level can be
// won and lost; nothing reads them while playing.
class Level : public engine::ComponentOf<Level> {
 public:
  // Drags from the character, in order, that win the level; and drags that must lose it.
  std::vector<Stroke> solution;
  std::vector<Stroke> failure;

  void Reflect(engine::FieldVisitor& v) override {
    v.Field("solution", solution);
    v.Field("failure", failure);
  }

  // What the camera must show: the whole maze, walls and all.
  [[nodiscard]] Core::BoardBounds Board() const { return Core::BoardBounds::Of(GetObject()); }
  // None: the maze's own walls close it.
  [[nodiscard]] static Core::BoardBounds Field() { return {}; }
};

}  // namespace Controller::MazeMode
