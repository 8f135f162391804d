#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/core/BoardBounds.h"
#include "game/flow/Stroke.h"

namespace Controller {
class MazeLine;
}

namespace Controller::MazeMode {

// Marks the root of a maze level: the character, its partner and the obstacles under it play
// the level. A tutorial level shows its hint lines with their hands (hands[i] traces
// hintLineList[i]) from the start until the character is first pressed. The strokes are the
// authoring proof that the level can be won and lost; nothing reads them while playing.
class Level : public engine::ComponentOf<Level> {
 public:
  bool levelTut = false;
  std::vector<engine::Ref<MazeLine>> hintLineList;
  std::vector<engine::Ref<engine::Object>> hands;
  // Drags from the character, in order, that win the level; and drags that must lose it.
  std::vector<Stroke> solution;
  std::vector<Stroke> failure;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;

  // Hides the hint lines and stops their hands, for good.
  void HideAllHand();
  // What the camera must show: the whole maze, walls and all.
  [[nodiscard]] Core::BoardBounds Board() const { return Core::BoardBounds::Of(GetObject()); }
  // None: the maze's own walls close it.
  [[nodiscard]] static Core::BoardBounds Field() { return {}; }
};

}  // namespace Controller::MazeMode
