/*
 * Checks how a collider's fields and its object's transform become a shape in the physics world,
 * and when later changes take effect. Shapes are observed from outside, by asking which collider
 * covers a point just inside or just outside the expected outline. A collider shown with its
 * fields already set can be queried at once, whereas a later move or field change waits for a
 * fixed step or an explicit SyncTransforms. The remaining tests cover outlines without area,
 * reflection of the fields and copying from templates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/FieldVisitor.h"

namespace engine::test {
namespace {

class ColliderTest : public PhysicsFixture {};

TEST_F(ColliderTest, MovedObjectsCarryTheirCollidersAtTheNextFixedStep) {
  BoxCollider* box = Box("box", {0, 0}, {2, 2});
  box->GetObject().SetPosition({10, 0});
  EXPECT_EQ(NameOf(Physics().OverlapPoint({0, 0})), "box") << "not moved before the step";
  // Two frames make 0.033 s, enough for one step.
  engine.RunFrames(2);  // the first 1/60 s frame holds no 0.02 s step
  EXPECT_EQ(NameOf(Physics().OverlapPoint({0, 0})), "none");
  EXPECT_EQ(NameOf(Physics().OverlapPoint({10, 0})), "box");

  box->GetObject().SetPosition({20, 0});
  Physics().SyncTransforms();
  EXPECT_EQ(NameOf(Physics().OverlapPoint({20, 0})), "box") << "synced on demand";
}

// The label doubles as the object's name, so a hit is checked against it directly. The inside
// point must find the box and the outside point must find nothing.
struct TransformCase {
  const char* label;
  Vec2 scale;
  float rotation;
  Vec2 offset;
  Vec2 inside;
  Vec2 outside;
};

// A 2 x 1 box at (10, 10) under various transforms.
TEST_F(ColliderTest, ScaleRotationAndOffsetShapeTheCollider) {
  // Scale and rotation act on the offset as well as on the box. In "offset and turned", (3, 0)
  // becomes (0, 3), so the centre is (10, 13) and the box spans y 12 to 14. In "offset and
  // scaled", the offset doubles to 6, so the box spans x 14 to 18 and misses x = 13.
  const TransformCase cases[] = {
      {"plain", {1, 1}, 0, {0, 0}, {10.9f, 10.4f}, {10, 10.6f}},
      {"scaled twice", {2, 2}, 0, {0, 0}, {11.9f, 10.9f}, {12.1f, 10}},
      {"flipped", {-1, 1}, 0, {0, 0}, {9.1f, 10.4f}, {10, 10.6f}},
      {"turned a quarter", {1, 1}, 90, {0, 0}, {10.4f, 10.9f}, {10.9f, 10}},
      {"offset", {1, 1}, 0, {3, 0}, {13.9f, 10}, {11.9f, 10}},
      {"offset and turned", {1, 1}, 90, {3, 0}, {10, 13.9f}, {13, 10}},
      {"offset and scaled", {2, 1}, 0, {3, 0}, {16, 10}, {13, 10}},
  };
  for (const TransformCase& c : cases) {
    Object* object = Place(c.label, {10, 10});
    object->SetLocalScale(c.scale);
    object->SetLocalRotation(c.rotation);
    auto* box = object->AddComponent<BoxCollider>();
    box->size = {2, 1};
    box->offset = c.offset;
    // Shown after all fields are set, so the queries need no step or sync first.
    object->SetActive(true);
    EXPECT_EQ(NameOf(Physics().OverlapPoint(c.inside)), c.label) << c.label;
    EXPECT_EQ(NameOf(Physics().OverlapPoint(c.outside)), "none") << c.label;
    // All cases share the spot (10, 10), so this box must go before the next one is tested.
    object->SetActive(false);
  }
}

TEST_F(ColliderTest, ChildrenFollowTheirMovedParent) {
  Object* parent = engine.CreateObject("parent");
  parent->SetLocalScale({2, 2});
  Object* child = engine.CreateObject("child", parent);
  child->SetLocalPosition({1, 0});
  child->AddComponent<CircleCollider>()->radius = 0.5f;
  Physics().SyncTransforms();
  // The parent's scale of 2 doubles both the child's local position and its radius.
  EXPECT_EQ(NameOf(Physics().OverlapPoint({2.9f, 0})), "child") << "radius 1 at (2, 0)";

  parent->SetPosition({0, 5});
  parent->SetLocalRotation(90);
  engine.RunFrames(2);
  // The quarter turn takes the scaled offset (2, 0) to (0, 2), and the parent adds (0, 5). The
  // disc is centred on (0, 7) and reaches up to y = 8.
  EXPECT_EQ(NameOf(Physics().OverlapPoint({0, 7.9f})), "child");
  EXPECT_EQ(NameOf(Physics().OverlapPoint({2, 0})), "none");
}

TEST_F(ColliderTest, ChangedFieldsApplyAtTheNextFixedStep) {
  BoxCollider* box = Box("box", {0, 0}, {1, 1});
  box->size = {4, 4};
  EXPECT_EQ(NameOf(Physics().OverlapPoint({1.5f, 0})), "none");
  engine.RunFrames(2);
  EXPECT_EQ(NameOf(Physics().OverlapPoint({1.5f, 0})), "box");

  auto* polygon = Polygon("polygon", {10, 0}, {{0, 0}, {1, 0}, {0, 1}});
  polygon->points = {{0, 0}, {3, 0}, {0, 3}};
  Physics().SyncTransforms();
  // The point is (1.4, 1.4) from the object. Its sum of 2.8 lies under the new slanted edge at 3
  // but beyond the old one at 1.
  EXPECT_EQ(NameOf(Physics().OverlapPoint({11.4f, 1.4f})), "polygon");
}

TEST_F(ColliderTest, DegenerateOutlinesMakeNoShapeAndNeverAbort) {
  Polygon("two points", {0, 0}, {{0, 0}, {1, 1}});
  Polygon("a line", {0, 0}, {{0, 0}, {1, 1}, {2, 2}});
  Polygon("repeated", {0, 0}, {{0, 0}, {0, 0}, {0, 0}});
  Edge("one point", {0, 0}, {{0, 0}});
  Box("flat", {0, 0}, {0, 0});
  Physics().SyncTransforms();
  // This segment crosses the diagonal through (0, 0) and (1, 1) at (0.5, 0.5), so it would hit
  // either of the first two outlines if they had made a shape.
  EXPECT_EQ(NameOf(Physics().Linecast({-1, 0.5f}, {3, 0.5f}).collider.Get()), "none");
  EXPECT_TRUE(Physics().OverlapPointAll({0.5f, 0.5f}).empty());
  EXPECT_EQ(NamesOf(Physics().OverlapCircleAll({0, 0}, 0.1f)), (std::vector<std::string>{"flat"}))
      << "a box of size 0 is a point";
}

TEST_F(ColliderTest, PolygonsOfManyPointsAndEitherWindingAreFilled) {
  std::vector<Vec2> octagonAndMore;
  for (int i = 0; i < 12; ++i) {
    // Twelve steps of 30 degrees go once round the unit circle, counter-clockwise.
    float angle = static_cast<float>(i) * 3.14159265f / 6;
    octagonAndMore.push_back({std::cos(angle), std::sin(angle)});
  }
  Polygon("round", {0, 0}, octagonAndMore);
  Polygon("clockwise", {5, 0}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  EXPECT_EQ(NameOf(Physics().OverlapPoint({0.9f, 0})), "round");
  // A hit at the centre shows that the interior is filled, not just the outline.
  EXPECT_EQ(NameOf(Physics().OverlapPoint({0, 0})), "round");
  EXPECT_EQ(NameOf(Physics().OverlapPoint({5.5f, 0.5f})), "clockwise");
}

// Lists the names of the fields a component reflects.
class FieldNames : public FieldVisitor {
 public:
  std::vector<std::string> names;
  // There is one overload for each field type the colliders reflect. The value is ignored, and the
  // name is copied into a string so that it outlives the view.
  void Value(std::string_view name, bool&) override { names.emplace_back(name); }
  void Value(std::string_view name, float&) override { names.emplace_back(name); }
  void Value(std::string_view name, Vec2&) override { names.emplace_back(name); }
  void Value(std::string_view name, std::vector<Vec2>&) override { names.emplace_back(name); }
};

TEST_F(ColliderTest, EveryAuthoredFieldIsReflected) {
  auto names = [](Component&& component) {
    FieldNames visitor;
    component.Reflect(visitor);
    return visitor.names;
  };
  using Names = std::vector<std::string>;
  // The comparison includes order: the fields shared by all colliders come first, then the shape's
  // own.
  EXPECT_EQ(names(BoxCollider{}), (Names{"isTrigger", "offset", "size"}));
  EXPECT_EQ(names(CircleCollider{}), (Names{"isTrigger", "offset", "radius"}));
  EXPECT_EQ(names(PolygonCollider{}), (Names{"isTrigger", "offset", "points"}));
  EXPECT_EQ(names(EdgeCollider{}), (Names{"isTrigger", "offset", "points"}));
}

TEST_F(ColliderTest, CopiesOfATemplateEnterTheWorldWithTheirAuthoredShape) {
  auto wall = Object::CreateTemplate("wall");
  auto* box = wall->AddComponent<BoxCollider>();
  box->size = {4, 1};
  box->isTrigger = true;
  EXPECT_FALSE(box->IsRegistered()) << "templates take no part";

  Object* first = engine.Instantiate(*wall, nullptr, {0, 0});
  // Copied from the live first copy rather than the template, so both kinds of source are covered.
  Object* second = engine.Instantiate(*first, nullptr, {0, 10});
  engine.RunFrames(2);
  // The template's own collider is not counted.
  EXPECT_EQ(Physics().ColliderCount(), 2u);
  // x = 1.9 lies within the half-width of 2 that the authored width of 4 gives.
  Collider* found = Physics().OverlapPoint({1.9f, 10});
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(&found->GetObject(), second);
  EXPECT_TRUE(found->isTrigger);
  EXPECT_EQ(NameOf(Physics().OverlapPoint({1.9f, 0})), "wall");
}

}  // namespace
}  // namespace engine::test
