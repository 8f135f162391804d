#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {
class UiTween;
}

namespace Item::Obstacle {

// A rock that slides away once, along its authored position tween, when the maze character
// pushes it. It stops where it meets a wall on `wallMask` rather than slide into it.
class Rock : public engine::ComponentOf<Rock> {
 public:
  // How finely the slide is searched for the first wall, in world units.
  static constexpr float REACH_STEP = 0.02f;
  // How far a rock's sides may press into a wall: the width of a wall it slides along.
  static constexpr float WALL_SLACK = 0.02f;

  engine::Ref<engine::UiTween> tween;
  bool moved = false;
  // The walls that stop a slide; 0: none does.
  int wallMask = 0;

  void Reflect(engine::FieldVisitor& v) override;
  void Move();

 private:
  // The farthest local position on the way from `from` to `to` at which the rock's box meets
  // no wall.
  [[nodiscard]] engine::Vec2 Reach(engine::Vec2 from, engine::Vec2 to) const;
};

}  // namespace Item::Obstacle
