#pragma once

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace Controller::KaveloMode {

// The points of one hint as authored; kept with the level, not read while playing.
struct HintInfo {
  std::vector<engine::Ref<engine::Object>> tList;

  void Reflect(engine::FieldVisitor& v) { v.Field("tList", tList); }
};

}  // namespace Controller::KaveloMode
