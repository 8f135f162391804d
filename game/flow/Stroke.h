#pragma once

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/math/Vec2.h"

namespace Controller {

// One pointer stroke in world units, as a player would draw it: pressed at the first point,
// one point per frame, released after the last. Levels of both modes carry the strokes that win
// them (and, where useful, strokes that must lose) so that every shipped level is proven
// playable.
struct Stroke {
  std::vector<engine::Vec2> points;
  // Frames to wait after the previous stroke's release before pressing; 0 takes the replayer's
  // usual short pause. A maze stroke waits for the walk before it to end.
  int wait = 0;

  void Reflect(engine::FieldVisitor& v) {
    v.Field("points", points);
    v.Field("wait", wait, engine::Range::UpTo(100000));
  }
};

}  // namespace Controller
