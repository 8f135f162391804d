#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/EventList.h"
#include "engine/storage/KeyValueStore.h"

namespace Data {

// Everything the game keeps between runs, read and written straight through the engine's
// persistent store: no cache, so a read always sees the last write from anywhere in the game.
//
// Every value lives under "<key>_<child>_<package identifier>"; the game itself always uses the
// child "none". Each setter commits before it returns (a value survives the app being killed
// right after), so set values on user actions and level transitions only, never per frame.
// Getters never write, except LevelMazeCount, which raises its stored ratchet. An absent key
// reads as the default given by the reader. Main thread only; precondition: an engine is current
// (its store and its package identifier are used).
class GameData {
 public:
  static constexpr const char* DEFAULT_CHILD = "none";

  // Raised by SetMusic, after the new value has been stored.
  static inline engine::EventList<> OnMusicChanged;

  static void SetDataInt(std::string_view key, int value, std::string_view child = DEFAULT_CHILD);
  [[nodiscard]] static int GetDataInt(std::string_view key, int defaultValue = 0,
                                      std::string_view child = DEFAULT_CHILD);
  static void SetDataFloat(std::string_view key, float value,
                           std::string_view child = DEFAULT_CHILD);
  [[nodiscard]] static float GetDataFloat(std::string_view key, float defaultValue = 0,
                                          std::string_view child = DEFAULT_CHILD);
  static void SetDataBool(std::string_view key, bool value, std::string_view child = DEFAULT_CHILD);
  [[nodiscard]] static bool GetDataBool(std::string_view key, bool defaultValue = false,
                                        std::string_view child = DEFAULT_CHILD);
  static void SetDataString(std::string_view key, const std::string& value,
                            std::string_view child = DEFAULT_CHILD);

  // True when a value of any type is stored under the key with the default child.
  [[nodiscard]] static bool IsHashkey(std::string_view key);
  [[nodiscard]] static bool IsHashkeyData(std::string_view key, std::string_view child);

  // The logical key of a value kept once per skin: "<tableKey>_<skin>".
  [[nodiscard]] static std::string SkinKey(std::string_view tableKey, int skin);

  // Runs `writes` (setters of this class) so that they are committed together or not at all,
  // for state that spans several keys. Returns whether everything was committed.
  template <class F>
  static bool Transaction(F&& writes) {
    return Store().Transaction(std::forward<F>(writes));
  }

  [[nodiscard]] static std::string Version();
  static void SetVersion(const std::string& value);
  [[nodiscard]] static bool OpenApp();
  static void SetOpenApp(bool value);
  [[nodiscard]] static bool LoadLevel();
  static void SetLoadLevel(bool value);
  [[nodiscard]] static bool FirstPlay();
  static void SetFirstPlay(bool value);
  [[nodiscard]] static bool NewInstall();
  static void SetNewInstall(bool value);

  [[nodiscard]] static int CurrentSkin();
  static void SetCurrentSkin(int value);
  [[nodiscard]] static int CurrentSkinReward();
  static void SetCurrentSkinReward(int value);

  // Number of the Kavelo level to play next, from 1. Storing 15, 20 or 25 (the levels that open
  // maze levels) also raises MazeModeUnlock.
  [[nodiscard]] static int LevelRiru();
  static void SetLevelRiru(int value);
  [[nodiscard]] static bool MazeModeUnlock();
  static void SetMazeModeUnlock(bool value);
  [[nodiscard]] static int LevelMaze();
  static void SetLevelMaze(int value);
  // How many maze levels may be played: 0, 6, 12 or 20 as LevelRiru reaches 15, 20 and 25.
  // Never goes down, even when LevelRiru is set back.
  [[nodiscard]] static int LevelMazeCount();
  // The Kavelo level whose reaching opens the first maze levels.
  [[nodiscard]] static int FirstMazeTierLevel();
  // Opens at least `count` maze levels, for a start in the maze asked for on the command line.
  static void OpenMazeLevels(int count);

  [[nodiscard]] static bool Music();
  static void SetMusic(bool value);
  [[nodiscard]] static bool Sound();
  static void SetSound(bool value);
  // How many times SetSound has run: code on the frame path keeps the value it read and reads
  // the store again only when this has moved.
  [[nodiscard]] static std::uint64_t SoundWrites() { return _soundWrites; }
  [[nodiscard]] static bool Vibration();
  static void SetVibration(bool value);

  // Skin 0 is owned from the start. Ownership can only be granted, never taken back.
  [[nodiscard]] static bool GetUnlockSkin(int id);
  static void SetUnlockSkill(int id);
  // Whether the skin's victory reward has been dealt with; skins 0 and 1 are from the start.
  [[nodiscard]] static bool GetSkinIgnored(int skin);
  static void SetSkinIgnored(int skin);

 private:
  static constexpr const char* LOAD_LEVEL_KEY = "LoadLevel";
  static constexpr const char* IGNORED_SUFFIX = "_IGNORED";
  static inline std::uint64_t _soundWrites = 0;

  [[nodiscard]] static std::string GetDataString(std::string_view key,
                                                 const std::string& defaultValue = DEFAULT_CHILD,
                                                 std::string_view child = DEFAULT_CHILD);
  static void SetDataDouble(std::string_view key, double value);
  [[nodiscard]] static double GetDataDouble(std::string_view key, float defaultValue = 0,
                                            std::string_view child = DEFAULT_CHILD);

  [[nodiscard]] static int LevelMazeCountData();
  static void SetLevelMazeCountData(int value);

  [[nodiscard]] static std::string CompositeKey(std::string_view key, std::string_view child);
  [[nodiscard]] static engine::KeyValueStore& Store();
};

}  // namespace Data
