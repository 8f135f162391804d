#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"
#include "game/core/LineBase.h"

namespace Controller {

// A path of the path mode: the drawn path a character will walk, the red line past a wall, or
// a prepared hint line with a hand that traces it. The drawer judges walls and targets, so a
// point is refused only when it lies too close to the last one.
class Line : public engine::ComponentOf<Line, Core::LineBase> {
 public:
  void Reflect(engine::FieldVisitor& v) override { ReflectShared(v); }

  void SetPosition(engine::Vec2 position);
  using LineBase::SetPosition;
};

}  // namespace Controller
