/*
 * Drives the in-game HUD through its buttons, in the path mode and the maze mode. A fixture is
 * built with the stored levels and the kind of video under test, a button is tapped, and the
 * events, stored values and current level are compared before and after the fade or the video. The
 * order matters in these checks: some effects belong to the press, others must wait until the
 * screen is covered or the reward has arrived. The marketing cases also cover level select and the
 * switch that hides the HUD.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Panel.h"
#include "engine/ui/TranslatedLabel.h"
#include "game/kavelo_mode/Line.h"
#include "game/screens/UiLevel.h"
#include "tests/game/screens/ScreensFixture.h"

namespace UiPanel::Testing {
namespace {

using Controller::ModeType;
using Data::GameData;

// The rows sit on the limits of the fixture's catalogue of 30 path and 20 maze levels: 30 still
// has a label, while 31 and 21 are one past the end and have none. The hint is missing only on
// path level 1.
TEST(UiGame, LevelLabelAndHintFollowTheStoredLevel) {
  struct Case {
    ModeType mode;
    int level;
    bool labelShown;
    bool hintShown;
  };
  const Case cases[] = {
      {ModeType::Kavelo, 1, true, false}, {ModeType::Kavelo, 2, true, true},
      {ModeType::Kavelo, 30, true, true}, {ModeType::Kavelo, 31, false, true},
      {ModeType::Labyro, 1, true, true},  {ModeType::Labyro, 21, false, true},
  };
  for (const Case& c : cases) {
    // Only the counter of the mode under test is changed, the other stays at 1. Maze level 1
    // therefore runs with path level 1 stored too and still shows its hint, so the first-level
    // rule belongs to the path mode alone.
    ScreensOptions options{.mode = c.mode};
    (c.mode == ModeType::Kavelo ? options.levelRiru : options.levelMaze) = c.level;
    ScreensFixture f(options);
    std::string where = std::string(Controller::ModeName(c.mode)) + " " + std::to_string(c.level);
    EXPECT_EQ(f.hud->levelText->GetObject().ActiveSelf(), c.labelShown) << where;
    EXPECT_EQ(f.hud->hintButton->GetObject().ActiveSelf(), c.hintShown) << where;
    if (c.labelShown) {
      EXPECT_EQ(f.hud->levelText->Text(), "LEVEL " + std::to_string(c.level)) << where;
    }
  }
}

// Nothing is tapped here: the frames run by the fixture's constructor are enough to set the flag.
TEST(UiGame, StartingMarksTheAppOpenedOnce) {
  ScreensFixture f;
  EXPECT_TRUE(GameData::OpenApp()) << "later launches may show an app-open ad";
}

TEST(UiGame, SetReplayButtonSwitchesTheFourButtonsTogether) {
  // On the default level 1 the hint button is hidden, so a later level is used to have all four
  // buttons on show.
  ScreensFixture f({.levelRiru = 3});
  const engine::Ref<engine::Button>* buttons[] = {&f.hud->backButton, &f.hud->replayButton,
                                                  &f.hud->hintButton, &f.hud->nextButton};
  f.hud->SetReplayButton(false);
  for (auto* button : buttons)
    EXPECT_FALSE((*button)->IsClickable()) << (*button)->GetObject().Name();
  EXPECT_FALSE(ScreensFixture::Tap(f.hud->replayButton));
  f.hud->SetReplayButton(true);
  for (auto* button : buttons)
    EXPECT_TRUE((*button)->IsClickable()) << (*button)->GetObject().Name();
}

// From 12 a skip leads to 13 and leaves the maze marker unset; from 14 it leads to 15 and sets it.
// With no fill or no network, the level, the marker and the copy on display must stay as they
// were.
TEST(UiGame, SkipPaysWithAVideoAndMovesOnBehindTheFade) {
  struct Case {
    Video video;
    int level;
    bool skipped;
    bool mazeMarker;
  };
  const Case cases[] = {
      {Video::Watched, 12, true, false},
      {Video::Watched, 14, true, true},
      {Video::NoFill, 12, false, false},
      {Video::Offline, 12, false, false},
  };
  for (const Case& c : cases) {
    ScreensFixture f({.levelRiru = c.level, .video = c.video});
    std::string where =
        "level " + std::to_string(c.level) + " video " + std::to_string(static_cast<int>(c.video));
    std::string skipEvent =
        "VIDEO_REWARD_KAVELO_SKIP_LEVEL_" + PluginManager::HandleAnalytics::LevelNumber(c.level);
    ASSERT_TRUE(ScreensFixture::Tap(f.hud->nextButton)) << where;
    // Holds even when the reward comes at once: this skip logs later than the one on the fail
    // screen, which logs at the press.
    EXPECT_FALSE(f.Logged(skipEvent)) << where << ": logged behind the fade";
    f.RunVideoWait();
    f.RunSeconds(0.5f);
    EXPECT_EQ(f.Logged(skipEvent), c.skipped) << where;
    EXPECT_EQ(GameData::LevelRiru(), c.skipped ? c.level + 1 : c.level) << where;
    EXPECT_EQ(GameData::MazeModeUnlock(), c.mazeMarker) << where;
    // Comparing pointers proves that the very copy preloaded by the catalogue is now current, not
    // an equal one loaded again.
    EXPECT_EQ(f.controller->currentLevel.Get(), c.skipped ? f.preloadedLevel : f.shownLevel)
        << where << ": the preloaded level, without a load";
  }
}

// Guards against losing a paid skip if the app is killed right after the event. From path 25 and
// maze 3, a path skip must read 26 * 100 + 3 = 2603 and a maze skip 25 * 100 + 4 = 2504; logging
// first would give 2503 in both modes.
TEST(UiGame, TheSkipIsStoredBeforeItsEventIsLogged) {
  struct Case {
    ModeType mode;
    int storedAtEvent;  // path level * 100 + maze level
  };
  // Path level 25 has opened every maze level, so the maze skip is not stopped at its tier.
  for (Case c : {Case{ModeType::Kavelo, 2603}, Case{ModeType::Labyro, 2504}}) {
    ScreensFixture f({.mode = c.mode, .levelRiru = 25, .levelMaze = 3});
    auto probe = std::make_shared<StoredAtEachEvent>();
    // Swapped in after the fixture has started, so the probe holds no start-up events.
    platform::Platform::Of(f.engine)->SetAnalytics(probe);
    ASSERT_TRUE(ScreensFixture::Tap(f.hud->nextButton));
    f.RunVideoWait();
    f.RunSeconds(0.5f);
    std::vector<std::string> names = probe->EventNames();
    auto skip = std::find_if(names.begin(), names.end(), [](const std::string& name) {
      return name.find("SKIP_LEVEL_") != std::string::npos;
    });
    ASSERT_NE(skip, names.end()) << Controller::ModeName(c.mode);
    // The probe adds one stored value for each name it passes on, so the index of the skip event
    // also finds the value noted with it.
    EXPECT_EQ(probe->stored[static_cast<std::size_t>(skip - names.begin())], c.storedAtEvent)
        << *skip;
  }
}

// The replay flag read here is that of the path mode's controller, which exists in the maze
// fixture too; a maze replay must leave it alone.
TEST(UiGame, ReplayReloadsTheLevelAndNamesItInBothModes) {
  struct Case {
    ModeType mode;
    const char* event;
    bool cancelsTheAttempt;
    const char* reloaded;
  };
  const Case cases[] = {
      {ModeType::Kavelo, "LEVEL_REPLAY_KAVELO_0007", true, "LEVEL_PLAY_KAVELO_0007"},
      {ModeType::Labyro, "LEVEL_REPLAY_LABYRO_0003", false, "LEVEL_PLAY_LABYRO_0003"}};
  for (const Case& c : cases) {
    ScreensFixture f({.mode = c.mode, .levelRiru = 7, .levelMaze = 3});
    engine::Ref<engine::Object> shown(f.ShownLevelObject());
    ASSERT_TRUE(ScreensFixture::Tap(f.hud->replayButton));
    EXPECT_EQ(f.Events(), std::vector<std::string>{c.event}) << "logged at the press";
    EXPECT_EQ(f.controller->replay, c.cancelsTheAttempt) << c.event;
    f.RunSeconds(0.45f);
    EXPECT_TRUE(shown) << c.event << ": nothing happens before the fade covers the board";
    f.RunSeconds(0.15f);
    // The whole list is compared, so a second replay event or a double load would fail too.
    EXPECT_EQ(f.Events(), (std::vector<std::string>{c.event, c.reloaded}))
        << "the mode's controller loads the level again 0.5 s later";
    EXPECT_FALSE(shown) << c.event << ": the copy on display makes way for a fresh one";
  }
}

// The maze tap must be accepted yet log nothing, which is why the tap is asserted in both rows.
TEST(UiGame, HintIsLoggedAtThePressInThePathModeOnly) {
  struct Case {
    ModeType mode;
    std::vector<std::string> events;
  };
  const Case cases[] = {{ModeType::Kavelo, {"LEVEL_HINT_KAVELO_0004"}}, {ModeType::Labyro, {}}};
  for (const Case& c : cases) {
    ScreensFixture f({.mode = c.mode, .levelRiru = 4, .levelMaze = 2, .video = Video::NoFill});
    ASSERT_TRUE(ScreensFixture::Tap(f.hud->hintButton));
    EXPECT_EQ(f.Events(), c.events) << Controller::ModeName(c.mode);
  }
}

TEST(UiGame, HintIsShownOnlyAfterTheVideoRewardsIt) {
  struct Case {
    const char* what;
    bool rewarded;
  };
  for (Case c : {Case{"watched to the end", true}, Case{"closed early", false}}) {
    SCOPED_TRACE(c.what);
    // Test ads off; the mediation has a video ready and the test plays its events.
    ScreensFixture f({.levelRiru = 4, .video = Video::NoFill});
    // The fixture's levels are empty, so a hint line is made by hand. It starts inactive, so
    // finding it active later means the hint was shown.
    engine::Object* hint = f.engine.CreateObject("Hint line", &f.shownLevel->GetObject());
    hint->SetActive(false);
    f.shownLevel->hintLineList.emplace_back(hint->AddComponent<Controller::Line>());
    f.mediation->available = true;
    ASSERT_TRUE(ScreensFixture::Tap(f.hud->hintButton));
    EXPECT_EQ(f.mediation->shows, 1);
    EXPECT_EQ(f.Events(), std::vector<std::string>{"LEVEL_HINT_KAVELO_0004"})
        << "logged at the press, before the video ends";
    f.engine.RunFrames(30);
    EXPECT_FALSE(hint->ActiveSelf()) << "not while the video plays";
    // The close event is raised in both rows and the reward in one, so closing alone must not show
    // the hint.
    if (c.rewarded) f.mediation->onRewardedVideoAdRewarded.Raise({});
    f.mediation->onRewardedVideoAdClosed.Raise();
    f.engine.RunFrames(2);
    EXPECT_EQ(hint->ActiveSelf(), c.rewarded);
    std::vector<std::string> events = f.Events();
    // The events were not cleared after the press, so a count of 1 rules out a second log when the
    // reward arrives.
    EXPECT_EQ(std::count(events.begin(), events.end(), "LEVEL_HINT_KAVELO_0004"), 1);
  }
}

TEST(UiGame, BackReleasesTheLevelAndOpensHome) {
  ScreensFixture f({.levelRiru = 5});
  ASSERT_TRUE(ScreensFixture::Tap(f.hud->backButton));
  f.RunSeconds(1.5f);
  EXPECT_TRUE(f.homeOpened);
  EXPECT_EQ(GameData::LevelRiru(), 5);
}

TEST(UiGame, MarketingTurnsReplayIntoLevelSelectAndWiresHide) {
  // The level select object is created inactive, so finding it active after the tap shows that the
  // replay button opened it.
  ScreensFixture f({.levelRiru = 6, .marketing = true});
  engine::Object* select = f.engine.CreateObject("UiLevel");
  select->SetActive(false);
  f.hud->uiLevel = engine::Ref<UiLevel>(select->AddComponent<UiLevel>());
  ASSERT_TRUE(ScreensFixture::Tap(f.hud->replayButton));
  EXPECT_TRUE(select->ActiveSelf());
  EXPECT_TRUE(f.Events().empty()) << "no replay event";
  EXPECT_FALSE(f.controller->replay);

  // Each press flips the stored flag and the alpha follows it: hidden, shown, hidden again. The
  // third press proves that the switch still works after a full round.
  const struct {
    bool stored;
    float alpha;
  } presses[] = {{true, UiGame::HIDDEN_ALPHA}, {false, 1.0f}, {true, UiGame::HIDDEN_ALPHA}};
  for (const auto& press : presses) {
    ASSERT_TRUE(ScreensFixture::Tap(f.hud->hideUiButton));
    EXPECT_EQ(GameData::GetDataBool(UiGame::HIDE_UI_KEY), press.stored);
    EXPECT_FLOAT_EQ(f.hud->p->Alpha(), press.alpha);
  }
}

// A second HUD built over the same stored data stands for a restart. The stored flag is already
// true, so the first press flips it to false and the alpha stays at 1, with no visible change.
TEST(UiGame, StoredHideIsAppliedOnlyOnAPress) {
  ScreensFixture f({.marketing = true});
  GameData::SetDataBool(UiGame::HIDE_UI_KEY, true);
  UiGame* restarted = Scenes::HudBuilder::Build(*Scenes::UiFactory::Canvas(f.engine, "Again", 11));
  f.engine.RunFrames(1);
  EXPECT_FLOAT_EQ(restarted->p->Alpha(), 1) << "the authored alpha after a restart";
  ASSERT_TRUE(ScreensFixture::Tap(restarted->hideUiButton));
  EXPECT_FALSE(GameData::GetDataBool(UiGame::HIDE_UI_KEY));
  EXPECT_FLOAT_EQ(restarted->p->Alpha(), 1);
}

TEST(UiGame, WithoutMarketingTheHideButtonIsNeitherShownNorWired) {
  ScreensFixture f;
  EXPECT_FALSE(f.hud->hideUiButton->GetObject().ActiveSelf());
  // The button is forced active so that being hidden cannot be what blocks the tap; the stored
  // flag and the alpha then show that nothing is wired to it.
  f.hud->hideUiButton->GetObject().SetActive(true);
  ScreensFixture::Tap(f.hud->hideUiButton);
  EXPECT_FALSE(GameData::GetDataBool(UiGame::HIDE_UI_KEY));
  EXPECT_FLOAT_EQ(f.hud->p->Alpha(), 1);
}

}  // namespace
}  // namespace UiPanel::Testing
