/*
 * Checks that an anchored object keeps a fixed canvas-unit distance from a point on the visible
 * area as the window changes shape. The anchor is a fraction of the visible rect, (0, 0) being
 * bottom-left and (1, 1) top-right, and the offset is added to that point. Placement is driven in
 * three ways: by a direct call, by a frame after a resize, and by the object being shown.
 */
#include "engine/ui/EdgeAnchor.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace engine {
namespace {

using EdgeAnchorPlacement = UiFixture;

TEST_F(EdgeAnchorPlacement, KeepsItsDistanceFromTheWindowsEdgesOnEveryShape) {
  struct Case {
    const char* what;
    Vec2 screen;
    Vec2 anchor;
    Vec2 offset;
    Vec2 expected;
  };
  // On the 540x1260 phone the scale is 0.5, so 1080x2520 units are visible and the top edge is at
  // 1260: 1260 - 140 = 1120. On the tablet the left edge moves out to -720, giving -720 + 120 =
  // -600.
  const Case cases[] = {
      {"top-left, the canvas's own shape", {1080, 1920}, {0, 1}, {120, -140}, {-420, 820}},
      {"top-left, a tall phone", {540, 1260}, {0, 1}, {120, -140}, {-420, 1120}},
      {"top-left, a tablet", {720, 960}, {0, 1}, {120, -140}, {-600, 820}},
      {"bottom, a tall phone", {540, 1260}, {0.5f, 0}, {250, 130}, {250, -1130}},
      {"top-right, a tablet", {720, 960}, {1, 1}, {-120, -140}, {600, 820}},
      {"the centre stays put", {720, 960}, {0.5f, 0.5f}, {0, 40}, {0, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine.SetScreenSize(c.screen);
    Object* object = MakeRect("button", nullptr, {0, 0});
    auto* edge = object->AddComponent<EdgeAnchor>();
    edge->anchor = c.anchor;
    edge->offset = c.offset;
    edge->Place();
    EXPECT_NEAR(object->LocalPosition().x, c.expected.x, 1e-3f);
    EXPECT_NEAR(object->LocalPosition().y, c.expected.y, 1e-3f);
  }
}

TEST_F(EdgeAnchorPlacement, FollowsTheWindowWhenItIsResized) {
  Object* object = MakeRect("button", nullptr, {0, 0});
  auto* edge = object->AddComponent<EdgeAnchor>();
  edge->anchor = {1, 0};
  edge->offset = {-100, 100};
  edge->Place();
  EXPECT_NEAR(object->LocalPosition().y, -860, 1e-3f);
  engine.SetScreenSize({540, 1260});
  // The frame alone has to notice the new size, since Place is not called again.
  engine.RunFrames(1);
  EXPECT_NEAR(object->LocalPosition().x, 440, 1e-3f);
  EXPECT_NEAR(object->LocalPosition().y, -1160, 1e-3f);
}

TEST_F(EdgeAnchorPlacement, IsPlacedWhenShownUnderAMovedParent) {
  Object* group = engine.CreateObject("group", canvasObject);
  group->SetLocalPosition({200, -300});
  group->SetActive(false);
  Object* object = MakeRect("button", group, {0, 0});
  auto* edge = object->AddComponent<EdgeAnchor>();
  edge->anchor = {0, 1};
  edge->offset = {120, -140};
  engine.SetScreenSize({720, 960});
  // No frame runs after this, so showing the group must place the button at once. Its local
  // position is the canvas target minus the parent's: -600 - 200 = -800 and 820 + 300 = 1120.
  group->SetActive(true);
  EXPECT_NEAR(object->LocalPosition().x, -800, 1e-3f) << "-600 on the canvas";
  EXPECT_NEAR(object->LocalPosition().y, 1120, 1e-3f) << "820 on the canvas";
}

}  // namespace
}  // namespace engine
