/*
 * Measures in frames how long the game controller takes from a call such as Win, Fail, Fight or
 * LoadLevel to the screen or effect that follows, and checks that repeated calls and abandoned
 * attempts leave nothing behind. ControllerScene wraps the play screens' fixture; its FramesUntil
 * is the stopwatch, and its small queries are the conditions it waits for. Where an attempt has to
 * load a level afresh, a LevelOnDisk supplies the file and must live as long as the loads do.
 * StartWalkingInATutorial sets a character walking without drawing a stroke.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/EngineComponents.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TranslatedLabel.h"
#include "game/flow/Loading.h"
#include "game/kavelo_mode/Character.h"
#include "game/kavelo_mode/KaveloComponents.h"
#include "game/kavelo_mode/Line.h"
#include "tests/game/screens/ScreensFixture.h"

namespace Controller::KaveloMode {
namespace {

using Data::GameData;
using UiPanel::Testing::ScreensFixture;
using UiPanel::Testing::ScreensOptions;
using State = GameController::State;

constexpr int FRAMES_PER_SECOND = 60;

// Rounding keeps a product that falls just short of a whole number from losing a frame. 2.5 s
// gives 150 frames and 0.1 s gives 6.
int Frames(float seconds) {
  return static_cast<int>(std::lround(seconds * FRAMES_PER_SECOND));
}

// The play screens' scene with what the controller's timed outcomes need on top: win particles,
// a fight animation template, and a loading screen whose launch sequence stays out of the way
// (the fades of the HUD and of the start-over still run on it).
class ControllerScene {
 public:
  explicit ControllerScene(const ScreensOptions& options = {}) : f(options) {
    f.engine.CreateObject("Loading")->AddComponent<Loading>()->SetEnabled(false);
    auto* particles = f.engine.CreateObject("WinFx")->AddComponent<engine::ParticleEffect>();
    f.controller->fx = engine::Ref<engine::ParticleEffect>(particles);
    // A tilt that the copies must not inherit: the fight test expects their rotation to be 0.
    fightTemplate->SetLocalRotation(45);
    f.controller->fightAnim = engine::Ref<engine::Object>(fightTemplate.get());
  }

  // Frames run until `reached` holds after a frame; -1 if it still does not after `limit`.
  int FramesUntil(const std::function<bool()>& reached, int limit = 10 * FRAMES_PER_SECOND) {
    // The condition is tested only after a frame, so one that already holds gives 1, never 0. The
    // default limit is 600 frames, or ten seconds.
    for (int frame = 1; frame <= limit; ++frame) {
      f.engine.RunFrames(1);
      if (reached()) return frame;
    }
    return -1;
  }

  [[nodiscard]] bool FailShown() const { return f.fail->GetObject().ActiveSelf(); }
  [[nodiscard]] bool VictoryShown() const { return f.victory->GetObject().ActiveSelf(); }
  // Reads the play counter rather than a playing state, so a burst that has already ended still
  // counts.
  [[nodiscard]] bool ParticlesPlayed() const { return f.controller->fx->PlayCount() > 0; }

  // Finds copies by the template's name among the direct children of the level on display. They
  // come in child order, and the caller takes the last as the newest.
  [[nodiscard]] std::vector<engine::Object*> FightCopies() const {
    std::vector<engine::Object*> copies;
    for (const auto& child : f.shownLevel->GetObject().Children()) {
      if (child->Name() == fightTemplate->Name()) copies.push_back(child.get());
    }
    return copies;
  }

  ScreensFixture f;
  std::shared_ptr<engine::Object> fightTemplate = engine::Object::CreateTemplate("Fight");
};

// A content root where level `level` of the fixture's list is a real one-character level.
class LevelOnDisk {
 public:
  // Copies the tiny level to the name the list expects, so level 4 becomes
  // levels/screens_test/kavelo_4.json, and points the engine's assets at that root.
  explicit LevelOnDisk(engine::Engine& engine, int level = 1) {
    engine::EngineComponents::Register();
    KaveloComponents::Register();
    // The process id keeps test programs running side by side apart. Within one process the path
    // is the same each time, so two of these must not be alive together: the first to go would
    // delete the other's file.
    _root = std::filesystem::temp_directory_path() /
            ("kavelo-controller-" + std::to_string(::getpid()));
    std::filesystem::create_directories(_root / "levels/screens_test");
    std::filesystem::copy_file(
        std::string(KAVELO_TEST_DIR) + "/game/flow/tiny_level.json",
        _root / ("levels/screens_test/kavelo_" + std::to_string(level) + ".json"),
        std::filesystem::copy_options::overwrite_existing);
    engine.Assets().SetContentRoot(_root);
  }
  ~LevelOnDisk() { std::filesystem::remove_all(_root); }

 private:
  std::filesystem::path _root;
};

// Makes the level on display a tutorial whose one character is on its way, as after its path
// was drawn: its hint hand cycles, and the walk lasts `walkSeconds`.
Character& StartWalkingInATutorial(ScreensFixture& f, float walkSeconds) {
  Level& level = *f.shownLevel;
  auto line = [&](const char* name, std::vector<engine::Vec2> points) {
    engine::Object* object = f.engine.CreateObject(name, &level.GetObject());
    auto* component = object->AddComponent<Line>();
    component->line =
        engine::Ref<engine::LineRenderer>(object->AddComponent<engine::LineRenderer>());
    // Copied before the next line moves `points` away; the other way round this list would end up
    // empty.
    component->pointList = points;
    component->path = std::move(points);
    return component;
  };
  Line* hint = line("HintLine", {{-3, 2}, {3, 2}});
  hint->hintLine = true;
  level.hintLineList.emplace_back(hint);
  engine::Object* hand = f.engine.CreateObject("Hand", &level.GetObject());
  hand->AddComponent<engine::SpriteRenderer>();
  level.hands.emplace_back(hand);
  // Comes after the hint line and the hand are in the level's lists, since those are what the
  // tutorial shows.
  level.ShowTut();
  engine::Object* girl = f.engine.CreateObject("Girl", &level.GetObject());
  girl->SetPosition({-3, 0});
  auto* character = girl->AddComponent<Character>();
  // The walking time in seconds, whatever the path's length.
  character->baseRange = walkSeconds;
  character->currentLine = engine::Ref<Line>(line("Path", {{-3, 0}, {3, 0}}));
  character->SetHit(true);
  level.cList.emplace_back(character);
  // Must come last: it lets the level see that its character has a path and a hit, which sets the
  // walk going.
  level.CheckDrawer();
  return *character;
}

// Each case starts an action, then counts frames until its condition holds, allowing one frame
// either way. A fresh scene per case keeps the timers of one from reaching into the next.
TEST(GameController, OutcomesAndLoadsHappenAfterTheirDelays) {
  struct Case {
    const char* from;
    const char* to;
    std::function<void(ControllerScene&)> act;
    std::function<bool(const ControllerScene&)> reached;
    float seconds;
  };
  const Case cases[] = {
      {"LoadLevel", "the level shown", [](ControllerScene& s) { s.f.controller->LoadLevel(false); },
       [](const ControllerScene& s) {
         return s.f.controller->currentLevel.Get() == s.f.preloadedLevel &&
                s.f.preloadedLevel->GetObject().ActiveSelf();
       },
       0.1f},
      {"LoadLevel", "replay cleared",
       [](ControllerScene& s) {
         // Raises `replay`; without it the condition would already hold and there would be no
         // reset to time.
         s.f.controller->CancelAll();
         s.f.controller->LoadLevel(false);
       },
       [](const ControllerScene& s) { return !s.f.controller->replay; }, 2.5f},
      {"Fail", "the fail screen", [](ControllerScene& s) { s.f.controller->Fail(); },
       [](const ControllerScene& s) { return s.FailShown(); }, 2.5f},
      {"Fight", "the fail screen",
       [](ControllerScene& s) {
         // The fight adds half a second to a plain fail: 180 frames against 150.
         s.f.controller->Fight({1, 2});
       },
       [](const ControllerScene& s) { return s.FailShown(); }, 3.0f},
      {"Win", "the particles", [](ControllerScene& s) { s.f.controller->Win(); },
       [](const ControllerScene& s) { return s.ParticlesPlayed(); }, 1.0f},
      {"Win", "the victory screen", [](ControllerScene& s) { s.f.controller->Win(); },
       [](const ControllerScene& s) { return s.VictoryShown(); }, 2.5f},
  };
  for (const Case& c : cases) {
    ControllerScene s({.levelRiru = 5});
    // Past the first attempt's own replay reset, which is never cancelled.
    s.f.RunSeconds(3);
    c.act(s);
    int frames = s.FramesUntil([&] { return c.reached(s); });
    EXPECT_NEAR(frames, Frames(c.seconds), 1) << c.from << " -> " << c.to;
  }
}

TEST(GameController, OnlyTheFirstFatalContactSchedulesTheFailScreen) {
  struct Case {
    bool firstIsFight;
    bool secondIsFight;
    // Counted from the first report, so it depends only on whether that one was a fight.
    float screenAfter;
  };
  const Case cases[] = {
      {false, false, 2.5f}, {false, true, 2.5f}, {true, false, 3.0f}, {true, true, 3.0f}};
  for (const Case& c : cases) {
    ControllerScene s;
    GameController& controller = *s.f.controller;
    auto report = [&](bool fight, engine::Vec2 at) {
      if (fight) {
        controller.Fight(at);
      } else {
        controller.Fail();
      }
    };
    std::string where = std::string(c.firstIsFight ? "fight" : "fail") + " then " +
                        (c.secondIsFight ? "fight" : "fail");
    report(c.firstIsFight, {1, 2});
    EXPECT_EQ(controller.state, State::Fail) << where;
    // Puts the second report inside the first one's delay, while its screen is still pending.
    s.f.RunSeconds(1);
    report(c.secondIsFight, {-1, 3});
    int fights = static_cast<int>(c.firstIsFight) + static_cast<int>(c.secondIsFight);
    ASSERT_EQ(static_cast<int>(s.FightCopies().size()), fights)
        << where << ": every fight shows its animation at once";
    if (c.secondIsFight) {
      engine::Object* latest = s.FightCopies().back();
      EXPECT_EQ(latest->Position(), engine::Vec2(-1, 3)) << where;
      // The template is turned by 45 degrees, so zero shows that the copy's rotation was reset.
      EXPECT_FLOAT_EQ(latest->Rotation(), 0) << where;
    }
    int frames = s.FramesUntil([&] { return s.FailShown(); });
    // The second already spent is added back: after a first Fail the count here is about 90, and
    // 90 + 60 gives the expected 150.
    EXPECT_NEAR(frames + Frames(1), Frames(c.screenAfter), 1) << where;
    // Hidden by hand so that a second showing could be noticed. A screen scheduled by the second
    // report would be due at most 3 s after it, well inside the 4 s that follow.
    s.f.fail->GetObject().SetActive(false);
    s.f.RunSeconds(4);
    EXPECT_FALSE(s.FailShown()) << where << ": the second report scheduled nothing";
  }
}

// Each measurement uses its own scene and returns the frames to either the particles or the
// victory screen. The replaying runs must take exactly one frame more, so these comparisons allow
// no tolerance.
TEST(GameController, WinDisablesTheHudAtOnceAndWaitsAFrameMoreWhileReplaying) {
  auto framesTo = [](bool replaying, bool victory) {
    ControllerScene s;
    // CancelAll puts the controller into its replaying state before the win.
    if (replaying) s.f.controller->CancelAll();
    s.f.controller->Win();
    const engine::Ref<engine::Button>* buttons[] = {&s.f.hud->backButton, &s.f.hud->replayButton,
                                                    &s.f.hud->hintButton, &s.f.hud->nextButton};
    // No frame has run since Win(), so the buttons must be disabled within the call itself.
    for (auto* button : buttons) {
      EXPECT_FALSE((*button)->IsClickable()) << (*button)->GetObject().Name();
    }
    s.f.controller->Win();
    int frames = s.FramesUntil([&] { return victory ? s.VictoryShown() : s.ParticlesPlayed(); });
    // Long enough for the effects of the second Win() to appear if it had scheduled any.
    s.f.RunSeconds(3);
    EXPECT_EQ(s.f.controller->fx->PlayCount(), 1u) << "a second Win repeats nothing";
    return frames;
  };
  EXPECT_EQ(framesTo(true, false), framesTo(false, false) + 1) << "particles";
  EXPECT_EQ(framesTo(true, true), framesTo(false, true) + 1) << "victory screen";
}

TEST(GameController, ANewAttemptBeforeThePendingFailScreenAbandonsIt) {
  struct Case {
    const char* abandon;
    // Seconds the first attempt has run before it fails: 3 is past its own replay reset, 0 is
    // before it.
    float attemptAge;
    const char* nextPlay;
  };
  // A young attempt's own replay reset falls between the HUD's replay and the pending screen.
  const Case cases[] = {{"replayButton", 3, "LEVEL_PLAY_KAVELO_0004"},
                        {"replayButton", 0, "LEVEL_PLAY_KAVELO_0004"},
                        {"nextButton", 3, "LEVEL_PLAY_KAVELO_0005"},
                        {"nextButton", 0, "LEVEL_PLAY_KAVELO_0005"}};
  for (const Case& c : cases) {
    ControllerScene s({.levelRiru = 4});
    // A replay shows a fresh copy of the stored level.
    LevelOnDisk disk(s.f.engine, 4);
    std::string where = std::string(c.abandon) + " at " + std::to_string(c.attemptAge) + " s";
    s.f.RunSeconds(c.attemptAge);
    s.f.controller->Fail();
    // The pending screen is due 2.5 s after the fail, so at the press it still has 2 s to go. The
    // 2.5 s watched after the press cover that moment.
    s.f.RunSeconds(0.5f);
    const engine::Ref<engine::Button>& button =
        std::string(c.abandon) == "replayButton" ? s.f.hud->replayButton : s.f.hud->nextButton;
    ASSERT_TRUE(ScreensFixture::Tap(button)) << where;
    EXPECT_EQ(s.FramesUntil([&] { return s.FailShown(); }, Frames(2.5f)), -1)
        << where << ": the abandoned attempt's fail screen";
    EXPECT_TRUE(s.f.Logged(c.nextPlay)) << where << ": the new attempt started";
    EXPECT_EQ(s.f.controller->state, State::Start) << where;

    s.f.RunSeconds(1);
    ASSERT_FALSE(s.f.controller->replay) << where;
    s.f.controller->Fail();
    // Shows that abandoning the old screen did not also block later ones, and that the new delay
    // runs in full.
    EXPECT_NEAR(s.FramesUntil([&] { return s.FailShown(); }), Frames(2.5f), 1)
        << where << ": a fail of the new attempt is shown";
  }
}

// Moving on does not set `replay`: when the new attempt fails before the abandoned screen is
// due, its screen still waits for its own delay.
TEST(GameController, AQuickFailAfterMovingOnWaitsForItsOwnDelay) {
  ControllerScene s({.levelRiru = 4});
  s.f.RunSeconds(3);
  s.f.controller->Fail();
  s.f.RunSeconds(0.5f);
  ASSERT_TRUE(ScreensFixture::Tap(s.f.hud->nextButton));
  ASSERT_LT(s.FramesUntil([&] { return s.f.controller->currentLevel == s.f.preloadedLevel; }),
            Frames(1.5f))
      << "the next level is on display before the abandoned screen is due";
  s.f.controller->Fail();
  // The abandoned screen was due 2 s after the press, which is less than 2.5 s from this fail. Had
  // it survived, the count would come out well short of 150.
  EXPECT_NEAR(s.FramesUntil([&] { return s.FailShown(); }), Frames(2.5f), 1);
}

// Leaving a tutorial level hides its hands, which completes every tween, the walk of its
// character too: that arrival belongs to the level left and must not win the new attempt.
TEST(GameController, ALevelLeftWhileItsCharacterWalksDecidesNoLaterAttempt) {
  const char* buttons[] = {"replayButton", "nextButton"};
  for (const std::string name : buttons) {
    ControllerScene s({.levelRiru = 4});
    LevelOnDisk disk(s.f.engine, 4);
    const Character& walker = StartWalkingInATutorial(s.f, 5);
    // Gives the walk time to begin, so that the level is left with its character really on the
    // way.
    s.f.engine.RunFrames(2);
    ASSERT_TRUE(walker.moving) << name;
    int outcomes = 0;
    auto token = GameController::onOutcome.Add([&](State) { ++outcomes; });
    ASSERT_TRUE(
        ScreensFixture::Tap(name == "replayButton" ? s.f.hud->replayButton : s.f.hud->nextButton))
        << name;
    // Longer than the 5 s walk, so an arrival would be counted whether leaving the level completed
    // it early or it ran its full time.
    s.f.RunSeconds(6);
    GameController::onOutcome.Remove(token);
    EXPECT_EQ(outcomes, 0) << name;
    EXPECT_EQ(s.f.controller->state, State::Start) << name;
    EXPECT_FALSE(s.VictoryShown()) << name;
    EXPECT_NE(s.f.controller->currentLevel.Get(), nullptr) << name << ": the new attempt is on";
  }
}

TEST(GameController, PastTheLastLevelShowsComingSoonAndStartsOverFromLevelOne) {
  struct Case {
    const char* how;
    // With 30 levels in the list, 30 puts the last one on display, while 31 leaves none and makes
    // `played` null.
    int storedAtEntry;
    bool levelOnDisplay;
  };
  const Case cases[] = {{"moving on from the last level", 30, true},
                        {"entering the scene past the last level", 31, false}};
  for (const Case& c : cases) {
    ControllerScene s({.levelRiru = c.storedAtEntry, .kaveloLevels = 30, .comingSoon = true});
    // Starting over loads level 1, which is the number this writes by default.
    LevelOnDisk disk(s.f.engine);
    GameController& controller = *s.f.controller;
    Level* played = controller.currentLevel.Get();
    ASSERT_EQ(played != nullptr, c.levelOnDisplay) << c.how;
    // Both cases meet here: whichever way the scene was entered, the stored level now lies one
    // past the list.
    GameData::SetLevelRiru(31);
    controller.LoadLevel(!c.levelOnDisplay);
    s.f.RunSeconds(3);
    EXPECT_TRUE(controller.comingSoon->ActiveSelf()) << c.how;
    EXPECT_TRUE(s.f.Events().empty()) << c.how << ": no LEVEL_PLAY";
    EXPECT_EQ(controller.currentLevel.Get(), played) << c.how << ": the level on display stays";
    EXPECT_TRUE(!played || played->GetObject().ActiveSelf()) << c.how;

    ASSERT_TRUE(ScreensFixture::Tap(controller.replayButton)) << c.how;
    EXPECT_EQ(GameData::LevelRiru(), 1) << c.how << ": stored at the press";
    EXPECT_TRUE(controller.comingSoon->ActiveSelf()) << c.how << ": hidden behind the fade";
    // Just past the half second after which the loading screen's fade runs its action, so the swap
    // has happened under cover.
    s.f.RunSeconds(0.6f);
    EXPECT_FALSE(controller.comingSoon->ActiveSelf()) << c.how;
    Level* first = controller.currentLevel.Get();
    ASSERT_NE(first, nullptr) << c.how << ": level 1 shown";
    // In the first case this tells the new level from the one left on display; in the second
    // `played` is null and any level will do.
    EXPECT_NE(first, played) << c.how;
    EXPECT_EQ(first->GetObject().Parent(), &s.f.catalogue->GetObject()) << c.how;
    EXPECT_TRUE(first->GetObject().ActiveSelf()) << c.how;
    EXPECT_EQ(first->cList.size(), 1u) << c.how << ": the level on disk";
    EXPECT_EQ(s.f.hud->levelText->Text(), "LEVEL 1") << c.how;
    EXPECT_FALSE(controller.replay) << c.how;
    EXPECT_EQ(controller.state, State::Start) << c.how;
  }
}

// The number is padded to four digits but not cut: 123 becomes 0123, and 12345 keeps all five.
TEST(GameController, LevelPlayCarriesAtLeastFourDigits) {
  struct Case {
    int level;
    const char* event;
  };
  const Case cases[] = {{123, "LEVEL_PLAY_KAVELO_0123"}, {12345, "LEVEL_PLAY_KAVELO_12345"}};
  for (const Case& c : cases) {
    // The list is made as long as the level number, because a level past its end would show the
    // coming-soon screen and log no event.
    ControllerScene s({.levelRiru = c.level, .kaveloLevels = c.level});
    // No frame runs before the check, so the event has to be logged within this call.
    s.f.controller->LoadLevel(true);
    EXPECT_EQ(s.f.Events(), std::vector<std::string>{c.event}) << c.level;
  }
}

}  // namespace
}  // namespace Controller::KaveloMode
