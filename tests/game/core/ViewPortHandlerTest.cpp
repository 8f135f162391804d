#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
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

TEST(ViewPortHandler, WithoutACameraDoesNothing) {
  engine::Engine engine;
  engine.CreateObject("empty")->AddComponent<ViewPortHandler>();
  engine.RunFrames(1);
  SUCCEED();
}

}  // namespace
}  // namespace Controller
