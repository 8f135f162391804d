#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/core/ViewPortHandler.h"

namespace Controller {
namespace {

TEST(ViewPortHandler, FitsTheSceneWidthToTheScreenBeforeTheFirstFrame) {
  struct Case {
    engine::Vec2 screen;
    float sceneWidth;
    float tmp;
    float expected;
  };
  const Case cases[] = {
      {{1080, 2340}, 11, 0.5f, 11.9167f},
      {{1080, 1920}, 11, 0.5f, 9.7778f},
      {{1440, 2560}, 11, 0.5f, 9.7778f},
      {{1920, 1080}, 11, 0.5f, 3.09375f},
      {{1080, 1920}, 8, 1, 14.2222f},
      {{0, 1920}, 11, 0.5f, 5} /* no screen: the camera keeps its size */,
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
    engine::Engine engine;
    engine.SetScreenSize(c.screen);
    engine::Object* object = engine.CreateObject("Main Camera");
    auto* camera = object->AddComponent<engine::Camera>();
    auto* fit = object->AddComponent<ViewPortHandler>();
    fit->sceneWidth = c.sceneWidth;
    fit->tmp = c.tmp;
    EXPECT_EQ(camera->orthographicSize, 5) << "nothing happens before the first frame";
    engine.RunFrames(1);
    EXPECT_NEAR(camera->orthographicSize, c.expected, 1e-3f);
  }
}

TEST(ViewPortHandler, FollowsTheScreenWhenItsSizeChanges) {
  engine::Engine engine;
  engine.SetScreenSize({1080, 1920});
  engine::Object* object = engine.CreateObject("Main Camera");
  auto* camera = object->AddComponent<engine::Camera>();
  object->AddComponent<ViewPortHandler>();
  engine.RunFrames(1);
  // A phone turned on its side, then back.
  engine.SetScreenSize({1920, 1080});
  engine.RunFrames(1);
  EXPECT_NEAR(camera->orthographicSize, 3.09375f, 1e-3f);
  engine.SetScreenSize({1080, 2340});
  engine.RunFrames(1);
  EXPECT_NEAR(camera->orthographicSize, 11.9167f, 1e-3f);
}

// A board 8 x 12 units with its middle at (1, 2), shown under a HUD whose rows take 240 canvas
// units at the top and at the bottom of the window: on a squat screen the band between the rows
// is what limits it, on a tall one the width; the board is centred in the band either way, and
// framed again when the screen turns.
TEST(ViewPortHandler, FramesAShownBoardBetweenTheHudsRows) {
  struct Case {
    engine::Vec2 screen;
    float pixelsPerUnit;
  };
  const float margin = 0.3f;
  const Case cases[] = {
      // 3:4: the canvas scale is 0.5, the rows take 120 pixels each, the band 720 pixels.
      {{720, 960}, 720 / (12 + 2 * margin)},
      // 9:21: the width, 456 pixels, is the tighter.
      {{456, 1064}, 456 / (8 + 2 * margin)},
  };
  engine::Engine engine;
  engine::Object* hud = engine.CreateObject("hud");
  auto* canvas = hud->AddComponent<engine::Canvas>();
  engine::Object* object = engine.CreateObject("Main Camera");
  auto* camera = object->AddComponent<engine::Camera>();
  auto* fit = object->AddComponent<ViewPortHandler>();
  fit->hud = engine::Ref<engine::Canvas>(canvas);
  fit->topBar = fit->bottomBar = 240;
  fit->margin = margin;
  Core::BoardBounds board;
  board.Add({-3, -4});
  board.Add({5, 8});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
    engine.SetScreenSize(c.screen);
    engine.RunFrames(1);
    fit->ShowBoard(board);
    EXPECT_NEAR(camera->orthographicSize, c.screen.y / 2 / c.pixelsPerUnit, 1e-3f);
    EXPECT_NEAR(object->Position().x, 1, 1e-4f);
    EXPECT_NEAR(object->Position().y, 2, 1e-4f) << "rows of equal height: the band's middle";
    // Turned on its side and back: framed for each shape.
    engine.SetScreenSize({c.screen.y, c.screen.x});
    engine.RunFrames(1);
    EXPECT_GT(camera->orthographicSize * 2, 12 + 2 * margin) << "the whole board, and rows";
    engine.SetScreenSize(c.screen);
    engine.RunFrames(1);
    EXPECT_NEAR(camera->orthographicSize, c.screen.y / 2 / c.pixelsPerUnit, 1e-3f);
  }
}

// A board by the field's left edge, framed large enough that the view is narrower than the
// field: the view moves in to keep to the field, the board still whole in it.
TEST(ViewPortHandler, KeepsTheViewInsideTheFieldWhereItIsNarrower) {
  engine::Engine engine;
  engine.SetScreenSize({540, 960});
  engine::Object* hud = engine.CreateObject("hud");
  engine::Object* object = engine.CreateObject("Main Camera");
  auto* camera = object->AddComponent<engine::Camera>();
  auto* fit = object->AddComponent<ViewPortHandler>();
  fit->hud = engine::Ref<engine::Canvas>(hud->AddComponent<engine::Canvas>());
  fit->topBar = fit->bottomBar = 240;
  engine.RunFrames(1);
  Core::BoardBounds board;
  board.Add({-5.5f, -4});
  board.Add({-3.5f, 4});
  Core::BoardBounds field;
  field.Add({-5.6f, -10.5f});
  field.Add({5.6f, 10.5f});
  fit->ShowBoard(board, field);
  float halfWidth = camera->HalfWidth();
  EXPECT_NEAR(object->Position().x - halfWidth, -5.6f, 1e-3f) << "the view's left edge";
  EXPECT_LE(object->Position().x + halfWidth, 5.6f);
  fit->ShowBoard(board);
  EXPECT_NEAR(object->Position().x, -4.5f, 1e-3f) << "without a field, the board's middle";
}

TEST(ViewPortHandler, WithoutACameraDoesNothing) {
  engine::Engine engine;
  engine.CreateObject("empty")->AddComponent<ViewPortHandler>();
  engine.RunFrames(1);
  SUCCEED();
}

}  // namespace
}  // namespace Controller
