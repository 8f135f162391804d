#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/core/StartupSettings.h"

namespace PluginManager {

// The start-up object of the first scene; one per process, kept across scene changes.
// At creation (before anything else of the first scene reads the stored flags) it stamps the
// app version into the store and works out FirstPlay and NewInstall. Before the first frame it
// applies the development switches: the log switch and the delete-all-data switch.
class RootManager : public engine::ComponentOf<RootManager> {
 public:
  static constexpr const char* TYPE_NAME = "RootManager";
  static constexpr const char* DEFAULT_VERSION = "1.0.0";

  // The one live instance, or null before the first scene is built.
  static RootManager* Instance() { return _instance.Get(); }

  // Switches the whole log off for the run.
  bool disableLog = false;
  // Deletes every stored key before the first frame (including the version stamp just written),
  // so that the next launch is a first launch again.
  bool deleteData = false;
  // The app's version without its dots ("1.2.3" -> "123"), set at creation.
  std::string version = DEFAULT_VERSION;
  // A requested rewarded video counts as watched at once.
  bool isTestAD = false;
  // A test notification is sent 5 s after start.
  bool testNotification = false;
  // The in-game HUD offers hiding itself, and its replay button opens the level select.
  bool marketing = false;

  // Takes the switches from the settings file; call before the first frame.
  void Apply(const Core::StartupSettings& settings);

  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnStart() override;

 private:
  static inline engine::Ref<RootManager> _instance;

  [[nodiscard]] std::string DotlessVersion() const;
  void StampVersion();
};

}  // namespace PluginManager
