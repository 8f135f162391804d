/*
 * Turns named settings and progress values into typed reads and writes of the current engine's
 * store. An accessor hands its key to a typed getter or setter, which completes it through
 * CompositeKey and goes straight to the store. Kavelo progress drives the maze in two ways:
 * SetLevelRiru raises a marker while storing a tier's level, whereas the number of opened maze
 * levels is worked out from the tier table when LevelMazeCount is read.
 */
#include "game/data/GameData.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Engine.h"
#include "game/data/StringHelper.h"

namespace Data {

namespace {

// The playable maze levels opened by reaching a Kavelo level, highest tier first. Storing
// exactly one of these levels also raises the maze marker.
struct MazeTier {
  int fromLevel;
  // A total, not an addition: reaching level 20 gives 12 maze levels in all, not 6 + 12.
  int mazeLevels;
};
// LevelMazeCount stops at the first tier reached, so in rising order level 25 would match the tier
// of 15 and open 6 levels instead of 20.
constexpr MazeTier MAZE_TIERS[] = {{25, 20}, {20, 12}, {15, 6}};

}  // namespace

engine::KeyValueStore& GameData::Store() {
  return engine::Engine::Current().Store();
}

// With the identifier "a.b", "LoadLevel" and "none" give "LoadLevel_none_a.b"; the 2 reserved
// characters are the underscores. Values already stored are found only under this exact form, so
// changing it would make them read as absent.
std::string GameData::CompositeKey(std::string_view key, std::string_view child) {
  const std::string& identifier = engine::Engine::Current().Identity().PackageIdentifier();
  std::string composite;
  composite.reserve(key.size() + child.size() + identifier.size() + 2);
  composite.append(key).append("_").append(child).append("_").append(identifier);
  return composite;
}

std::string GameData::SkinKey(std::string_view tableKey, int skin) {
  return std::string(tableKey) + "_" + std::to_string(skin);
}

void GameData::SetDataInt(std::string_view key, int value, std::string_view child) {
  Store().SetInt(CompositeKey(key, child), value);
}

int GameData::GetDataInt(std::string_view key, int defaultValue, std::string_view child) {
  return Store().GetInt(CompositeKey(key, child), defaultValue);
}

void GameData::SetDataFloat(std::string_view key, float value, std::string_view child) {
  Store().SetFloat(CompositeKey(key, child), value);
}

float GameData::GetDataFloat(std::string_view key, float defaultValue, std::string_view child) {
  return Store().GetFloat(CompositeKey(key, child), defaultValue);
}

void GameData::SetDataBool(std::string_view key, bool value, std::string_view child) {
  Store().SetBool(CompositeKey(key, child), value);
}

bool GameData::GetDataBool(std::string_view key, bool defaultValue, std::string_view child) {
  return Store().GetBool(CompositeKey(key, child), defaultValue);
}

void GameData::SetDataString(std::string_view key, const std::string& value,
                             std::string_view child) {
  Store().SetString(CompositeKey(key, child), value);
}

std::string GameData::GetDataString(std::string_view key, const std::string& defaultValue,
                                    std::string_view child) {
  return Store().GetString(CompositeKey(key, child), defaultValue);
}

// Takes no child, so a value written here is found by GetDataDouble only with the child left at
// its default.
void GameData::SetDataDouble(std::string_view key, double value) {
  Store().SetDouble(CompositeKey(key, DEFAULT_CHILD), value);
}

double GameData::GetDataDouble(std::string_view key, float defaultValue, std::string_view child) {
  return Store().GetDouble(CompositeKey(key, child), defaultValue);
}

bool GameData::IsHashkey(std::string_view key) {
  return IsHashkeyData(key, DEFAULT_CHILD);
}

bool GameData::IsHashkeyData(std::string_view key, std::string_view child) {
  return Store().HasKey(CompositeKey(key, child));
}

// Before the first stamp this reads "none", the default of GetDataString, which differs from a
// dotless version number and so makes RootManager write the stamp.
std::string GameData::Version() {
  return GetDataString(StringHelper::VERSION);
}

void GameData::SetVersion(const std::string& value) {
  SetDataString(StringHelper::VERSION, value);
}

bool GameData::OpenApp() {
  return GetDataBool(StringHelper::OPENAPP);
}

void GameData::SetOpenApp(bool value) {
  SetDataBool(StringHelper::OPENAPP, value);
}

bool GameData::LoadLevel() {
  return GetDataBool(LOAD_LEVEL_KEY);
}

void GameData::SetLoadLevel(bool value) {
  SetDataBool(LOAD_LEVEL_KEY, value);
}

// An absent key means the game has never run, hence the default of true; RootManager stores false
// along with the first version stamp.
bool GameData::FirstPlay() {
  return GetDataBool(StringHelper::FIRSTPLAY, true);
}

void GameData::SetFirstPlay(bool value) {
  SetDataBool(StringHelper::FIRSTPLAY, value);
}

bool GameData::NewInstall() {
  return GetDataBool(StringHelper::NEWINSTALL);
}

void GameData::SetNewInstall(bool value) {
  SetDataBool(StringHelper::NEWINSTALL, value);
}

int GameData::CurrentSkin() {
  return GetDataInt(StringHelper::CURRENTSKIN);
}

void GameData::SetCurrentSkin(int value) {
  SetDataInt(StringHelper::CURRENTSKIN, value);
}

int GameData::CurrentSkinReward() {
  return GetDataInt(StringHelper::CURRENTSKINREWARD);
}

void GameData::SetCurrentSkinReward(int value) {
  SetDataInt(StringHelper::CURRENTSKINREWARD, value);
}

int GameData::LevelRiru() {
  return GetDataInt(StringHelper::LEVELLOVE, 1);
}

// The marker is raised on an exact match only and never lowered here: storing 15 raises it, while
// storing 16 or going back to 3 leaves it as it was.
void GameData::SetLevelRiru(int value) {
  bool opensMazeLevels = std::any_of(std::begin(MAZE_TIERS), std::end(MAZE_TIERS),
                                     [value](const MazeTier& t) { return t.fromLevel == value; });
  // The level and its maze marker are one piece of progress: never keep one without the other.
  Transaction([&] {
    SetDataInt(StringHelper::LEVELLOVE, value);
    if (opensMazeLevels) SetMazeModeUnlock(true);
  });
}

bool GameData::MazeModeUnlock() {
  return GetDataBool(StringHelper::MAZEMODEUNLOCK);
}

void GameData::SetMazeModeUnlock(bool value) {
  SetDataBool(StringHelper::MAZEMODEUNLOCK, value);
}

int GameData::LevelMaze() {
  return GetDataInt(StringHelper::LEVELMAZE, 1);
}

void GameData::SetLevelMaze(int value) {
  SetDataInt(StringHelper::LEVELMAZE, value);
}

int GameData::LevelMazeCountData() {
  return GetDataInt(StringHelper::LEVELMAZECOUNT);
}

void GameData::SetLevelMazeCountData(int value) {
  SetDataInt(StringHelper::LEVELMAZECOUNT, value);
}

// Compares by threshold, so a tier counts even if its exact level was never stored. At level 22
// with 6 opened, the tier of 25 is skipped and the tier of 20 raises the stored count to 12; with
// 20 already opened nothing is written.
int GameData::LevelMazeCount() {
  int level = LevelRiru();
  int opened = LevelMazeCountData();
  for (const MazeTier& tier : MAZE_TIERS) {
    if (level < tier.fromLevel) continue;
    if (opened < tier.mazeLevels) SetLevelMazeCountData(tier.mazeLevels);
    // Lower tiers open fewer levels, so the highest one reached settles the count.
    break;
  }
  return LevelMazeCountData();
}

// Searches for the smallest level, 15, rather than relying on the table's order.
int GameData::FirstMazeTierLevel() {
  return std::min_element(
             std::begin(MAZE_TIERS), std::end(MAZE_TIERS),
             [](const MazeTier& a, const MazeTier& b) { return a.fromLevel < b.fromLevel; })
      ->fromLevel;
}

// Reading through LevelMazeCount first brings the count up to the tier reached. At level 15, a
// count of 10 raises 6 to 10, and a count of 4 changes nothing.
void GameData::OpenMazeLevels(int count) {
  if (LevelMazeCount() < count) SetLevelMazeCountData(count);
}

bool GameData::Music() {
  return GetDataBool(StringHelper::MUSIC, true);
}

void GameData::SetMusic(bool value) {
  SetDataBool(StringHelper::MUSIC, value);
  // Raised even when the value is unchanged; a listener that calls Music() reads the new one.
  OnMusicChanged.Raise();
}

bool GameData::Sound() {
  return GetDataBool(StringHelper::SOUND, true);
}

void GameData::SetSound(bool value) {
  SetDataBool(StringHelper::SOUND, value);
  // Moves on every call, also when the same value is stored again, which costs a reader no more
  // than one needless read.
  ++_soundWrites;
}

bool GameData::Vibration() {
  return GetDataBool(StringHelper::VIBRATION, true);
}

void GameData::SetVibration(bool value) {
  SetDataBool(StringHelper::VIBRATION, value);
}

// Skin 0 is owned through the default alone, so it needs no stored key and stays owned after the
// store is emptied.
bool GameData::GetUnlockSkin(int id) {
  return GetDataBool(SkinKey(StringHelper::UNLOCKSKIN, id), id == 0);
}

void GameData::SetUnlockSkill(int id) {
  SetDataBool(SkinKey(StringHelper::UNLOCKSKIN, id), true);
}

// The suffix keeps this flag apart from a value stored under the plain skin key: for skin 3 the
// logical key ends in "_3_IGNORED", before the child and identifier are added.
bool GameData::GetSkinIgnored(int skin) {
  return GetDataBool(SkinKey(StringHelper::SKILLPROGRESS, skin) + IGNORED_SUFFIX,
                     skin == 0 || skin == 1);
}

void GameData::SetSkinIgnored(int skin) {
  SetDataBool(SkinKey(StringHelper::SKILLPROGRESS, skin) + IGNORED_SUFFIX, true);
}

}  // namespace Data
