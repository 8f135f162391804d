#pragma once

#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/data/NotificationContent.h"

namespace Data {

// A time of day of a reminder and the texts to pick one from.
struct NotificationInfo {
  int hour = 0;
  int minute = 0;
  std::vector<NotificationContent> contents;

  void Reflect(engine::FieldVisitor& v) {
    v.Field("hour", hour, {0, 23});
    v.Field("minute", minute, {0, 59});
    v.Field("contents", contents);
  }
};

}  // namespace Data
