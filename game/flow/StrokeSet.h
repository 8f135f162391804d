#pragma once

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/flow/Stroke.h"

namespace Controller {

// The strokes of one attempt at a level, drawn in order: a level may carry several attempts
// that must each lose, so that every hazard it shows is seen to bite.
struct StrokeSet {
  std::vector<Stroke> strokes;

  void Reflect(engine::FieldVisitor& v) { v.Field("strokes", strokes); }
};

}  // namespace Controller
