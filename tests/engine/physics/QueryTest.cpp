/*
 * Checks the physics world's point, ray, overlap and sweep queries against a small fixed level.
 * The fixture builds that level afresh for each test, so a test may disable, relayer or destroy
 * colliders without affecting the next. Queries yield a collider, a list of colliders or a hit
 * that wraps one, and the tests turn these into names to compare, with "none" for nothing found.
 * Two rules run through the expectations: casts prefer the nearest contact, and where distance
 * does not decide, the collider added last wins.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PhysicsFixture.h"

namespace engine::test {
namespace {

constexpr float NEAR = 1e-4f;

// A level in miniature: a 2x2 box at the origin, a disc of radius 1 at (5, 0), an L-shaped
// (concave) polygon whose notch is the square (11..12, 1..2), and a vertical two-sided chain at
// x = 20 from y = -1 to 1.
class QueryTest : public PhysicsFixture {
 protected:
  // The order of creation matters: tests that expect "newest first" rely on the disc being added
  // after the box. The polygon's and chain's vertices are relative to the position given before
  // them, so the local corner (1, 1) of the polygon lies at (11, 1).
  void SetUp() override {
    Box("box", {0, 0}, {2, 2});
    Circle("disc", {5, 0}, 1);
    Polygon("ell", {10, 0}, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    Edge("chain", {20, 0}, {{0, -1}, {0, 1}});
  }
};

struct PointCase {
  const char* label;
  Vec2 point;
  const char* expected;
};

TEST_F(QueryTest, PointQueriesFindTheColliderHoldingThePointAndEdgesAreInside) {
  // The point just outside the disc is still within its bounding square: its offset (0.72, 0.72)
  // is about 1.018 long, over the radius of 1. The notch point lies on the line joining the tips
  // of the two arms, so treating the polygon as its convex hull would wrongly find it. The chain
  // has no interior, so even a point on it finds nothing.
  const PointCase cases[] = {
      {"box centre", {0, 0}, "box"},
      {"on the box's right edge", {1, 0}, "box"},
      {"on the box's corner", {-1, -1}, "box"},
      {"just outside the box", {1.001f, 0}, "none"},
      {"on the disc's rim", {6, 0}, "disc"},
      {"just outside the disc", {5.72f, 0.72f}, "none"},
      {"in the polygon's arm", {10.5f, 1.5f}, "ell"},
      {"in the polygon's notch", {11.5f, 1.5f}, "none"},
      {"on the chain", {20, 0}, "none"},
      {"open floor", {3, 3}, "none"},
  };
  for (const PointCase& c : cases) {
    EXPECT_EQ(NameOf(Physics().OverlapPoint(c.point)), c.expected) << c.label;
    // A ray with neither direction nor length must agree with the point query, and must not divide
    // by its zero length.
    RaycastHit zeroLength = Physics().Raycast(c.point, {0, 0}, 0);
    EXPECT_EQ(NameOf(zeroLength.collider.Get()), c.expected) << c.label << " (zero-length ray)";
    if (zeroLength) {
      EXPECT_EQ(zeroLength.point, c.point) << c.label;
      EXPECT_EQ(zeroLength.distance, 0) << c.label;
    }
  }
}

struct CastCase {
  const char* label;
  Vec2 from;
  Vec2 to;
  // For "none", the point, normal and distance below are placeholders that the test does not
  // compare.
  const char* expected;
  Vec2 point;
  Vec2 normal;
  float distance;
};

TEST_F(QueryTest, LineCastsReturnTheFirstColliderAlongTheSegment) {
  // A segment that starts inside a collider hits it at distance 0, with a normal pointing back
  // against the cast; with zero length there is no direction to oppose, so the normal is zero too.
  const CastCase cases[] = {
      {"into the box from the left", {-4, 0}, {0, 0}, "box", {-1, 0}, {-1, 0}, 3},
      {"ends before the box", {-4, 0}, {-1.01f, 0}, "none", {}, {}, 0},
      {"ends on the box's edge", {-4, 0}, {-1, 0}, "box", {-1, 0}, {-1, 0}, 3},
      {"starts inside the box", {0.5f, 0}, {3, 0}, "box", {0.5f, 0}, {-1, 0}, 0},
      {"through the box to the disc: the box first", {-3, 0}, {7, 0}, "box", {-1, 0}, {-1, 0}, 2},
      {"from the box's far side to the disc", {2, 0}, {7, 0}, "disc", {4, 0}, {-1, 0}, 2},
      {"down onto the disc", {5, 4}, {5, 0}, "disc", {5, 1}, {0, 1}, 3},
      {"through the polygon's notch", {11.5f, 3}, {11.5f, 1.5f}, "none", {}, {}, 0},
      {"into the polygon's arm", {11.5f, 3}, {11.5f, 0}, "ell", {11.5f, 1}, {0, 1}, 2},
      {"chain from the left", {18, 0}, {22, 0}, "chain", {20, 0}, {-1, 0}, 2},
      {"chain from the right", {22, 0.5f}, {18, 0.5f}, "chain", {20, 0.5f}, {1, 0}, 2},
      {"past the chain's end", {18, 1.5f}, {22, 1.5f}, "none", {}, {}, 0},
      {"zero length outside", {3, 3}, {3, 3}, "none", {}, {}, 0},
      {"zero length inside", {0.25f, 0.25f}, {0.25f, 0.25f}, "box", {0.25f, 0.25f}, {}, 0},
  };
  for (const CastCase& c : cases) {
    RaycastHit hit = Physics().Linecast(c.from, c.to);
    EXPECT_EQ(NameOf(hit.collider.Get()), c.expected) << c.label;
    if (!hit) continue;
    EXPECT_NEAR(hit.point.x, c.point.x, NEAR) << c.label;
    EXPECT_NEAR(hit.point.y, c.point.y, NEAR) << c.label;
    EXPECT_NEAR(hit.normal.x, c.normal.x, NEAR) << c.label;
    EXPECT_NEAR(hit.normal.y, c.normal.y, NEAR) << c.label;
    EXPECT_NEAR(hit.distance, c.distance, NEAR) << c.label;
    float length = Vec2::Distance(c.from, c.to);
    // The fraction is the share of the segment covered: from (-4, 0) to (0, 0) the hit at distance
    // 3 gives 3 / 4 = 0.75. A zero-length segment expects 0 instead of a division by zero.
    EXPECT_NEAR(hit.fraction, length > 0 ? c.distance / length : 0, NEAR) << c.label;
  }
}

TEST_F(QueryTest, RaysTakeAnyDirectionLengthAndStopAtTheirDistance) {
  // The direction's length of 10 must not scale the result: the distance is still 3 world units,
  // and the fraction is taken of the maximum distance, 3 / 5 = 0.6.
  RaycastHit hit = Physics().Raycast({-4, 0}, {10, 0}, 5);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit.distance, 3, NEAR);
  EXPECT_NEAR(hit.fraction, 0.6f, NEAR);

  EXPECT_FALSE(Physics().Raycast({-4, 0}, {1, 0}, 2.5f)) << "stops short of the box";
  EXPECT_FALSE(Physics().Raycast({-4, 0}, {-1, 0}, 10)) << "points away from everything";
  EXPECT_EQ(NameOf(Physics()
                       .Raycast({0, 10}, {0, -1}, std::numeric_limits<float>::infinity())
                       .collider.Get()),
            "box")
      << "an unbounded ray is clipped, not broken";
  // Squaring 1e-30 underflows to zero in a float, so a length computed that way would vanish here.
  EXPECT_EQ(NameOf(Physics().Raycast({0, 0}, {1, 0}, 1e-30f).collider.Get()), "box")
      << "a ray too short to leave its origin is a point query";
}

TEST_F(QueryTest, CircleOverlapReturnsEveryColliderTouchingTheDiscNewestFirst) {
  // The centre is 1.5 from both the box's edge at x = 1 and the disc's rim at x = 4, so radius 2
  // overlaps both, 1.5 just touches both and 1.4 reaches neither.
  EXPECT_EQ(NamesOf(Physics().OverlapCircleAll({2.5f, 0}, 2)),
            (std::vector<std::string>{"disc", "box"}));
  EXPECT_EQ(NamesOf(Physics().OverlapCircleAll({2.5f, 0}, 1.5f)),
            (std::vector<std::string>{"disc", "box"}))
      << "touching counts";
  EXPECT_TRUE(Physics().OverlapCircleAll({2.5f, 0}, 1.4f).empty());
  EXPECT_EQ(NameOf(Physics().OverlapCircle({1.505f, 0}, 0.5f)), "none")
      << "boxes carry no skin: 0.005 away is apart";
  // Unlike a point, a disc can find the chain: its rim touches x = 20 exactly.
  EXPECT_EQ(NamesOf(Physics().OverlapCircleAll({20.5f, 0}, 0.5f)),
            (std::vector<std::string>{"chain"}));
  EXPECT_EQ(NameOf(Physics().OverlapCircle({0, 0}, 0.1f)), "box") << "a disc inside a box";
  // The notch's two walls are 0.5 from this centre, so a radius of 0.4 clears them, though it
  // would cross the polygon's convex hull.
  EXPECT_EQ(NameOf(Physics().OverlapCircle({11.5f, 1.5f}, 0.4f)), "none") << "inside the notch";
}

TEST_F(QueryTest, BoxOverlapFindsWhatTheBoxTouchesTurnedOrNot) {
  // The second argument is the full size, not half of it: a width of 3 around x = 2.5 spans 1 to 4
  // and so touches both the box and the disc.
  EXPECT_EQ(NameOf(Physics().OverlapBox({2.5f, 0}, {3, 1})), "disc") << "the newest of two";
  EXPECT_EQ(NameOf(Physics().OverlapBox({2, 0}, {2, 1})), "box") << "touching counts";
  EXPECT_EQ(NameOf(Physics().OverlapBox({2.005f, 0}, {2, 1})), "none") << "0.005 away is apart";
  EXPECT_EQ(NameOf(Physics().OverlapBox({2.5f, 0}, {3, 1}, 0, 0)), "none") << "no layer";
  EXPECT_EQ(NameOf(Physics().OverlapBox({1.4f, 1.4f}, {1.2f, 0.2f})), "none");
  // Unturned, the strip's lower side is at y = 1.3, above the box's top at y = 1. At 45 degrees
  // its long axis follows the diagonal, and the middle of its short end comes to about (0.98,
  // 0.98), just past the box's corner at (1, 1).
  EXPECT_EQ(NameOf(Physics().OverlapBox({1.4f, 1.4f}, {1.2f, 0.2f}, 45)), "box")
      << "turned, its corner reaches in";
}

TEST_F(QueryTest, CircleCastOfZeroDistanceIsAnOverlapTest) {
  // Radius 1.6 overlaps both the box and the disc, each 1.5 away, so at equal distance 0 the newer
  // disc is reported.
  RaycastHit touching = Physics().CircleCast({2.5f, 0}, 1.6f, {0, 0}, 0);
  EXPECT_EQ(NameOf(touching.collider.Get()), "disc");
  EXPECT_EQ(touching.distance, 0);
  EXPECT_FALSE(Physics().CircleCast({2.5f, 3}, 0.5f, {0, 0}, 0));
}

TEST_F(QueryTest, CircleCastSweepsTheDiscToTheFirstContact) {
  RaycastHit hit = Physics().CircleCast({-5, 0}, 0.5f, {1, 0}, 10);
  ASSERT_TRUE(hit);
  EXPECT_EQ(NameOf(hit.collider.Get()), "box");
  // The distance is how far the centre travels, from x = -5 to -1.5, while the hit point is the
  // contact on the box. Both get a wider tolerance than the normal.
  EXPECT_NEAR(hit.distance, 3.5f, 0.01f) << "the disc's rim meets the box at x = -1";
  EXPECT_NEAR(hit.point.x, -1, 0.01f);
  EXPECT_NEAR(hit.normal.x, -1, NEAR);
  EXPECT_FALSE(Physics().CircleCast({-5, 0}, 0.5f, {1, 0}, 3)) << "stops short";
  // The swept disc reaches down to y = 2.5, and the tallest shape on its way, the polygon, ends at
  // y = 2.
  EXPECT_FALSE(Physics().CircleCast({-5, 3}, 0.5f, {1, 0}, 30)) << "passes above everything";
}

TEST_F(QueryTest, LayerMasksAndTheTriggerFlagFilter) {
  Box("trigger", {0, 5}, {2, 2}, 3, true);
  const int layer3 = 1 << 3;
  EXPECT_EQ(NameOf(Physics().OverlapPoint({0, 5}, layer3)), "trigger");
  EXPECT_EQ(NameOf(Physics().OverlapPoint({0, 5}, ~layer3)), "none");
  EXPECT_EQ(NameOf(Physics().OverlapPoint({0, 0}, layer3)), "none") << "the box is on layer 0";
  EXPECT_EQ(NameOf(Physics().OverlapPoint({0, 5}, PhysicsWorld::ALL_LAYERS, QueryTriggers::Ignore)),
            "none");
  // Both boxes lie on this line. The trigger is met first from above, and the next cast reaches
  // the box only because its mask, 1, admits layer 0 alone.
  EXPECT_EQ(NameOf(Physics().Linecast({0, 10}, {0, -10}, layer3).collider.Get()), "trigger");
  EXPECT_EQ(NameOf(Physics().Linecast({0, 10}, {0, -10}, 1).collider.Get()), "box");
  EXPECT_EQ(NamesOf(Physics().OverlapCircleAll({0, 3.5f}, 1, layer3)),
            (std::vector<std::string>{"trigger"}));

  // No frame runs between the change and the next query, so a layer remembered from when the
  // collider was added would fail here.
  Physics().OverlapPoint({0, 5}, layer3)->GetObject().SetLayer(4);
  EXPECT_EQ(NameOf(Physics().OverlapPoint({0, 5}, layer3)), "none")
      << "a layer change counts at once";
}

TEST_F(QueryTest, DisabledCollidersAndInactiveObjectsAreNotFound) {
  Collider* box = Physics().OverlapPoint({0, 0});
  ASSERT_NE(box, nullptr);
  box->SetEnabled(false);
  EXPECT_EQ(NameOf(Physics().OverlapPoint({0, 0})), "none");
  EXPECT_FALSE(Physics().Linecast({-4, 0}, {0, 0}));
  EXPECT_TRUE(Physics().OverlapCircleAll({0, 0}, 0.5f).empty());
  box->SetEnabled(true);
  EXPECT_EQ(NameOf(Physics().OverlapPoint({0, 0})), "box");

  Object* parent = engine.CreateObject("parent");
  Object& disc = Physics().OverlapPoint({5, 0})->GetObject();
  disc.SetParent(parent);
  parent->SetActive(false);
  EXPECT_EQ(NameOf(Physics().OverlapPoint({5, 0})), "none") << "an inactive parent hides it";
  EXPECT_FALSE(Physics().Linecast({5, 4}, {5, 0}));
  parent->SetActive(true);
  EXPECT_EQ(NameOf(Physics().OverlapPoint({5, 0})), "disc");
  // Enabling and reactivating must restore the original four without leaving a duplicate entry;
  // the parent has no collider to count.
  EXPECT_EQ(Physics().ColliderCount(), 4u);
}

TEST_F(QueryTest, DestroyedObjectsLeaveTheWorldAtTheEndOfTheFrame) {
  Object& box = Physics().OverlapPoint({0, 0})->GetObject();
  // Taken before the destruction and read after the frame, to show that a hit does not keep its
  // collider alive or dangle.
  RaycastHit hit = Physics().Linecast({-4, 0}, {0, 0});
  box.Destroy();
  EXPECT_EQ(NameOf(Physics().OverlapPoint({0, 0})), "box") << "still there this frame";
  engine.RunFrames(1);
  EXPECT_EQ(NameOf(Physics().OverlapPoint({0, 0})), "none");
  EXPECT_FALSE(hit) << "a kept hit reads empty once its collider is gone";
  EXPECT_EQ(Physics().ColliderCount(), 3u);
}

TEST_F(QueryTest, TheNewestColliderWinsWhenSeveralQualify) {
  Box("cover", {0, 0}, {1, 1});
  EXPECT_EQ(NameOf(Physics().OverlapPoint({0, 0})), "cover");
  EXPECT_EQ(NamesOf(Physics().OverlapPointAll({0, 0})), (std::vector<std::string>{"cover", "box"}));
  // The cast starts inside both boxes, so both are hit at distance 0 and age breaks the tie.
  EXPECT_EQ(NameOf(Physics().Linecast({0.1f, 0.1f}, {3, 0}).collider.Get()), "cover")
      << "both hold the origin";
  // The list runs from newest to oldest, so its last entry is the original box.
  Collider* box = Physics().OverlapPointAll({0, 0}).back();
  box->SetEnabled(false);
  box->SetEnabled(true);
  EXPECT_EQ(NameOf(Physics().OverlapPoint({0, 0})), "box") << "re-entering makes it newest";
}

}  // namespace
}  // namespace engine::test
