/*
 * Starts the analytics service through an asynchronous dependency check and builds the names of
 * the game's events. OnStart asks for the check and OnDependencyCheck switches collection on once
 * the answer is good. Logging is static and looks the service up at each call, so it does not
 * depend on a live component or on the check.
 */
#include "game/services/HandleAnalytics.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/util/Log.h"
#include "game/core/GameUtils.h"
#include "game/data/GameData.h"
#include "game/flow/LevelManager.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/core/Platform.h"

namespace PluginManager {

namespace {

// Null without a platform or an analytics service, so callers test the result. The pointer carries
// no ownership.
platform::AnalyticsService* Service(const engine::Engine& engine) {
  platform::Platform* p = platform::Platform::Of(engine);
  return p ? p->Analytics().get() : nullptr;
}

std::string Upper(std::string text) {
  // Taking unsigned char matters: toupper is undefined for negative values other than EOF, which a
  // plain char may hold.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

void HandleAnalytics::OnCreate() {
  Core::GameUtils::RegisterSurvivor(_instance, *this);
}

void HandleAnalytics::OnStart() {
  platform::AnalyticsService* service = Service(GetEngine());
  // Only the instance held in _instance goes on, so a duplicate never asks for a second check.
  if (!service || _instance.Get() != this) return;
  // The answer may come after this component is gone; the reference is tested before the call.
  engine::Ref<HandleAnalytics> self(this);
  service->CheckAndFixDependenciesAsync([self](platform::DependencyStatus status) {
    if (self) self->OnDependencyCheck(status);
  });
}

void HandleAnalytics::OnDependencyCheck(platform::DependencyStatus status) {
  // Stored before the early returns, so dependencyStatus holds the answer even when it is a bad
  // one.
  dependencyStatus = status;
  engine::Log::Info("analytics: dependencies ", platform::DependencyStatusName(status));
  platform::AnalyticsService* service = Service(GetEngine());
  if (!service) return;
  if (status != platform::DependencyStatus::Available) {
    engine::Log::Warning("analytics: could not resolve all dependencies: ",
                         platform::DependencyStatusName(status));
    return;
  }
  service->SetAnalyticsCollectionEnabled(true);
  service->SetUserProperty(platform::AnalyticsService::USER_PROPERTY_SIGN_UP_METHOD,
                           SIGN_UP_METHOD);
}

void HandleAnalytics::OnAppQuit() {
  platform::AnalyticsService* service = Service(GetEngine());
  if (service && service->HasDefaultApp()) service->ReleaseDefaultApp();
}

void HandleAnalytics::LogEventWithString(const std::string& eventName, const std::string& child) {
  if (!engine::Engine::HasCurrent()) return;
  platform::AnalyticsService* service = Service(engine::Engine::Current());
  if (!service) return;
  // Needs a live LevelManager, which supplies the mode part of the name.
  Controller::ModeType mode = Controller::LevelManager::Instance()->modeType;
  service->LogEvent(
      EventName(eventName, mode, Data::GameData::NewInstall(), Data::GameData::Version(), child));
}

std::string HandleAnalytics::EventName(const std::string& eventName, Controller::ModeType mode,
                                       bool newInstall, const std::string& version,
                                       const std::string& child) {
  // The parts are joined in a fixed order: LEVEL_WIN, the upper-cased mode name, then the version
  // and the child if they apply. An empty child adds no trailing underscore.
  std::string name = eventName + "_" + Upper(Controller::ModeName(mode));
  if (newInstall) name += "_" + version;
  if (!child.empty()) name += "_" + child;
  return name;
}

std::string HandleAnalytics::LevelNumber(int level) {
  char text[16];
  // The width is a minimum, not a limit. The longest 32-bit int takes 11 characters and a
  // terminator, which fits the 16 bytes.
  std::snprintf(text, sizeof text, "%04d", level);
  return text;
}

}  // namespace PluginManager
