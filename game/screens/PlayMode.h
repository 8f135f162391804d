#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace UiPanel {

class UiMazeAlert;

// What the play screens need of the mode being played (LevelManager::modeType): its stored
// level number, its catalogue's level count, and its controller's loads. The screens serve both
// modes through this one switch.
class PlayMode {
 public:
  [[nodiscard]] static bool IsMaze();
  // The stored number of the level being played in the current mode (LevelRiru or LevelMaze).
  [[nodiscard]] static int StoredLevel();
  // Stores the number; storing a Kavelo level may open maze levels.
  static void SetStoredLevel(int level);
  // The number of levels in the current mode's catalogue list.
  [[nodiscard]] static int LevelCount();
  // Asks the current mode's controller to load the stored level (a fresh copy of the same one
  // when `replay`, else the preloaded next one).
  static void LoadLevel(bool replay);
  // Tells the current mode's controller that the player has left the attempt on display: it
  // reports nothing more.
  static void LeaveAttempt();
  // Asks the current mode's controller to drop the level on display before the scene is left.
  static void ReleaseLevel();
  // Asks the current mode's controller to show the level stored now, from a fresh load.
  static void LoadLevelCustom();
  // Drops the level on display and goes back to the home scene through the loading screen.
  static void LeaveToHome();

  // In the maze, when maze level `level` is not open yet: shows `alert` (if set) and returns
  // true; the caller then stays where it is.
  static bool ShowMazeAlertIfClosed(int level, const engine::Ref<UiMazeAlert>& alert);
  // The same for the level after the stored one, which a skip would move on to: a skip and the
  // victory's Next stop at the same place.
  static bool ShowMazeAlertPastOpenLevels(const engine::Ref<UiMazeAlert>& alert);

  // Logs through the analytics wrapper, when it exists.
  static void LogEvent(const std::string& eventName, const std::string& child);
};

}  // namespace UiPanel
