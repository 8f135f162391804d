#pragma once

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/data/NotificationInfo.h"

namespace Data {

// The reminders of one day, counted from today (0).
struct Notification {
  int day = 0;
  std::vector<NotificationInfo> info;

  void Reflect(engine::FieldVisitor& v) {
    v.Field("day", day, engine::Range::UpTo(365));
    v.Field("info", info);
  }
};

}  // namespace Data
