/*
 * Checks the saved game values: their defaults, the exact keys and types they are stored under,
 * and the rules that tie the level, maze and skin values together. The accessors are static and
 * work on the store of the engine that is alive, so a test creates a Fixture first even where it
 * does not mention it again. A new Fixture stands for a fresh install. One table drives the same
 * read, write and read again sequence over the stored values, and the later tests cover the rules
 * that go beyond plain storage.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/data/GameData.h"
#include "game/data/StringHelper.h"
#include "game/screens/UiGame.h"

namespace Data {
namespace {

// Set as the engine's package identifier by Fixture and expected again as the last part of every
// composite key.
constexpr const char* PACKAGE = "org.test.kavelo";

// These overloads turn each stored type into text, so that one table can hold expected values of
// all three types.
std::string Text(bool value) {
  return value ? "true" : "false";
}
std::string Text(int value) {
  return std::to_string(value);
}
std::string Text(const std::string& value) {
  return value;
}

enum class Type { Bool, Int, String };

struct Fixture {
  engine::Engine engine;
  // The identifier has to be in place before the first access, because it is part of the key that
  // GameData builds.
  Fixture() { engine.Identity().SetPackageIdentifier(PACKAGE); }
  // Rebuilds the key independently of GameData, for the default child: MUSIC becomes
  // MUSIC_none_org.test.kavelo.
  [[nodiscard]] static std::string Composite(const std::string& logicalKey) {
    return logicalKey + "_none_" + PACKAGE;
  }
  [[nodiscard]] bool Stored(const std::string& logicalKey) {
    return engine.Store().HasKey(Composite(logicalKey));
  }
  // The value stored under the logical key, as text, when the store holds it as `type`. A read
  // of another type than the stored one gives the reader's default, so two reads with different
  // defaults agree only when the type is right.
  [[nodiscard]] std::string StoredAs(Type type, const std::string& logicalKey) {
    const engine::KeyValueStore& store = engine.Store();
    const std::string key = Composite(logicalKey);
    switch (type) {
      case Type::Bool:
        // If the key holds an int, the two reads return their defaults, false and true, and the
        // mismatch exposes the wrong type.
        if (store.GetBool(key, false) == store.GetBool(key, true)) return Text(store.GetBool(key));
        return "(not a stored bool)";
      case Type::Int:
        if (store.GetInt(key, 0) == store.GetInt(key, 1)) return Text(store.GetInt(key));
        return "(not a stored int)";
      case Type::String:
        if (store.GetString(key, "a") == store.GetString(key, "b")) return store.GetString(key);
        return "(not a stored string)";
    }
    // Reached only if type holds none of the three enumerators; it gives the function a result on
    // every path.
    return "(unknown type)";
  }
};

// Every stored value: read on a fresh install, then written, which must land under the
// composite key "<logical>_none_<package>" as a value of the key's type.
struct KeyCase {
  const char* accessor;
  // The key before the child and package are appended; it can differ from the accessor's name, as
  // LEVELLOVE does for LevelRiru.
  std::string logicalKey;
  Type type;
  // The text that read must return while the store holds nothing for this key.
  std::string fresh;
  std::function<std::string()> read;
  // Must leave a value whose text differs from fresh, or the test could not tell a stored value
  // from the default.
  std::function<void()> write;
};

const std::vector<KeyCase>& KeyCases() {
  // The table is built once and its functions capture nothing, so each call works on whichever
  // engine is alive at that moment.
  static const std::vector<KeyCase> cases = {
      {"Music", "MUSIC", Type::Bool, "true", [] { return Text(GameData::Music()); },
       [] { GameData::SetMusic(false); }},
      {"Sound", "SOUND", Type::Bool, "true", [] { return Text(GameData::Sound()); },
       [] { GameData::SetSound(false); }},
      {"Vibration", "VIBRATION", Type::Bool, "true", [] { return Text(GameData::Vibration()); },
       [] { GameData::SetVibration(false); }},
      {"LevelRiru", "LEVELLOVE", Type::Int, "1", [] { return Text(GameData::LevelRiru()); },
       [] { GameData::SetLevelRiru(7); }},
      {"LevelMaze", "LEVELMAZE", Type::Int, "1", [] { return Text(GameData::LevelMaze()); },
       [] { GameData::SetLevelMaze(3); }},
      {"LevelMazeCount", "LEVELMAZECOUNT", Type::Int, "0",
       [] { return Text(GameData::LevelMazeCount()); },
       [] {
         // This row uses no setter for the count: the getter itself stores it when it rises. Level
         // 15 opens six maze levels, so the read after it moves the stored count from 0 to 6.
         GameData::SetLevelRiru(15);
         (void)GameData::LevelMazeCount();
       }},
      {"CurrentSkin", "CURRENTSKIN", Type::Int, "0", [] { return Text(GameData::CurrentSkin()); },
       [] { GameData::SetCurrentSkin(4); }},
      {"CurrentSkinReward", "CURRENTSKINREWARD", Type::Int, "0",
       [] { return Text(GameData::CurrentSkinReward()); },
       [] { GameData::SetCurrentSkinReward(2); }},
      {"Version", "VERSION", Type::String, "none", [] { return Text(GameData::Version()); },
       [] { GameData::SetVersion("123"); }},
      {"FirstPlay", "FIRSTPLAY", Type::Bool, "true", [] { return Text(GameData::FirstPlay()); },
       [] { GameData::SetFirstPlay(false); }},
      {"NewInstall", "NEWINSTALL", Type::Bool, "false", [] { return Text(GameData::NewInstall()); },
       [] { GameData::SetNewInstall(true); }},
      {"OpenApp", "OPENAPP", Type::Bool, "false", [] { return Text(GameData::OpenApp()); },
       [] { GameData::SetOpenApp(true); }},
      {"LoadLevel", "LoadLevel", Type::Bool, "false", [] { return Text(GameData::LoadLevel()); },
       [] { GameData::SetLoadLevel(true); }},
      {"MazeModeUnlock", "MAZEMODEUNLOCK", Type::Bool, "false",
       [] { return Text(GameData::MazeModeUnlock()); }, [] { GameData::SetMazeModeUnlock(true); }},
      {"GetUnlockSkin(3)", "UNLOCKSKIN_3", Type::Bool, "false",
       [] { return Text(GameData::GetUnlockSkin(3)); }, [] { GameData::SetUnlockSkill(3); }},
      {"GetSkinIgnored(3)", "SKILLPROGRESS_3_IGNORED", Type::Bool, "false",
       [] { return Text(GameData::GetSkinIgnored(3)); }, [] { GameData::SetSkinIgnored(3); }},
      {"VIDEOSKINCOUNT of skin 3", "VIDEOSKINCOUNT_3", Type::Int, "0",
       [] {
         // The skin values without an accessor of their own go through SkinKey, which joins the
         // name and the skin number into VIDEOSKINCOUNT_3.
         return Text(GameData::GetDataInt(GameData::SkinKey(StringHelper::VIDEOSKINCOUNT, 3)));
       },
       [] { GameData::SetDataInt(GameData::SkinKey(StringHelper::VIDEOSKINCOUNT, 3), 2); }},
      {"SKILLPROGRESS of skin 3", "SKILLPROGRESS_3", Type::Int, "0",
       [] { return Text(GameData::GetDataInt(GameData::SkinKey(StringHelper::SKILLPROGRESS, 3))); },
       [] { GameData::SetDataInt(GameData::SkinKey(StringHelper::SKILLPROGRESS, 3), 20); }},
      // Written by the HUD's hide button, which stores the opposite of what the HUD reads: only
      // a HUD that reads false on a fresh install makes the press store true.
      {"the HUD's HideUi", "HideUi", Type::Bool, "false",
       [] { return Text(GameData::GetDataBool("HideUi")); },
       [] {
         // The button handler is called directly on a HUD created in the fixture's engine, so no
         // frame has to run.
         engine::Engine::Current()
             .CreateObject("hud")
             ->AddComponent<UiPanel::UiGame>()
             ->OnHideUiButton();
       }},
  };
  return cases;
}

TEST(GameData, FreshInstallDefaultsAndTheCompositeKeyOfEveryValue) {
  for (const KeyCase& c : KeyCases()) {
    SCOPED_TRACE(c.accessor);
    // A new store for each row keeps one write from affecting the next; LevelMazeCount's row, for
    // example, also changes the level.
    Fixture f;
    EXPECT_EQ(c.read(), c.fresh);
    // This has to come between the read and the write: it shows that the default came from the
    // getter and was not saved by it.
    EXPECT_FALSE(f.Stored(c.logicalKey)) << "a getter must not write";
    c.write();
    EXPECT_TRUE(f.Stored(c.logicalKey));
    EXPECT_NE(c.read(), c.fresh) << "the getter reads what the setter wrote";
    EXPECT_EQ(f.StoredAs(c.type, c.logicalKey), c.read()) << "stored with the key's type";
  }
}

// The names are part of the saved keys, so changing one would leave values saved earlier under a
// key that is no longer read. The literals repeat the table on purpose, to make such a change fail
// here.
TEST(GameData, TheKeyNameTableHoldsItsOwnNames) {
  const std::pair<const char*, const char*> names[] = {
      {StringHelper::MUSIC, "MUSIC"},
      {StringHelper::SOUND, "SOUND"},
      {StringHelper::VIBRATION, "VIBRATION"},
      {StringHelper::LEVELLOVE, "LEVELLOVE"},
      {StringHelper::LEVELMAZE, "LEVELMAZE"},
      {StringHelper::LEVELMAZECOUNT, "LEVELMAZECOUNT"},
      {StringHelper::UNLOCKSKIN, "UNLOCKSKIN"},
      {StringHelper::CURRENTSKIN, "CURRENTSKIN"},
      {StringHelper::CURRENTSKINREWARD, "CURRENTSKINREWARD"},
      {StringHelper::VIDEOSKINCOUNT, "VIDEOSKINCOUNT"},
      {StringHelper::SKILLPROGRESS, "SKILLPROGRESS"},
      {StringHelper::VERSION, "VERSION"},
      {StringHelper::FIRSTPLAY, "FIRSTPLAY"},
      {StringHelper::NEWINSTALL, "NEWINSTALL"},
      {StringHelper::OPENAPP, "OPENAPP"},
      {StringHelper::MAZEMODEUNLOCK, "MAZEMODEUNLOCK"},
  };
  // EXPECT_STREQ compares the characters; comparing the two pointers would say nothing about the
  // text.
  for (const auto& [value, name] : names) EXPECT_STREQ(value, name);
}

TEST(GameData, AChildIsPartOfTheKey) {
  Fixture f;
  // The child takes the place of none in the key, so SCORE with child alt is stored as
  // SCORE_alt_org.test.kavelo.
  GameData::SetDataInt("SCORE", 5, "alt");
  GameData::SetDataFloat("SPEED", 1.5f, "alt");
  GameData::SetDataBool("SEEN", true, "alt");
  GameData::SetDataString("NAME", "kavelo", "alt");
  EXPECT_EQ(GameData::GetDataInt("SCORE", 0, "alt"), 5);
  EXPECT_EQ(GameData::GetDataFloat("SPEED", 0, "alt"), 1.5f);
  EXPECT_TRUE(GameData::GetDataBool("SEEN", false, "alt"));
  // A default of -1 cannot be confused with the stored 5 or with 0, so it proves that the lookup
  // found nothing.
  EXPECT_EQ(GameData::GetDataInt("SCORE", -1), -1) << "the default child is another key";
  EXPECT_EQ(GameData::GetDataFloat("SPEED", -1), -1);
  EXPECT_FALSE(GameData::GetDataBool("SEEN"));
  EXPECT_TRUE(f.engine.Store().HasKey(std::string("NAME_alt_") + PACKAGE));
  EXPECT_TRUE(GameData::IsHashkeyData("SCORE", "alt"));
  EXPECT_FALSE(GameData::IsHashkey("SCORE"));
}

TEST(GameData, IsHashkeyTellsAWrittenDefaultFromAnAbsentKey) {
  Fixture f;
  EXPECT_FALSE(GameData::IsHashkey(StringHelper::MUSIC));
  // Storing true, which is also the default, leaves Music() unchanged, so only the presence of the
  // key can show that it was written.
  GameData::SetMusic(true);
  EXPECT_TRUE(GameData::IsHashkey(StringHelper::MUSIC));
  EXPECT_TRUE(GameData::IsHashkeyData(StringHelper::MUSIC, GameData::DEFAULT_CHILD));
}

TEST(GameData, StoringTheLevelsThatOpenMazeLevelsRaisesTheMazeMarker) {
  // The marker goes up at exactly 15, 20 and 25, not from 15 onwards: 16, 21, 26 and even 40 leave
  // a fresh store unmarked.
  const std::pair<int, bool> cases[] = {{14, false}, {15, true},  {16, false},
                                        {19, false}, {20, true},  {21, false},
                                        {25, true},  {26, false}, {40, false}};
  for (auto [level, marks] : cases) {
    SCOPED_TRACE(level);
    // The marker persists once set, so without a new store the row for 16 would still see the one
    // raised by 15.
    Fixture f;
    GameData::SetLevelRiru(level);
    EXPECT_EQ(GameData::LevelRiru(), level);
    EXPECT_EQ(GameData::MazeModeUnlock(), marks);
  }
}

TEST(GameData, StoringAnotherLevelLeavesASetMazeMarkerAlone) {
  Fixture f;
  GameData::SetLevelRiru(15);
  // Level 16 does not raise the marker, as the table above shows, so the marker seen below must be
  // the one left by 15.
  GameData::SetLevelRiru(16);
  EXPECT_TRUE(GameData::MazeModeUnlock());
}

TEST(GameData, MazeLevelCountFollowsTheTiersFromAnyStoredCount) {
  struct Case {
    int level;
    int stored;
    int expected;
  };
  // The tiers are 0 below level 15, 6 from 15, 12 from 20 and 20 from 25, and the result is the
  // larger of the tier and the stored count. Level 24 with 6 stored gives 12, while level 20 with
  // 15 stored keeps 15.
  const Case cases[] = {
      {1, 0, 0},   {14, 0, 0},   {14, 7, 7},  {15, 0, 6},   {19, 3, 6},   {15, 8, 8}, {20, 0, 12},
      {24, 6, 12}, {20, 15, 15}, {25, 0, 20}, {40, 12, 20}, {30, 25, 25}, {-3, 4, 4}, {100, 0, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " with " + std::to_string(c.stored));
    Fixture f;
    // Both values are written by key, which allows any pairing of level and count, including ones
    // that normal play would not reach.
    GameData::SetDataInt(StringHelper::LEVELLOVE, c.level);
    GameData::SetDataInt(StringHelper::LEVELMAZECOUNT, c.stored);
    EXPECT_EQ(GameData::LevelMazeCount(), c.expected);
    EXPECT_EQ(GameData::GetDataInt(StringHelper::LEVELMAZECOUNT), c.expected) << "it is stored";
  }
}

TEST(GameData, MazeLevelCountNeverGoesDownWhenTheLevelIsSetBack) {
  Fixture f;
  // The last step matters most: level 3 alone would give 0, but the 20 stored at level 25 must
  // survive.
  const std::pair<int, int> progress[] = {{14, 0}, {15, 6}, {20, 12}, {25, 20}, {40, 20}, {3, 20}};
  for (auto [level, count] : progress) {
    GameData::SetLevelRiru(level);
    EXPECT_EQ(GameData::LevelMazeCount(), count) << "at level " << level;
  }
}

TEST(GameData, SkinOwnershipAndRewardDefaults) {
  struct Case {
    int skin;
    bool owned;
    bool ignored;
  };
  // Skin 0 starts owned, and skins 0 and 1 start with their reward dealt with. The index -1 must
  // read as neither, so the defaults do not simply cover everything below 2.
  const Case cases[] = {{0, true, true}, {1, false, true}, {2, false, false}, {-1, false, false}};
  // One fixture serves all rows, since the loop only reads.
  Fixture f;
  for (const Case& c : cases) {
    EXPECT_EQ(GameData::GetUnlockSkin(c.skin), c.owned) << "skin " << c.skin;
    EXPECT_EQ(GameData::GetSkinIgnored(c.skin), c.ignored) << "skin " << c.skin;
  }
}

TEST(GameData, GrantingOneSkinTouchesNoOther) {
  Fixture f;
  GameData::SetSkinIgnored(5);
  EXPECT_FALSE(GameData::GetUnlockSkin(5)) << "a dealt-with reward is not ownership";
  GameData::SetUnlockSkill(5);
  // The expected values combine the defaults with the grant: skin 0 is owned from the start, skins
  // 0 and 1 start ignored, and skin 5 was added to both sets above.
  for (int skin = 0; skin < 12; ++skin) {
    EXPECT_EQ(GameData::GetUnlockSkin(skin), skin == 0 || skin == 5) << "skin " << skin;
    EXPECT_EQ(GameData::GetSkinIgnored(skin), skin <= 1 || skin == 5) << "skin " << skin;
  }
}

TEST(GameData, OnlyTheMusicSetterRaisesMusicChangedAfterStoring) {
  Fixture f;
  std::vector<bool> seen;
  // The handler reads the setting back, so the recorded values show that the new value was already
  // stored when the event was raised.
  auto token = GameData::OnMusicChanged.Add([&seen] { seen.push_back(GameData::Music()); });
  GameData::SetMusic(false);
  GameData::SetSound(false);
  GameData::SetVibration(false);
  // Writing the same key through the generic setter raises nothing. It also makes the next
  // SetMusic(true) a write without a change, which must still raise the event.
  GameData::SetDataBool(StringHelper::MUSIC, true);
  GameData::SetMusic(true);
  // The event is static and outlives this test, while the handler refers to the local vector; left
  // registered, it would write to a dead object on the next SetMusic.
  GameData::OnMusicChanged.Remove(token);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

}  // namespace
}  // namespace Data
