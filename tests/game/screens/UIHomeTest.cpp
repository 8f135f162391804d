/*
 * Drives the home screen by taps and simulated time and checks where each press leads. Every test
 * builds a fixture, stores progress or a skin in GameData where it needs one, and only then calls
 * Open, so that the screen starts from the stored values. After a tap the tests look at once at
 * what is hidden or shown, then let time run and compare the last activated scene with the
 * expected one.
 */
#include <gtest/gtest.h>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/ui/Label.h"
#include "game/data/SkinData.h"
#include "game/screens/UiMazeAlert.h"
#include "game/screens/WornSkinFigure.h"
#include "tests/game/screens/UIHomeFixture.h"

namespace UiPanel::Testing {
namespace {

using Data::GameData;

// Null counts as not shown, so a missing object fails the checks that expect it visible but passes
// those that expect it hidden. An object under an inactive parent is not shown either.
bool Shown(const engine::Object* object) {
  return object && object->ActiveInHierarchy();
}

TEST(UIHome, MazeUnlockRule) {
  struct Case {
    const char* what;
    int levelRiru;
    int levelMaze;
    bool mazeScene;
    // True when the tap enters the maze, false when the alert comes up instead. The stored maze
    // level is the next one to play: 7 at path level 17 means six are finished, and as the first
    // tier has six, none is left to open.
    bool opensMaze;
  } cases[] = {
      {"fresh install: no maze level open", 1, 1, true, false},
      {"level 15 opens the first six", 15, 1, true, true},
      {"six maze levels finished at level 17", 17, 7, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UIHomeFixture home(nullptr, c.mazeScene);
    GameData::SetLevelRiru(c.levelRiru);
    GameData::SetLevelMaze(c.levelMaze);
    // Read before Open, so the locked rows prove that neither opening the screen nor the tap
    // changes the marker.
    bool markerBefore = GameData::MazeModeUnlock();
    home.Open();
    ASSERT_TRUE(home.Tap("mazeButton"));
    EXPECT_EQ(Shown(&home.Home().mazeAlert->GetObject()), !c.opensMaze);
    EXPECT_EQ(Shown(home.Home().anim.Get()), !c.opensMaze) << "hidden as a switch begins";
    // Long enough for a scene switch to finish; in the locked rows the same wait shows that none
    // comes late.
    home.RunSeconds(1.5f);
    if (c.opensMaze) {
      EXPECT_EQ(home.activated.back(), UIHomeFixture::MAZE_SCENE);
      EXPECT_EQ(home.Mode(), Controller::ModeType::Labyro);
      EXPECT_FALSE(GameData::MazeModeUnlock()) << "the marker goes at the next visit";
    } else {
      EXPECT_EQ(home.activated.back(), UIHomeFixture::HOME_SCENE) << "no scene switch";
      EXPECT_EQ(home.Mode(), Controller::ModeType::Kavelo);
      EXPECT_EQ(GameData::MazeModeUnlock(), markerBefore) << "nothing stored";
    }
  }
}

// Storing level 15 is enough to raise the marker for the first visit. Entering the maze clears it,
// so the second Open on the same fixture finds it gone.
TEST(UIHome, MarkerFollowsTheStoredFlagAtEachVisit) {
  UIHomeFixture home;
  GameData::SetLevelRiru(15);
  home.Open();
  EXPECT_TRUE(Shown(home.Home().mazeWarning.Get()));
  ASSERT_TRUE(home.Tap("mazeButton"));
  home.RunSeconds(1.5f);
  home.Open();
  EXPECT_FALSE(Shown(home.Home().mazeWarning.Get()));
}

// The text depends on whether the next maze level is among the open ones: at path level 20 twelve
// are open, so 7 is announced as next, while 13 at level 21 lies past the twelve and counts as all
// won.
TEST(UIHome, TheMazeButtonTellsHowManyMazeLevelsAreOpenAndWhichIsNext) {
  struct Case {
    const char* what;
    int levelRiru;
    int levelMaze;
    const char* shown;
  } cases[] = {
      {"fresh install", 1, 1, "Reach level 15 to open the maze"},
      {"the first tier open", 15, 4, "LEVEL 4 NEXT · 6 OF 20 OPEN"},
      {"the second tier, its first level next", 20, 7, "LEVEL 7 NEXT · 12 OF 20 OPEN"},
      {"every open level won", 21, 13, "ALL 12 OPEN LEVELS WON"},
      {"the whole maze won", 30, 21, "ALL 20 OPEN LEVELS WON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UIHomeFixture home;
    Controller::LevelManager::Instance()->levelMazeList.assign(20, "levels/maze/level.json");
    GameData::SetLevelRiru(c.levelRiru);
    GameData::SetLevelMaze(c.levelMaze);
    home.Open();
    ASSERT_TRUE(home.Home().mazeProgress);
    EXPECT_EQ(home.Home().mazeProgress->Text(), c.shown);
    EXPECT_TRUE(Shown(&home.Home().mazeProgress->GetObject()));
  }
}

TEST(UIHome, PlayAndTheAlertLeadToThePathMode) {
  for (const char* route : {"play", "alert"}) {
    SCOPED_TRACE(route);
    UIHomeFixture home;
    home.Open();
    // Starts from the other mode, so that finding Kavelo below proves the tap set it.
    Controller::LevelManager::Instance()->modeType = Controller::ModeType::Labyro;
    // Compared as a string, because comparing the two char pointers would compare addresses.
    if (std::string(route) == "play") {
      ASSERT_TRUE(home.Tap("playButton"));
      EXPECT_FALSE(Shown(home.Home().anim.Get())) << "hidden as the switch begins";
    } else {
      ASSERT_TRUE(home.Tap("mazeButton"));
      ASSERT_TRUE(home.Tap("unlockButton"));
    }
    EXPECT_EQ(home.Mode(), Controller::ModeType::Kavelo);
    home.RunSeconds(1.5f);
    EXPECT_EQ(home.activated.back(), UIHomeFixture::GAME_SCENE);
  }
}

TEST(UIHome, PopupsHideTheFiguresUntilTheyClose) {
  struct Case {
    const char* open;
    const char* close;
  } cases[] = {{"settingButton", "closeButton"}, {"skinButton", "backButton"}};
  UIHomeFixture home;
  home.Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.open);
    ASSERT_TRUE(home.Tap(c.open));
    EXPECT_FALSE(Shown(home.Home().anim.Get()));
    // The press is aimed at a button that the popup covers, so the home scene must stay the last
    // one activated.
    home.PointerTap("playButton");
    EXPECT_EQ(home.activated.back(), UIHomeFixture::HOME_SCENE) << "the popup takes the press";
    ASSERT_TRUE(home.Tap(c.close));
    EXPECT_TRUE(Shown(home.Home().anim.Get()));
  }
  // The alert must close without leading anywhere, hence the wait before the scene is checked
  // again.
  ASSERT_TRUE(home.Tap("mazeButton"));
  ASSERT_TRUE(home.Tap("closeButton"));
  EXPECT_FALSE(Shown(&home.Home().mazeAlert->GetObject()));
  home.RunSeconds(1.5f);
  EXPECT_EQ(home.activated.back(), UIHomeFixture::HOME_SCENE);
}

TEST(UIHome, TheFiguresWearTheWornSkinOrTheDefaultOne) {
  const Data::SkinData& skins = Data::SkinData::Shared();
  struct Case {
    int worn;
    int shown;
  };
  // The catalogue has twelve skins, 0 to 11. So 3 is worn as stored, while 12, the first past the
  // end, and -3 and 400 fall back to skin 0.
  for (Case c : {Case{3, 3}, Case{12, 0}, Case{-3, 0}, Case{400, 0}}) {
    SCOPED_TRACE(c.worn);
    UIHomeFixture home;
    GameData::SetCurrentSkin(c.worn);
    home.Open();
    const Data::SkinInfo& skin = skins.skinInfos[static_cast<std::size_t>(c.shown)];
    std::vector<Item::WornSkinFigure*> figures =
        home.engine.FindComponents<Item::WornSkinFigure>(true);
    ASSERT_EQ(figures.size(), 2u);
    for (const Item::WornSkinFigure* figure : figures) {
      ASSERT_TRUE(figure->anim);
      EXPECT_TRUE(figure->GetObject().ActiveInHierarchy()) << "shown with the home screen";
      EXPECT_EQ(figure->anim->skeletonDataName,
                figure->partner ? skin.girlDataAsset : skin.boyDataAsset);
    }
  }
}

}  // namespace
}  // namespace UiPanel::Testing
