#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"

namespace Data {

// One text a reminder may show.
struct NotificationContent {
  std::string title;
  std::string body;

  void Reflect(engine::FieldVisitor& v) {
    v.Field("title", title);
    v.Field("body", body);
  }
};

}  // namespace Data
