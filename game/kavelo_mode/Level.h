#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "game/core/BoardBounds.h"
#include "game/flow/Stroke.h"
#include "game/flow/StrokeSet.h"
#include "game/kavelo_mode/HintInfo.h"

namespace Controller {
class Line;
}

namespace Controller::KaveloMode {

class Character;

// The root of a path level: knows its characters, starts them together once each has a path,
// declares the win when all have arrived, and shows its hint lines and tutorial hands.
class Level : public engine::ComponentOf<Level> {
 public:
  // The field the path levels are drawn on, centred on the origin: walls that run to its edges
  // close it, and the game scene closes it all round.
  static constexpr engine::Vec2 FIELD_HALF_SIZE{5.6f, 10.5f};

  bool execute = false;
  std::vector<engine::Ref<Character>> cList;
  bool levelTut = false;
  std::vector<engine::Ref<Line>> hintLineList;
  std::vector<engine::Ref<engine::Object>> hands;
  int siblingIndex = 0;
  std::vector<HintInfo> hintList;
  engine::Ref<engine::Object> hintLineTemplate;
  // Strokes that win the level, and sets of strokes that must lose it (authoring proof).
  std::vector<Stroke> solution;
  std::vector<Stroke> failure;
  std::vector<StrokeSet> failures;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;

  // A character chosen uniformly at random; null for a level without characters.
  [[nodiscard]] Character* RandomCharacter() const;
  void CheckDrawer();
  void ShowHint(bool show);
  void HideAllHand();
  void ShowTut();
  // What the camera must show: the level's characters, partners and obstacles (fences at both
  // ends of their move), the walls beside them, and where each character will stand on arriving.
  [[nodiscard]] Core::BoardBounds Board() const;
  // What the camera keeps to where it can: the field.
  [[nodiscard]] static Core::BoardBounds Field();
};

}  // namespace Controller::KaveloMode
