#include "game/core/RootManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/util/Log.h"
#include "game/core/GameUtils.h"
#include "game/data/GameData.h"

namespace PluginManager {

using Data::GameData;

void RootManager::Apply(const Core::StartupSettings& settings) {
  disableLog = settings.disableLog;
  deleteData = settings.deleteData;
  isTestAD = settings.isTestAD;
  testNotification = settings.testNotification;
  marketing = settings.marketing;
}

void RootManager::Reflect(engine::FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("disableLog", disableLog);
  v.Field("deleteData", deleteData);
  v.Field("isTestAD", isTestAD);
  v.Field("testNotification", testNotification);
  v.Field("marketing", marketing);
}

std::string RootManager::DotlessVersion() const {
  std::string dotless = GetEngine().Identity().Version();
  std::erase(dotless, '.');
  return dotless;
}

void RootManager::StampVersion() {
  if (GameData::Version() == version) return;
  // The stamp and the first-run flags are one decision: a launch killed half-way must not leave
  // the new version stored with stale flags, which no later launch would correct.
  GameData::Transaction([this] {
    bool firstPlay = GameData::FirstPlay();
    GameData::SetVersion(version);
    GameData::SetNewInstall(firstPlay);
    if (firstPlay) GameData::SetFirstPlay(false);
  });
}

void RootManager::OnCreate() {
  Core::GameUtils::RegisterSurvivor(_instance, *this);
  // Every copy, also one being removed, takes the version and stamps it.
  version = DotlessVersion();
  StampVersion();
}

void RootManager::OnStart() {
  version = DotlessVersion();
  engine::Log::SetEnabled(!disableLog);
  if (deleteData) GetEngine().Store().DeleteAll();
}

}  // namespace PluginManager
