/*
 * Plays the first level of a mode in a headless GameSession and checks how the game answers
 * touches: which presses and releases it accepts, and the red flash, sideways shake and "no" sound
 * that mark a refusal. Launch builds a fresh session and runs it past the loading screen; Event
 * and Stroke then queue pointer events in world units, each followed by one frame. The tests look
 * up components in the live session and read their state afterwards. Everything shares `_session`,
 * so Launch has to come first, and whatever was found before a relaunch is no longer valid.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/render/LineRenderer.h"
#include "game/core/RefusedLine.h"
#include "game/kavelo_mode/Character.h"
#include "game/kavelo_mode/DrawerTarget.h"
#include "game/kavelo_mode/Line.h"
#include "game/maze_mode/CharacterScanner.h"
#include "game/run/GameSession.h"
#include "game/sound/SoundPool.h"
#include "tests/game/run/QuietRunTest.h"

namespace Run {
namespace {

using engine::Vec2;
using Pointer = engine::Input::PointerEvent;

// The shipped first level of a mode, shown as a player meets it, with the pointer driven in
// world units one event a frame.
class TouchCue : public QuietRunTest {
 protected:
  // The old session is destroyed before its data directory is deleted, and the new one starts with
  // no saved data, so launches in a loop do not affect each other. The returned engine belongs to
  // the session and lasts until the next Launch.
  engine::Engine& Launch(Controller::ModeType mode = Controller::ModeType::Kavelo) {
    _session.reset();
    std::filesystem::remove_all(_dir / "data");
    ProgramOptions options;
    options.headless = true;
    options.seed = 3;
    options.level = 1;
    options.mode = mode;
    options.dataDir = (_dir / "data").string();
    std::string error;
    _session = GameSession::Create(options, error);
    EXPECT_TRUE(_session) << error;
    // The loading screen, then the level.
    Frames(700);
    return _session->GetEngine();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) _session->Frame(engine::Time::HEADLESS_DELTA_TIME);
  }

  // Running a frame after each queued event keeps a press, a move and a release from falling into
  // the same frame.
  void Event(Pointer event, Vec2 at) {
    _session->GetEngine().GetInput().QueueWorldPointer(event, at, {});
    Frames(1);
  }

  // Pressed at the first point, one point a frame, released on the last.
  void Stroke(Vec2 from, Vec2 to) {
    // The count is cut to a whole number, so steps can be slightly longer than 0.2: a drag of 1.5
    // units gives 7 moves of about 0.21, or 9 frames with press and release. At least one move is
    // sent, however short the drag.
    int count = std::max(1, static_cast<int>(Vec2::Distance(from, to) / 0.2f));
    Event(Pointer::Down, from);
    for (int i = 1; i <= count; ++i) {
      Event(Pointer::Move, Vec2::Lerp(from, to, static_cast<float>(i) / count));
    }
    Event(Pointer::Up, to);
  }

  engine::Engine& Game() { return _session->GetEngine(); }

  template <typename T>
  T& Find() {
    T* found = _session->GetEngine().FindComponent<T>();
    EXPECT_TRUE(found);
    return *found;
  }

  // Whether the "no" is playing on one of the sound manager's players.
  bool SaysNo() {
    // Goes by the clip each player holds; a player without one is skipped.
    for (auto* player : _session->GetEngine().FindComponents<SoundManager::SoundPool>(true)) {
      if (player->clip && player->clip->Name() == "no") return true;
    }
    return false;
  }

  // How far `figure` strays sideways from where it stood over the next `frames` frames, and
  // where it ends.
  struct Sway {
    // Largest distance to either side, without sign.
    float widest = 0;
    // Signed offset after the last frame; zero means the figure is back exactly where it was.
    float end = 0;
  };
  // Measures against the local x at the time of the call, so movement of a parent object does not
  // count as sway. Each sample is taken before its frame runs, and the position after the last
  // frame shows only in `end`.
  Sway Watch(const engine::Object& figure, int frames) {
    Sway sway;
    float rest = figure.LocalPosition().x;
    for (int i = 0; i < frames; ++i) {
      sway.widest = std::max(sway.widest, std::fabs(figure.LocalPosition().x - rest));
      Frames(1);
    }
    sway.end = figure.LocalPosition().x - rest;
    return sway;
  }

  std::unique_ptr<GameSession> _session;
};

TEST_F(TouchCue, ARefusedReleaseFlashesTheLineRedShakesTheCharacterAndSaysNo) {
  engine::Engine& engine = Launch();
  auto& girl = Find<Controller::KaveloMode::Character>();
  Vec2 start = girl.GetObject().Position();
  // Up towards the partner, let go halfway.
  Stroke(start, start + Vec2{0, 4});
  EXPECT_FALSE(girl.Hit());
  EXPECT_TRUE(SaysNo());
  // Starts from whichever line renderer is found and prefers one carrying RefusedLine. The
  // assertion below repeats the RefusedLine check, so the fallback alone cannot pass.
  auto* flash = engine.FindComponent<engine::LineRenderer>();
  for (auto* line : engine.FindComponents<engine::LineRenderer>()) {
    if (line->GetObject().GetComponent<Core::RefusedLine>()) flash = line;
  }
  ASSERT_TRUE(flash && flash->GetObject().GetComponent<Core::RefusedLine>())
      << "the refused drawing stays for its flash";
  EXPECT_GE(flash->PositionCount(), 10);
  EXPECT_EQ(flash->startColor.r, Core::RefusedLine::FLASH_COLOR.r);
  // Hint lines may remain; a line drawn by the player may not.
  for (auto* line : engine.FindComponents<Controller::Line>()) {
    EXPECT_TRUE(line->hintLine) << "the path itself is gone";
  }
  // Forty frames must be enough for both the shake and the flash to end, since the checks below
  // expect no offset and no RefusedLine.
  Sway sway = Watch(girl.anim->GetObject(), 40);
  EXPECT_GT(sway.widest, 0.04f) << "the girl shakes her head";
  EXPECT_EQ(sway.end, 0) << "and stands where she stood";
  EXPECT_EQ(engine.FindComponent<Core::RefusedLine>(), nullptr) << "the flash has faded";
}

TEST_F(TouchCue, APressOnThePartnerShakesItAndStartsNothing) {
  Launch();
  auto& partner = Find<Controller::KaveloMode::DrawerTarget>();
  Event(Pointer::Down, partner.GetObject().Position());
  EXPECT_TRUE(SaysNo());
  // The pointer is still down while the shake is watched, so the cue must come from the press and
  // not from the release.
  Sway sway = Watch(partner.anim->GetObject(), 30);
  Event(Pointer::Up, partner.GetObject().Position());
  EXPECT_GT(sway.widest, 0.04f);
  EXPECT_FALSE(Find<Controller::KaveloMode::Character>().currentLine);
}

TEST_F(TouchCue, AReleaseAnywhereOnTheDrawnRingOrThePartnerKeepsThePath) {
  struct Case {
    const char* where;
    Vec2 offset;  // from the partner's position
    // Also predicts the sound: "no" is expected exactly when the path is not kept.
    bool kept;
  };
  // The ring is drawn 1.2 x 0.6 about 0.7 below the partner; the figure reaches 0.71 up.
  const Case cases[] = {
      {"the ring's centre", {0, -0.7f}, true},
      {"just inside the ring's bottom", {0, -0.97f}, true},
      {"just inside the ring's left end", {-0.57f, -0.7f}, true},
      {"just inside the ring's right end", {0.57f, -0.7f}, true},
      {"the partner's hair", {0, 0.7f}, true},
      {"below the ring", {0, -1.1f}, false},
      {"beside the ring", {0.7f, -0.7f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    // A new session for each case, so neither a kept path nor a "no" from the previous case can
    // reach the checks.
    Launch();
    auto& girl = Find<Controller::KaveloMode::Character>();
    Vec2 target = Find<Controller::KaveloMode::DrawerTarget>().GetObject().Position();
    // The ring's half sizes are 0.6 and 0.3 about a centre 0.7 below, so its bottom lies at -1.0
    // and its ends at 0.6 to either side. Hence -0.97 and 0.57 are inside, while -1.1 and 0.7 are
    // outside.
    Stroke(girl.GetObject().Position(), target + c.offset);
    EXPECT_EQ(girl.Hit(), c.kept);
    EXPECT_EQ(SaysNo(), !c.kept);
  }
}

TEST_F(TouchCue, TheMazeCharacterIsPressedAnywhereOnItsFigure) {
  struct Case {
    const char* where;
    Vec2 offset;  // from the character's position
  };
  const Case cases[] = {
      {"the middle", {0, 0}},
      {"the face", {0.1f, 0.5f}},
      {"the top of the hair", {0, 0.68f}},
      {"the feet", {0.1f, -0.55f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    Launch(Controller::ModeType::Labyro);
    auto& character = Find<Controller::MazeMode::CharacterScanner>();
    Vec2 at = character.GetObject().Position();
    // Only the press point varies; each drag ends 1.5 above the character's position. From the
    // hair that leaves 0.82 units and 4 moves, from the feet about 2.05 units and 10 moves.
    Stroke(at + c.offset, at + Vec2{0, 1.5f});
    Frames(2);
    EXPECT_TRUE(Game().Tweens().IsActive(character.Tween)) << "the character walks the drag";
  }
}

TEST_F(TouchCue, AMazePressWhileTheCharacterWalksShakesItAndKeepsTheWalk) {
  Launch(Controller::ModeType::Labyro);
  auto& character = Find<Controller::MazeMode::CharacterScanner>();
  Vec2 at = character.GetObject().Position();
  Stroke(at, at + Vec2{0, 1.5f});
  ASSERT_TRUE(Game().Tweens().IsActive(character.Tween));
  Frames(5);
  // The position is read afresh, because the character is walking and `at` is where it started.
  Event(Pointer::Down, character.GetObject().Position());
  EXPECT_TRUE(SaysNo());
  Sway sway = Watch(character.anim->GetObject(), 10);
  Event(Pointer::Up, character.GetObject().Position());
  EXPECT_GT(sway.widest, 0.04f);
  // The same tween must still be running 17 frames after the first check, with a refused press and
  // its release in between.
  EXPECT_TRUE(Game().Tweens().IsActive(character.Tween)) << "the walk goes on";
}

}  // namespace
}  // namespace Run
