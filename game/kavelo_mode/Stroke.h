#pragma once

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/math/Vec2.h"

namespace Controller::KaveloMode {

// One pointer stroke in world units, as a player would draw it: pressed at the first point,
// one point per frame, released after the last. Levels carry the strokes that win them (and,
// where useful, strokes that must lose) so that every shipped level is proven playable.
struct Stroke {
  std::vector<engine::Vec2> points;

  void Reflect(engine::FieldVisitor& v) { v.Field("points", points); }
};

}  // namespace Controller::KaveloMode
