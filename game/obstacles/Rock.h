#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class UiTween;
}

namespace Item::Obstacle {

// A rock that slides away once, along its authored position tween, when the maze character
// pushes it.
class Rock : public engine::ComponentOf<Rock> {
 public:
  engine::Ref<engine::UiTween> tween;
  bool moved = false;

  void Reflect(engine::FieldVisitor& v) override;
  void Move();
};

}  // namespace Item::Obstacle
