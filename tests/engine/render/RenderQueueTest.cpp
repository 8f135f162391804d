/*
 * Builds small object trees through Engine, collects them into a RenderQueue and checks what the
 * queue holds. The tests cover draw order, which renderers are left out, the data each item
 * carries, and the lights gathered beside the items. A queue is collected only after the scene is
 * set up, so each expectation describes the scene as it stood at that call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/render/GlobalLight2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/PointLight2D.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

std::vector<std::string> DrawOrder(const RenderQueue& queue) {
  std::vector<std::string> names;
  for (const RenderItem& item : queue.Items()) names.push_back(item.object->Name());
  return names;
}

class RenderQueueTest : public testing::Test {
 protected:
  Engine engine;

  // The object is created under the given parent, or as a root when there is none, so the order of
  // calls and the parents together fix the tree order.
  SpriteRenderer* Sprite(const char* name, int order, Object* parent = nullptr) {
    auto* sprite = engine.CreateObject(name, parent)->AddComponent<SpriteRenderer>();
    sprite->sortingOrder = order;
    return sprite;
  }
};

// Tree order is depth first: "grandchild" is created last, yet comes straight after "child" and
// before "second root". The sorting order outranks the tree, so "behind" at -5 precedes its own
// parent.
TEST_F(RenderQueueTest, SortsBySortingOrderThenTreeOrder) {
  Object* root = &Sprite("root", 0)->GetObject();
  Sprite("child", 0, root);
  Sprite("behind", -5, root);
  Sprite("front", 4);
  Sprite("second root", 0);
  Sprite("grandchild", 0, engine.FindObject("child"));
  EXPECT_EQ(
      DrawOrder(RenderQueue::Collect(engine)),
      (std::vector<std::string>{"behind", "root", "child", "grandchild", "second root", "front"}));
}

TEST_F(RenderQueueTest, ListsOnlyWhatIsDrawn) {
  Sprite("shown", 0);
  Sprite("disabled", 0)->SetEnabled(false);
  Object* hiddenParent = engine.CreateObject("hidden parent");
  Sprite("under hidden", 0, hiddenParent);
  hiddenParent->SetActive(false);

  auto* line = engine.CreateObject("line")->AddComponent<LineRenderer>();
  // One point makes no segment, so this line is expected to be missing from the queue while the
  // two-point one is listed.
  line->AddPosition({0, 0});
  auto* twoPointLine = engine.CreateObject("two point line")->AddComponent<LineRenderer>();
  twoPointLine->points = {{0, 0}, {1, 1}};

  engine.CreateObject("stopped particles")->AddComponent<ParticleEffect>();
  engine.CreateObject("playing particles")->AddComponent<ParticleEffect>()->Play();
  engine.CreateObject("hidden mesh")->AddComponent<MeshRenderer>()->SetEnabled(false);

  EXPECT_EQ(DrawOrder(RenderQueue::Collect(engine)),
            (std::vector<std::string>{"shown", "two point line", "playing particles"}));
}

TEST_F(RenderQueueTest, ItemsCarryKindWorldTransformAndSkeleton) {
  Object* parent = engine.CreateObject("parent");
  parent->SetPosition({2, 3});
  parent->SetLocalScale({-2, 2});
  Object* figure = engine.CreateObject("figure", parent);
  figure->SetLocalPosition({1, 0});
  figure->AddComponent<MeshRenderer>()->sortingOrder = 4;
  figure->AddComponent<SkeletonAnimation>();
  Sprite("plain", 0);

  RenderQueue queue = RenderQueue::Collect(engine);
  ASSERT_EQ(queue.Items().size(), 2u);
  // "plain" was created later but has order 0, below the mesh's 4, so the mesh is second.
  const RenderItem& mesh = queue.Items()[1];
  EXPECT_EQ(mesh.kind, Renderer::Kind::Mesh);
  EXPECT_EQ(mesh.sortingOrder, 4);
  EXPECT_EQ(mesh.skeleton, figure->GetComponent<SkeletonAnimation>());
  EXPECT_NE(mesh.As<MeshRenderer>(), nullptr);
  EXPECT_EQ(mesh.As<SpriteRenderer>(), nullptr);
  // World position is parent position plus scaled local position: x = 2 + (-2 * 1) = 0 and y = 3 +
  // (2 * 0) = 3. The mirrored scale keeps its sign.
  EXPECT_NEAR(mesh.position.x, 0, 1e-5f);
  EXPECT_NEAR(mesh.position.y, 3, 1e-5f);
  EXPECT_NEAR(mesh.scale.x, -2, 1e-5f);
  EXPECT_EQ(queue.Items()[0].skeleton, nullptr);
}

TEST_F(RenderQueueTest, CollectsTheGlobalLightAndThePointLights) {
  EXPECT_EQ(RenderQueue::Collect(engine).GlobalLight(), nullptr);
  // With no global light the ambient intensity is full, 1, not dark.
  EXPECT_FLOAT_EQ(RenderQueue::Collect(engine).AmbientIntensity(), 1);

  auto* global = engine.CreateObject("global")->AddComponent<GlobalLight2D>();
  global->SetIntensity(0.1f);
  engine.CreateObject("lamp")->AddComponent<PointLight2D>();
  engine.CreateObject("off lamp")->AddComponent<PointLight2D>()->SetEnabled(false);

  RenderQueue queue = RenderQueue::Collect(engine);
  EXPECT_EQ(queue.GlobalLight(), global);
  EXPECT_FLOAT_EQ(queue.AmbientIntensity(), 0.1f);
  ASSERT_EQ(queue.PointLights().size(), 1u);
  EXPECT_EQ(queue.PointLights()[0]->GetObject().Name(), "lamp");
}

}  // namespace
}  // namespace engine
