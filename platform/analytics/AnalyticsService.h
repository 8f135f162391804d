#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsParameter.h"
#include "platform/analytics/DependencyStatus.h"

namespace platform {

// The analytics service the game reports its play to. Every call is made on the main thread.
class AnalyticsService {
 public:
  // The predefined user property telling how the player signed up.
  static constexpr const char* USER_PROPERTY_SIGN_UP_METHOD = "sign_up_method";

  virtual ~AnalyticsService() = default;

  // Checks, and fixes where it can, what the service depends on. `done` receives the outcome on
  // the main thread, in a later frame, never inside this call.
  virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
  virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
  // Events are accepted whatever the dependency check found.
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name,
                        const std::vector<AnalyticsParameter>& parameters) = 0;
  // The service's default app object, made on first use and released at quit.
  [[nodiscard]] virtual bool HasDefaultApp() const = 0;
  virtual void ReleaseDefaultApp() = 0;
};

}  // namespace platform
