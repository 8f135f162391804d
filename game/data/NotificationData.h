#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "game/data/Notification.h"

namespace Data {

// The reminder schedule, content/notifications.json:
//   {"notifications": [{"day": 1, "info": [{"hour": 19, "minute": 30,
//                        "contents": [{"title": "...", "body": "..."}]}]}]}
// Days are scheduled in list order, and so are the times of each day.
struct NotificationData {
  static constexpr const char* FILE_NAME = "notifications.json";

  std::vector<Notification> notifications;

  void Reflect(engine::FieldVisitor& v) { v.Field("notifications", notifications); }

  // The shipped schedule.
  [[nodiscard]] static std::filesystem::path DefaultFile();
  // Every field given, days at least 0, hours 0-23, minutes 0-59, at least one text per time.
  // On a refused document returns nothing and names the source, the JSON path and the reason.
  static std::optional<NotificationData> FromJson(const nlohmann::json& document,
                                                  const std::string& source, std::string& error);
  static std::optional<NotificationData> Load(const std::filesystem::path& file,
                                              std::string& error);
};

}  // namespace Data
