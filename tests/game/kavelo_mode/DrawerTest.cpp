/*
 * Covers path drawing from three sides: a line collecting points and sounding, a tutorial showing
 * hint lines with moving hands, and a drag from press to release with what it leaves on the
 * character. Each test builds its own KaveloFixture, so no level or character passes from one to
 * the next. Drag tests turn world points into screen points, queue them as pointer events and run
 * frames before they read a result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/GameData.h"
#include "tests/game/kavelo_mode/KaveloFixture.h"

namespace Controller::KaveloMode::Testing {
namespace {

using engine::Vec2;

TEST(Line, AppendsOnlyPointsAtLeastResolutionApart) {
  KaveloFixture f;
  engine::Object* object = f.engine.Instantiate(*f.lineTemplate, &f.level->GetObject());
  auto* line = object->GetComponent<Line>();
  struct Case {
    Vec2 point;
    int countAfter;
  };
  // One line takes the rows in order, so each count builds on the ones before. The distance is
  // measured from the last point kept: once {0.005, 0} is refused, {0.01, 0} is still 0.01 from
  // {0, 0} and becomes point two. {0.01, 0.009} is 0.009 from that one and is refused, although it
  // lies about 0.013 from the first.
  const Case cases[] = {
      {{0, 0}, 1},           // the first point is always taken
      {{0.005f, 0}, 1},      // closer than the resolution
      {{0.01f, 0}, 2},       // exactly the resolution
      {{0.01f, 0.009f}, 2},  // close again
      {{1, 1}, 3},
  };
  for (const Case& c : cases) {
    line->SetPosition(c.point);
    EXPECT_EQ(line->PositionCount(), c.countAfter) << c.point.x << "," << c.point.y;
  }
}

// The drawn line has one point more than the path to walk. The press gives drawn point 0 and the
// three moves give points 1 to 3, while pointList holds just the moves, so drawn index i matches
// walked index i - 1.
TEST(Line, ThePressPointIsDrawnButNotWalked) {
  KaveloFixture f;
  f.AddCharacter(DrawerType::Girl, {-3, 0});
  f.AddTarget(DrawerType::Girl, {3, 0});
  auto& input = f.engine.GetInput();
  input.QueuePointer(engine::Input::PointerEvent::Down, f.camera->WorldToScreen({-3, 0}));
  f.engine.RunFrames(1);
  for (Vec2 p : {Vec2{-2, 0}, Vec2{-1, 0}, Vec2{0, 0}}) {
    input.QueuePointer(engine::Input::PointerEvent::Move, f.camera->WorldToScreen(p));
    f.engine.RunFrames(1);
  }
  Line* line = f.level->cList[0]->currentLine.Get();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->PositionCount(), 4);
  ASSERT_EQ(line->pointList.size(), 3u);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(line->pointList[static_cast<std::size_t>(i - 1)], line->GetPosition(i));
  }
}

// ResetColor is given no kind and works it out from sortingOrder. A line for both kinds is drawn
// white but carries GIRL_ORDER, so its reset brings the girl's colour and not white again.
TEST(Line, ColoursFollowTheKindAndTheSortingOrderRemembersIt) {
  KaveloFixture f;
  auto* line = f.engine.Instantiate(*f.lineTemplate)->GetComponent<Line>();
  line->SetColor(DrawerType::Both);
  EXPECT_EQ(line->line->startColor, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(line->line->sortingOrder, Line::GIRL_ORDER);
  line->ResetColor();
  EXPECT_NEAR(line->line->endColor.r, 0.85490197f, 1e-6);
  line->line->sortingOrder = Line::BOY_ORDER;
  line->ResetColor();
  EXPECT_NEAR(line->line->startColor.b, 0.87058824f, 1e-6);
}

// The drawing sound reads the sound setting once and again only after the setting was written,
// so each drag frame costs no store query, yet a change made mid-drag is heard on the next one.
TEST(Line, TheDrawingSoundFollowsEveryChangeOfTheSoundSetting) {
  KaveloFixture f;
  f.engine.Audio().AddClip(
      std::make_shared<engine::AudioClip>("draw", std::vector<float>(44100, 0.25f)));
  engine::Object* object = f.engine.Instantiate(*f.lineTemplate);
  auto* source = object->AddComponent<engine::AudioSource>();
  source->clip = "draw";
  source->loop = true;
  auto* line = object->GetComponent<Line>();
  line->audioSource = engine::Ref<engine::AudioSource>(source);
  struct Step {
    const char* what;
    std::optional<bool> setSound;
    bool play;
    bool playing;
  };
  // The same line goes through the rows in order and carries what it read of the setting along.
  // Row four writes nothing and must stay silent after row three's false; row five writes true and
  // must be heard in that very call.
  const Step steps[] = {
      {"sound on: the drag is heard", std::nullopt, true, true},
      {"a release silences it", std::nullopt, false, false},
      {"switched off", false, true, false},
      {"still off on the next drag frame", std::nullopt, true, false},
      {"switched on mid-drag", true, true, true},
      {"a release with the sound on", std::nullopt, false, false},
      {"switched off again", false, true, false},
  };
  for (const Step& step : steps) {
    if (step.setSound) Data::GameData::SetSound(*step.setSound);
    line->PlaySound(step.play);
    EXPECT_EQ(source->Enabled() && source->IsPlaying(), step.playing) << step.what;
  }
}

TEST(Level, ATutorialWithFewerHandsThanLinesShowsEveryLineAndTheHandsItHas) {
  constexpr int LINES = 3;
  for (int handCount : {0, 1, 2, 3}) {
    KaveloFixture f;
    std::vector<Line*> lines;
    std::vector<engine::Object*> hands;
    for (int i = 0; i < LINES; ++i) {
      engine::Object* object = f.engine.Instantiate(*f.lineTemplate, &f.level->GetObject());
      auto* line = object->GetComponent<Line>();
      line->hintLine = true;
      line->path = {{-3, static_cast<float>(i)}, {3, static_cast<float>(i)}};
      object->SetActive(false);
      f.level->hintLineList.emplace_back(line);
      lines.push_back(line);
    }
    for (int i = 0; i < handCount; ++i) {
      engine::Object* hand = f.engine.CreateObject("Hand", &f.level->GetObject());
      hand->AddComponent<engine::SpriteRenderer>();
      hand->SetActive(false);
      f.level->hands.emplace_back(hand);
      hands.push_back(hand);
    }
    f.engine.RunFrames(1);
    f.level->ShowTut();
    for (int i = 0; i < LINES; ++i) {
      EXPECT_TRUE(lines[i]->GetObject().ActiveSelf()) << handCount << " hands, line " << i;
      EXPECT_EQ(static_cast<bool>(lines[i]->alpha), i < handCount)
          << handCount << " hands: only a line with a hand fades one, line " << i;
    }
    for (int i = 0; i < handCount; ++i) {
      EXPECT_TRUE(hands[i]->ActiveSelf()) << handCount << " hands, hand " << i;
      EXPECT_EQ(hands[i]->Position(), lines[i]->path[0]) << handCount << " hands, hand " << i;
    }
    // 90 frames are 1.5 s: 0.5 s of fading in, then 1 s of the 2 s the hand needs for the line.
    f.engine.RunFrames(90);  // faded in, half way along its line
    for (int i = 0; i < handCount; ++i) {
      EXPECT_NE(hands[i]->Position(), lines[i]->path[0])
          << handCount << " hands: hand " << i << " traces its line";
    }
    f.level->HideAllHand();
    f.engine.RunFrames(1);
    for (int i = 0; i < LINES; ++i) {
      EXPECT_FALSE(lines[i]->GetObject().ActiveSelf()) << handCount << " hands, line " << i;
    }
    for (int i = 0; i < handCount; ++i) {
      EXPECT_FALSE(hands[i]->ActiveSelf()) << handCount << " hands, hand " << i;
    }
  }
}

// Distance from `p` to the nearest of the straight segments joining `points`.
float DistanceToPolyline(Vec2 p, const std::vector<Vec2>& points) {
  float best = Vec2::Distance(p, points[0]);
  for (std::size_t k = 1; k < points.size(); ++k) {
    Vec2 a = points[k - 1];
    Vec2 ab = points[k] - a;
    // t is how far along the segment the nearest point lies, from 0 at a to 1 at its end. The
    // clamp keeps it there: for a = (-2, 0), ab = (3, 0) and p = (2, 1) the quotient 12 / 9
    // becomes 1, so the distance is taken from (1, 0). Neighbouring points must differ, since the
    // divisor is the squared length of the segment.
    float t = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / (ab.x * ab.x + ab.y * ab.y),
                         0.0f, 1.0f);
    best = std::min(best, Vec2::Distance(p, a + ab * t));
  }
  return best;
}

TEST(Line, TheHintHandTracesItsLineEveryThreeSecondsFromItsFirstPoint) {
  KaveloFixture f;
  auto* line = f.engine.Instantiate(*f.lineTemplate, &f.level->GetObject())->GetComponent<Line>();
  line->hintLine = true;
  line->path = {{-2, 0}, {1, 0}, {1, 3}};
  line->GetObject().SetActive(false);
  engine::Object* hand = f.engine.CreateObject("Hand", &f.level->GetObject());
  auto* sprite = hand->AddComponent<engine::SpriteRenderer>();
  sprite->SetAlpha(0);
  hand->SetActive(false);
  line->HandMove(engine::Ref<engine::Object>(hand), true);
  ASSERT_TRUE(hand->ActiveSelf());
  ASSERT_EQ(hand->Position(), line->path[0]);

  enum class At { Start, Between, End };
  constexpr float FADING = -1;  // alpha strictly between 0 and 1
  struct Check {
    int frame;  // within a cycle of 180 frames
    At at;
    float alpha;
  };
  // The rows stand on both sides of each change. At 60 frames a second the fade in ends at 30, the
  // move of 120 frames at 150 and the fade out at 180.
  const Check checks[] = {
      {1, At::Start, FADING},   // fades in where the line starts
      {29, At::Start, FADING},  //
      {30, At::Start, 1},       // faded in after 0.5 s
      {31, At::Between, 1},     // then moves
      {149, At::Between, 1},    //
      {150, At::End, 1},        // along the whole line in 2 s
      {151, At::End, FADING},   // fades out where the line ends
      {179, At::End, FADING},   //
      {180, At::Start, 0},      // faded out after 3 s, back at the first point
  };
  constexpr int CYCLE = 180;
  for (int frame = 1; frame <= 2 * CYCLE; ++frame) {
    f.engine.RunFrames(1);
    Vec2 at = hand->Position();
    EXPECT_LT(DistanceToPolyline(at, line->path), 1e-4f)
        << "frame " << frame << ": the hand keeps to the straight segments";
    for (const Check& c : checks) {
      // Frames are counted from 1, so the cycle runs from 1 to 180 and not from 0: frame 180 stays
      // 180, while frame 181 becomes 1 and meets the first row again.
      if ((frame - 1) % CYCLE + 1 != c.frame) continue;
      EXPECT_EQ(at == line->path.front(), c.at == At::Start) << "frame " << frame;
      EXPECT_EQ(at == line->path.back(), c.at == At::End) << "frame " << frame;
      if (c.alpha == FADING) {
        EXPECT_GT(sprite->Alpha(), 0) << "frame " << frame;
        EXPECT_LT(sprite->Alpha(), 1) << "frame " << frame;
      } else {
        EXPECT_FLOAT_EQ(sprite->Alpha(), c.alpha) << "frame " << frame;
      }
    }
  }
  EXPECT_TRUE(hand->ActiveSelf());
  EXPECT_TRUE(line->GetObject().ActiveSelf());
}

TEST(Drawer, OnATutorialOnlyAPressOnACharacterHidesTheHintLinesAndStopsTheHands) {
  struct Case {
    const char* name;
    Vec2 pressAt;
    bool stops;
  };
  const Case cases[] = {
      {"press on the girl", {-4, -3}, true},
      {"press on empty ground", {4, -3}, false},
  };
  for (const Case& c : cases) {
    KaveloFixture f;
    // A tutorial level that the controller shows: its hands start before its first frame.
    f.level = f.engine.CreateObject("Tutorial")->AddComponent<Level>();
    f.level->levelTut = true;
    f.controller->currentLevel = engine::Ref<Level>(f.level);
    f.AddCharacter(DrawerType::Girl, {-4, -3});
    f.AddTarget(DrawerType::Girl, {4, 3});
    std::vector<Line*> lines;
    std::vector<engine::Object*> hands;
    for (int i = 0; i < 2; ++i) {
      auto* line =
          f.engine.Instantiate(*f.lineTemplate, &f.level->GetObject())->GetComponent<Line>();
      line->hintLine = true;
      line->path = {{-2, static_cast<float>(i)}, {2, static_cast<float>(i)}};
      line->GetObject().SetActive(false);
      f.level->hintLineList.emplace_back(line);
      lines.push_back(line);
      engine::Object* hand = f.engine.CreateObject("Hand", &f.level->GetObject());
      hand->AddComponent<engine::SpriteRenderer>()->SetAlpha(0);
      hand->SetActive(false);
      f.level->hands.emplace_back(hand);
      hands.push_back(hand);
    }
    f.engine.RunFrames(90);  // faded in, part way along the lines
    for (int i = 0; i < 2; ++i) {
      // The hands must be under way before the press, or switched-off lines and hands afterwards
      // would say nothing about it.
      ASSERT_TRUE(lines[i]->GetObject().ActiveSelf()) << c.name << ", line " << i;
      ASSERT_TRUE(hands[i]->ActiveSelf()) << c.name << ", hand " << i;
      ASSERT_NE(hands[i]->Position(), lines[i]->path.front()) << c.name << ", hand " << i;
      ASSERT_NE(hands[i]->Position(), lines[i]->path.back()) << c.name << ", hand " << i;
    }

    f.engine.GetInput().QueuePointer(engine::Input::PointerEvent::Down,
                                     f.camera->WorldToScreen(c.pressAt));
    f.engine.RunFrames(1);
    std::vector<Vec2> pressedAt;
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(lines[i]->GetObject().ActiveSelf(), !c.stops) << c.name << ", line " << i;
      EXPECT_EQ(hands[i]->ActiveSelf(), !c.stops) << c.name << ", hand " << i;
      // Stopping a hand finishes its move instead of leaving it where it was, so hand i ends at
      // (2, i).
      if (c.stops) {
        EXPECT_EQ(hands[i]->Position(), lines[i]->path.back())
            << c.name << ": hand " << i << "'s move jumps to its end";
      }
      pressedAt.push_back(hands[i]->Position());
    }
    // A hand still running goes from about frame 91 of its cycle to about frame 151, from mid-line
    // to the end, so its position must differ. Exactly 180 frames would bring it back to the same
    // spot.
    f.engine.RunFrames(240);  // more than a whole cycle
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(lines[i]->GetObject().ActiveSelf(), !c.stops) << c.name << ", line " << i;
      EXPECT_EQ(hands[i]->ActiveSelf(), !c.stops) << c.name << ", hand " << i;
      EXPECT_EQ(hands[i]->Position() == pressedAt[i], c.stops)
          << c.name << ": hand " << i << (c.stops ? " stays still" : " keeps tracing");
    }
  }
}

// A girl at the left, her target at the right, a boy below with a target of his own.
struct TwoPairs : KaveloFixture {
  // The fixture is a base class and so is complete before these members are set, which lets them
  // call its Add functions. They run in the order declared, the girl first.
  Character* girl = AddCharacter(DrawerType::Girl, {-3, 2});
  Character* boy = AddCharacter(DrawerType::Boy, {-3, -2});
  DrawerTarget* girlTarget = AddTarget(DrawerType::Girl, {3, 2});
  DrawerTarget* boyTarget = AddTarget(DrawerType::Boy, {3, -2});
};

// A path is kept only when the release lands on a target of the girl's kind. Keeping it swaps her
// colliders, rayBox off and hitBox on; throwing it away leaves no line behind and rayBox on.
TEST(Drawer, ReleasesKeepOrThrowAwayThePath) {
  struct Case {
    const char* name;
    Vec2 releaseAt;
    bool kept;
  };
  const Case cases[] = {
      {"own target", {3, 2}, true},
      {"other kind's target", {3, -2}, false},
      {"empty ground", {0, 5}, false},
  };
  for (const Case& c : cases) {
    TwoPairs f;
    f.engine.RunFrames(1);
    f.Stroke(KaveloFixture::Straight({-3, 2}, c.releaseAt));
    f.engine.RunFrames(1);
    EXPECT_EQ(f.girl->Hit(), c.kept) << c.name;
    EXPECT_EQ(f.LineCount(), c.kept ? 1 : 0) << c.name;
    EXPECT_EQ(f.girl->rayBox->Enabled(), !c.kept) << c.name;
    EXPECT_EQ(f.girl->hitBox->Enabled(), c.kept) << c.name;
    // The level starts to execute only once each character has a path, so one kept path is not
    // enough.
    EXPECT_EQ(f.level->execute, false) << "the boy still has no path: " << c.name;
  }
}

TEST(Drawer, AWallFreezesThePathShowsARedLineAndLosesTheRelease) {
  TwoPairs f;
  // The wall is 0.5 wide around x = 0, so a path from the left meets it at x = -0.25, where the
  // red line must start.
  f.AddBlock("Wall", {0, 2}, {0.5f, 3});
  f.engine.RunFrames(1);
  auto points = KaveloFixture::Straight({-3, 2}, {3, 2});
  auto& input = f.engine.GetInput();
  input.QueuePointer(engine::Input::PointerEvent::Down, f.camera->WorldToScreen(points[0]));
  f.engine.RunFrames(1);
  int frozenCount = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    input.QueuePointer(engine::Input::PointerEvent::Move, f.camera->WorldToScreen(points[i]));
    f.engine.RunFrames(1);
    // Keeps the count from the first blocked frame; 0 can stand for not blocked yet, as a line
    // under way already holds the press point. The drag goes on beyond the wall, which shows that
    // later moves add nothing.
    if (f.girl->hitWall && frozenCount == 0) frozenCount = f.girl->currentLine->PositionCount();
  }
  ASSERT_TRUE(f.girl->hitWall);
  EXPECT_EQ(f.girl->currentLine->PositionCount(), frozenCount) << "the path stops growing";
  ASSERT_TRUE(f.girl->redLine);
  EXPECT_NEAR(f.girl->redLine->GetPosition(0).x, -0.25f, 0.01f) << "starts at the wall";
  EXPECT_NEAR(f.girl->redLine->GetPosition(1).x, 3, 0.01f) << "ends at the finger";
  input.QueuePointer(engine::Input::PointerEvent::Up, f.camera->WorldToScreen(points.back()));
  f.engine.RunFrames(2);
  EXPECT_FALSE(f.girl->Hit()) << "a blocked drag is lost even on the right target";
  EXPECT_FALSE(f.girl->redLine);
  EXPECT_FALSE(f.girl->hitWall);
  EXPECT_EQ(f.LineCount(), 0);
}

// A target for both kinds takes either character, but just one of them. The boy's stroke to (3, 2)
// is refused, yet he is free to draw again, and his path to the other target completes the level
// and sets execute.
TEST(Drawer, TwoCharactersShareBothTargetsButNeverOne) {
  KaveloFixture f;
  Character* girl = f.AddCharacter(DrawerType::Girl, {-3, 2});
  Character* boy = f.AddCharacter(DrawerType::Boy, {-3, -2});
  f.AddTarget(DrawerType::Both, {3, 2});
  f.AddTarget(DrawerType::Both, {3, -2});
  f.engine.RunFrames(1);
  f.Stroke(KaveloFixture::Straight({-3, 2}, {3, 2}));
  f.Stroke(KaveloFixture::Straight({-3, -2}, {3, 2}));
  EXPECT_TRUE(girl->Hit());
  EXPECT_FALSE(boy->Hit()) << "the first path took that target";
  f.Stroke(KaveloFixture::Straight({-3, -2}, {3, -2}));
  EXPECT_TRUE(boy->Hit());
  EXPECT_TRUE(f.level->execute);
}

TEST(Drawer, PressingACharacterWithAFinishedPathDoesNothing) {
  TwoPairs f;
  f.engine.RunFrames(1);
  f.Stroke(KaveloFixture::Straight({-3, 2}, {3, 2}));
  ASSERT_TRUE(f.girl->Hit());
  // This stroke ends on empty ground, where a release throws a path away. Had the press begun a
  // new drag, the finished path would be lost or a second line left, and the checks below would
  // notice.
  f.Stroke(KaveloFixture::Straight({-3, 2}, {0, 5}));
  EXPECT_TRUE(f.girl->Hit());
  EXPECT_EQ(f.LineCount(), 1);
}

}  // namespace
}  // namespace Controller::KaveloMode::Testing
