/*
 * Drives the fail screen inside the scene that ScreensFixture builds. The cases show the screen by
 * activating its object, tap a button and read the outcome from the recorded events, the stored
 * level and the controller's current level. Each table row builds a fixture of its own, so no
 * state passes from one row to the next. Checks made straight after a tap cover what the press
 * itself does, and those after running frames cover what waits for the video or the fade.
 */
#include <gtest/gtest.h>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/UiTween.h"
#include "tests/game/screens/ScreensFixture.h"

namespace UiPanel::Testing {
namespace {

using Controller::ModeType;
using Data::GameData;

// The two stored levels differ, 9 and 3, so the number in the event shows which counter the mode
// reads. No frame runs before the first checks: the event and both sounds must come from the
// activation itself.
TEST(UiFail, ShowingLogsTheLossAndPlaysBothSoundsUntilHidden) {
  struct Case {
    ModeType mode;
    const char* event;
  };
  const Case cases[] = {{ModeType::Kavelo, "LEVEL_FAIL_KAVELO_0009"},
                        {ModeType::Labyro, "LEVEL_FAIL_LABYRO_0003"}};
  for (const Case& c : cases) {
    ScreensFixture f({.mode = c.mode, .levelRiru = 9, .levelMaze = 3});
    // The clips last far longer than the 10 frames run below, so a source found silent after
    // hiding was stopped and did not simply run out.
    f.AddClip(Scenes::FailBuilder::FAIL_CLIP_1, 3);
    f.AddClip(Scenes::FailBuilder::FAIL_CLIP_2, 3);
    f.ShowFail();
    EXPECT_EQ(f.Events(), std::vector<std::string>{c.event});
    EXPECT_TRUE(f.fail->fail1->IsPlaying() && f.fail->fail2->IsPlaying()) << c.event;
    EXPECT_TRUE(f.fail->boySkinAnim->GetObject().ActiveInHierarchy());
    f.engine.RunFrames(10);
    f.fail->GetObject().SetActive(false);
    EXPECT_FALSE(f.fail->fail1->IsPlaying() || f.fail->fail2->IsPlaying())
        << c.event << ": hiding stops them while they still play";
    EXPECT_FALSE(f.fail->boySkinAnim->GetObject().ActiveInHierarchy());
  }
}

// Level 14 is picked because one skip takes it to 15, where the maze marker changes as well. The
// event is the same in both rows, since it is logged before the outcome of the video is known.
TEST(UiFail, SkipIsLoggedAtThePressAndPaidForWithAVideo) {
  struct Case {
    Video video;
    bool skipped;
  };
  for (Case c : {Case{Video::Watched, true}, Case{Video::NoFill, false}}) {
    ScreensFixture f({.levelRiru = 14, .video = c.video});
    f.ShowFail();
    f.engine.RunFrames(1);
    // Drops the loss event that showing the screen logged, so the list compared below holds what
    // the tap adds and nothing else.
    f.analytics->events.clear();
    ASSERT_TRUE(ScreensFixture::Tap(f.fail->skipButton));
    EXPECT_EQ(f.Events(), std::vector<std::string>{"VIDEO_REWARD_KAVELO_SKIP_LEVEL_0014"})
        << "watched: " << c.skipped;
    f.RunVideoWait();
    f.RunSeconds(0.6f);
    EXPECT_EQ(GameData::LevelRiru(), c.skipped ? 15 : 14);
    EXPECT_EQ(GameData::MazeModeUnlock(), c.skipped) << "level 15 opens maze levels";
    EXPECT_EQ(f.fail->GetObject().ActiveSelf(), !c.skipped);
    EXPECT_EQ(f.controller->currentLevel.Get(), c.skipped ? f.preloadedLevel : f.shownLevel);
  }
}

TEST(UiFail, ReplayNamesTheFailedLevelAndHidesBehindTheFade) {
  struct Case {
    ModeType mode;
    const char* event;
    const char* reloaded;
  };
  const Case cases[] = {
      {ModeType::Kavelo, "LEVEL_REPLAY_KAVELO_FAIL_LEVEL_0009", "LEVEL_PLAY_KAVELO_0009"},
      {ModeType::Labyro, "LEVEL_REPLAY_LABYRO_FAIL_LEVEL_0003", "LEVEL_PLAY_LABYRO_0003"}};
  for (const Case& c : cases) {
    ScreensFixture f({.mode = c.mode, .levelRiru = 9, .levelMaze = 3});
    // A Ref turns false once its object is destroyed, so it can be tested after the reload, when a
    // raw pointer would dangle.
    engine::Ref<engine::Object> shown(f.ShownLevelObject());
    f.ShowFail();
    f.engine.RunFrames(1);
    f.analytics->events.clear();
    ASSERT_TRUE(ScreensFixture::Tap(f.fail->replayButton));
    // The result of the second tap is ignored on purpose: it may be refused or accepted, but it
    // must not log a second event.
    ScreensFixture::Tap(f.fail->replayButton);
    EXPECT_EQ(f.Events(), std::vector<std::string>{c.event}) << "once, at the press";
    // At 60 frames a second this is 27 frames, just short of the 0.5 s mark; the next 0.1 s adds 6
    // and passes it.
    f.RunSeconds(0.45f);
    EXPECT_TRUE(f.fail->GetObject().ActiveSelf()) << c.event;
    f.RunSeconds(0.1f);
    EXPECT_FALSE(f.fail->GetObject().ActiveSelf()) << c.event << ": hidden 0.5 s after the press";
    f.RunSeconds(0.2f);
    EXPECT_EQ(f.Events().back(), c.reloaded) << "the mode's controller loads the level again";
    EXPECT_FALSE(shown) << c.event << ": the copy on display makes way for a fresh one";
    EXPECT_EQ(GameData::LevelRiru(), 9);
  }
}

TEST(UiFail, EntranceTweensPlayOnShowAndRewindWhenLeaving) {
  struct Case {
    const char* what;
    // A pointer to member lets one loop body tap a different button in each row.
    engine::Ref<engine::Button> UiFail::*button;
    Video video;
    bool rewound;
  };
  const Case cases[] = {{"replay", &UiFail::replayButton, Video::Watched, true},
                        {"back", &UiFail::backButton, Video::Watched, true},
                        {"skip watched", &UiFail::skipButton, Video::Watched, true},
                        {"skip not watched", &UiFail::skipButton, Video::NoFill, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScreensFixture f({.levelRiru = 9, .video = c.video});
    const engine::UiTween* tweens[] = {f.fail->logo.Get(), f.fail->ta.Get()};
    f.ShowFail();
    for (const engine::UiTween* tween : tweens) {
      EXPECT_TRUE(tween->IsPlaying() && tween->PlaysForward()) << tween->GetObject().Name();
    }
    // Long enough for both tweens to reach factor 1, so a 0 after the tap can only mean a rewind.
    // In the rewound rows no frame runs between tap and check, so the tweens must jump back rather
    // than play backwards.
    f.RunSeconds(1);
    for (const engine::UiTween* tween : tweens) EXPECT_FLOAT_EQ(tween->Factor(), 1);
    ASSERT_TRUE(ScreensFixture::Tap(f.fail->*c.button));
    // Rewound at the press, the skip by the reward the test ads give at once; a video that
    // never comes is waited out first.
    if (!c.rewound) f.RunVideoWait();
    for (const engine::UiTween* tween : tweens) {
      EXPECT_FLOAT_EQ(tween->Factor(), c.rewound ? 0 : 1) << tween->GetObject().Name();
      EXPECT_FALSE(tween->IsPlaying()) << tween->GetObject().Name();
    }
  }
}

// The flag is set by the home scene the fixture registers, so it turns true only if that scene was
// really opened.
TEST(UiFail, BackKeepsTheFailedLevelForTheNextVisit) {
  ScreensFixture f({.levelRiru = 9});
  f.ShowFail();
  f.engine.RunFrames(1);
  ASSERT_TRUE(ScreensFixture::Tap(f.fail->backButton));
  f.RunSeconds(1.5f);
  EXPECT_TRUE(f.homeOpened);
  EXPECT_EQ(GameData::LevelRiru(), 9);
}

}  // namespace
}  // namespace UiPanel::Testing
