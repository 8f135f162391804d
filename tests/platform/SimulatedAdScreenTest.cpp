/*
 * Builds the simulated ad in a real engine and looks its objects up by name, to check that its
 * parts fit the visible canvas and that the ad goes away with its C++ object.
 */
#include "platform/ads/SimulatedAdScreen.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace platform {
namespace {

// Every part of a simulated ad lies inside the visible canvas, on every phone shape.
TEST(SimulatedAdScreen, TheCloseButtonAndTheCaptionStayOnScreenFromThreeByFourToNineByTwentyOne) {
  // The sizes reduce to the named shapes; 456 by 1064 is 9:21.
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
    engine.SetScreenSize(c.screen);
    // The second text starts the names of the parts, hence "TestCloseButton" below.
    SimulatedAdScreen screen(engine, {"Ad", "Test", "title", {1, 0, 1, 1}, "caption"});
    engine::Object* root = engine.FindObject("Ad");
    ASSERT_NE(root, nullptr);
    // Positions count from the canvas centre, so the edges lie at plus and minus half its visible
    // size.
    const engine::Vec2 half = root->GetComponent<engine::Canvas>()->VisibleSize(c.screen) * 0.5f;
    for (const char* name : {"TestCloseButton", "TestCaption", "TestBody"}) {
      SCOPED_TRACE(name);
      engine::Object* part = engine.FindObject(name);
      ASSERT_NE(part, nullptr);
      const engine::Vec2 at = part->LocalPosition();
      const engine::Vec2 size = part->GetComponent<engine::UiRect>()->size;
      EXPECT_LE(at.x + size.x / 2, half.x);
      EXPECT_GE(at.x - size.x / 2, -half.x);
      EXPECT_LE(at.y + size.y / 2, half.y);
      EXPECT_GE(at.y - size.y / 2, -half.y);
    }
  }
}

TEST(SimulatedAdScreen, GoesWithItsObject) {
  engine::Engine engine;
  {
    SimulatedAdScreen screen(engine, {"Ad", "Test", "title", {1, 0, 1, 1}, "caption"});
    engine.RunFrames(1);
  }
  // The object is looked up only after another frame, which gives the engine the chance to finish
  // removing it.
  engine.RunFrames(1);
  EXPECT_EQ(engine.FindObject("Ad"), nullptr);
}

}  // namespace
}  // namespace platform
