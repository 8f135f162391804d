/*
 * Builds simulated ads inside a bare engine and inspects the objects they create, finding them by
 * name. The first text given to SimulatedAdScreen names the root object and the second is the
 * prefix of its parts, so "Ad" and "Test" give "TestCloseButton" under the canvas of "Ad". The
 * tests cover layout on several screen shapes, the countdown driven by Play, drawing order, and
 * removal along with the C++ object.
 */
#include "platform/ads/SimulatedAdScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace platform {
namespace {

// Every part of a simulated ad lies inside the visible canvas, on every phone shape.
TEST(SimulatedAdScreen, TheCloseButtonAndTheCaptionStayOnScreenFromThreeByFourToNineByTwentyOne) {
  struct Case {
    const char* what;
    engine::Vec2 screen;
  } cases[] = {
      {"3:4", {720, 960}},
      {"9:16", {540, 960}},
      {"9:21", {456, 1064}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine engine;
    // Set before the ad is built, so that its constructor already sees the shape under test.
    engine.SetScreenSize(c.screen);
    SimulatedAdScreen screen(engine, {"Ad", "Test", "title", {1, 0, 1, 1}, "caption"});
    engine::Object* root = engine.FindObject("Ad");
    ASSERT_NE(root, nullptr);
    // Canvas positions are measured from the centre, so half the visible size is the furthest a
    // part's edge may reach on either side.
    const engine::Vec2 half = root->GetComponent<engine::Canvas>()->VisibleSize(c.screen) * 0.5f;
    for (const char* name : {"TestCloseButton", "TestCaption", "TestBody"}) {
      SCOPED_TRACE(name);
      engine::Object* part = engine.FindObject(name);
      ASSERT_NE(part, nullptr);
      // Read as a canvas position with the part centred on it, which holds only while no parent in
      // between is shifted.
      const engine::Vec2 at = part->LocalPosition();
      const engine::Vec2 size = part->GetComponent<engine::UiRect>()->size;
      EXPECT_LE(at.x + size.x / 2, half.x);
      EXPECT_GE(at.x - size.x / 2, -half.x);
      EXPECT_LE(at.y + size.y / 2, half.y);
      EXPECT_GE(at.y - size.y / 2, -half.y);
    }
  }
}

// A video plays: its picture moves, and its close button is the countdown, a ring filling around
// the seconds left that turns into the "X" when the reward is earned. A still ad has neither.
TEST(SimulatedAdScreen, AVideoMovesAndCountsDownInItsRingUntilItsCloseButtonShows) {
  engine::Engine engine;
  engine.SetScreenSize({540, 960});
  SimulatedAdScreen video(engine, {"Ad", "Video", "title", {0, 0, 1, 1}, "caption", true});
  engine::Object* floater = engine.FindObject("VideoPictureFloater0");
  ASSERT_NE(floater, nullptr);
  // With a length of 5, ring is seconds / 5, capped at 1, and the text is the time left rounded
  // up: at 2.5 the ring is 0.5 and the text "3", and at 4.9 the last 0.1 still shows "1".
  struct Moment {
    float seconds;
    float ring;
    const char* close;
  };
  engine::Vec2 before = floater->LocalPosition();
  for (const Moment& m : {Moment{0, 0, "5"}, Moment{0.5f, 0.1f, "5"}, Moment{2.5f, 0.5f, "3"},
                          Moment{4.9f, 0.98f, "1"}, Moment{5, 1, "X"}, Moment{7, 1, "X"}}) {
    SCOPED_TRACE(m.seconds);
    // Takes the time since the start, not the step since the last call.
    video.Play(m.seconds, 5);
    EXPECT_FLOAT_EQ(video.Countdown(), m.ring);
    EXPECT_EQ(video.CloseText(), m.close);
    // At 0 the picture may still be where it was built, so movement is expected only from the
    // second moment on.
    if (m.seconds > 0) {
      EXPECT_NE(floater->LocalPosition(), before) << "the picture moves";
    }
    before = floater->LocalPosition();
  }
  EXPECT_TRUE(engine.FindObject("VideoCloseButton")->ActiveSelf()) << "closing early forfeits";

  // Lives in the same engine as the video, so its own prefix keeps the name lookups apart. Play is
  // not called: the finished state must hold from the start.
  SimulatedAdScreen still(engine, {"AppOpen", "Still", "title", {1, 0, 1, 1}, "caption"});
  EXPECT_FLOAT_EQ(still.Countdown(), 1);
  EXPECT_EQ(still.CloseText(), "X");
  EXPECT_EQ(engine.FindObject("StillPictureFloater0"), nullptr);
}

// The hearts rise through the whole picture, its middle too: the title must draw over them.
TEST(SimulatedAdScreen, AVideosTitleDrawsOverItsMovingPicture) {
  engine::Engine engine;
  engine.SetScreenSize({540, 960});
  SimulatedAdScreen video(engine, {"Ad", "Video", "title", {0, 0, 1, 1}, "caption", true});
  const std::vector<engine::Object*> order =
      engine.FindObject("Ad")->GetComponent<engine::Canvas>()->DrawList();
  // Gives the index in the drawing order, where a later object covers an earlier one, or the
  // list's size if the name is absent.
  auto place = [&order](const std::string& name) {
    return std::find_if(order.begin(), order.end(),
                        [&name](const engine::Object* o) { return o->Name() == name; }) -
           order.begin();
  };
  const auto title = place("VideoBodyLabel");
  // An absent title would get an index above all the others and let each comparison below pass.
  ASSERT_LT(title, static_cast<long>(order.size()));
  for (const engine::Object* part : order) {
    if (part->Name().starts_with("VideoPicture") || part->Name().starts_with("VideoProgress")) {
      EXPECT_LT(place(part->Name()), title) << part->Name();
    }
  }
}

TEST(SimulatedAdScreen, GoesWithItsObject) {
  engine::Engine engine;
  {
    SimulatedAdScreen screen(engine, {"Ad", "Test", "title", {1, 0, 1, 1}, "caption"});
    engine.RunFrames(1);
  }
  // The lookup waits one more frame, so the object need not vanish within the destructor itself.
  engine.RunFrames(1);
  EXPECT_EQ(engine.FindObject("Ad"), nullptr);
}

}  // namespace
}  // namespace platform
