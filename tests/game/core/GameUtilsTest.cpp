/*
 * Exercises the game's small helpers against a real engine: finding the main camera, checking the
 * network and tinting or scaling an object. Each test builds its own engine first and calls the
 * static helpers afterwards, without handing them the engine.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiImage.h"
#include "engine/util/LogCapture.h"
#include "game/core/GameUtils.h"

namespace Core {
namespace {

TEST(GameUtils, MainCamIsFetchedAfreshEveryCall) {
  engine::Engine engine;
  EXPECT_EQ(GameUtils::MainCam(), nullptr);
  engine::Object* object = engine.CreateObject("Main Camera");
  object->SetTag(engine::Camera::MAIN_TAG);
  auto* camera = object->AddComponent<engine::Camera>();
  EXPECT_EQ(GameUtils::MainCam(), camera);
  EXPECT_EQ(GameUtils::cam.Get(), camera);
  object->Destroy();
  // The frame lets the destruction go through, so a lookup between Destroy and the next frame is
  // not covered here.
  engine.RunFrames(1);
  EXPECT_EQ(GameUtils::MainCam(), nullptr) << "never the stale camera";
}

TEST(GameUtils, ConnectionCheckLogsWhenTheNetworkIsUnreachable) {
  engine::Engine engine;
  LogCapture log;
  EXPECT_TRUE(GameUtils::IsConnectionNetwork());
  // A reachable network must leave no line, so the one counted below comes from the failed check.
  EXPECT_TRUE(log.Lines().empty());
  engine.Identity().SetNetworkReachable(false);
  EXPECT_FALSE(GameUtils::IsConnectionNetwork());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].message, "Error. Check internet connection!");
}

TEST(GameUtils, SetColorTintsTheSpriteOfTheObject) {
  engine::Engine engine;
  engine::Object* object = engine.CreateObject("line end");
  auto* sprite = object->AddComponent<engine::SpriteRenderer>();
  const engine::Color red{1, 0, 0, 0.5f};
  GameUtils::SetColor(*object, red);
  EXPECT_EQ(sprite->color, red);
  // This object has no sprite renderer, and the call must simply do nothing.
  GameUtils::SetColor(*engine.CreateObject("bare"), red);
}

TEST(GameUtils, SetScaleAndColorScalesAtOnceAndTintsOverATenthOfASecond) {
  engine::Engine engine;
  engine::Object* object = engine.CreateObject("icon");
  auto* image = object->AddComponent<engine::UiImage>();
  image->colour = {1, 1, 1, 1};
  const engine::Color grey{0.5f, 0.5f, 0.5f, 1};
  GameUtils::SetScaleAndColor(*object, {1.2f, 1.2f}, grey);
  // Checked before a frame has run, so the scale cannot be part of the animation.
  EXPECT_EQ(object->LocalScale(), (engine::Vec2{1.2f, 1.2f}));
  // Red goes from 1 to 0.5. Three frames must end inside the tenth of a second and seven beyond
  // it, so these counts depend on the engine's frame step.
  engine.RunFrames(3);
  EXPECT_GT(image->colour.r, 0.5f);
  EXPECT_LT(image->colour.r, 1.0f);
  engine.RunFrames(4);
  // Compared exactly: the tint must end on the target colour itself, not just near it.
  EXPECT_EQ(image->colour, grey);
}

}  // namespace
}  // namespace Core
