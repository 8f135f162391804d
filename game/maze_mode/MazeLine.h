#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "game/core/LineBase.h"

namespace Controller {

namespace MazeMode {
class CharacterScanner;
}

// The path the player drags out of the maze character. A point is kept only when the straight
// step to it crosses no wall or rock, it keeps `r` from walls and `r2` from rocks, and the
// pointer's own line from the last point was clear of walls in the frame before.
class MazeLine : public engine::ComponentOf<MazeLine, Core::LineBase> {
 public:
  int wallMask = 0;
  int rockMask = 0;
  // The character that owns the line; set by it right after it creates the line.
  engine::Ref<MazeMode::CharacterScanner> c;
  float r = 0;
  float r2 = 0;
  bool lineHitWall = false;

  void Reflect(engine::FieldVisitor& v) override;
  void OnUpdate() override;

  void SetPosition(engine::Vec2 position);
  using LineBase::SetPosition;

 private:
  [[nodiscard]] bool CanAppend(engine::Vec2 position) const;
  [[nodiscard]] bool HitWall(engine::Vec2 position) const;
  [[nodiscard]] bool HitRock(engine::Vec2 position) const;
};

}  // namespace Controller
