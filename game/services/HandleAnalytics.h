#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/ModeType.h"
#include "platform/analytics/DependencyStatus.h"

namespace PluginManager {

// The analytics wrapper: lives for the whole run, starts the analytics service and logs the
// game's named events. An event's name is
//   eventName + "_" + MODE [+ "_" + version while NewInstall] [+ "_" + child]
// e.g. LEVEL_WIN_KAVELO_0012, or LEVEL_WIN_KAVELO_123_0012 on the first installed version.
class HandleAnalytics : public engine::ComponentOf<HandleAnalytics> {
 public:
  static constexpr const char* LEVEL_PLAY = "LEVEL_PLAY";
  static constexpr const char* LEVEL_WIN = "LEVEL_WIN";
  static constexpr const char* LEVEL_FAIL = "LEVEL_FAIL";
  static constexpr const char* LEVEL_REPLAY = "LEVEL_REPLAY";
  static constexpr const char* LEVEL_HINT = "LEVEL_HINT";
  static constexpr const char* VIDEO_REWARD = "VIDEO_REWARD";
  static constexpr const char* SIGN_UP_METHOD = "Google";

  // The one live instance, or null.
  static HandleAnalytics* Instance() { return _instance.Get(); }

  // The service's start-up check, once it has answered.
  platform::DependencyStatus dependencyStatus = platform::DependencyStatus::UnavailableOther;

  // Logs one event without parameters, named after the current mode (the level catalogue's)
  // and the stored install state; handed to the service whatever its check found.
  static void LogEventWithString(const std::string& eventName, const std::string& child);
  [[nodiscard]] static std::string EventName(const std::string& eventName,
                                             Controller::ModeType mode, bool newInstall,
                                             const std::string& version, const std::string& child);
  // A level number with at least four digits: 7 -> "0007", 12345 -> "12345".
  [[nodiscard]] static std::string LevelNumber(int level);

  void OnCreate() override;
  void OnStart() override;
  void OnAppQuit() override;

 private:
  static inline engine::Ref<HandleAnalytics> _instance;

  void OnDependencyCheck(platform::DependencyStatus status);
};

}  // namespace PluginManager
