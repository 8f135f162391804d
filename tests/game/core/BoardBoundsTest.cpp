/*
 * Builds small levels and compares the box BoardBounds::Of gives for them with corners worked out
 * by hand. With a wall tag, a wall widens the box only across its length, and only where it runs
 * beside the other pieces; without one, a wall counts whole like the rest.
 */
#include "game/core/BoardBounds.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/SpriteRenderer.h"

namespace Core {
namespace {

using engine::Vec2;

engine::Object* Box(engine::Object& parent, const char* tag, Vec2 position, Vec2 size) {
  engine::Object* object = parent.GetEngine()->CreateObject("box", &parent);
  object->SetTag(tag);
  object->SetLocalPosition(position);
  object->AddComponent<engine::BoxCollider>()->size = size;
  return object;
}

// A board of two figures at (-2, -4) and (2, 4), their colliders 1 x 1.5, with one wall of
// each kind: `wall` at `at`, `size` across.
struct Case {
  const char* what;
  Vec2 at;
  Vec2 size;
  Vec2 min;
  Vec2 max;
};

TEST(BoardBounds, CountsWallsAcrossTheirLengthAndAlongItOnlyBesideTheRest) {
  const Case cases[] = {
      {"a wall inside the rest adds nothing", {0, 0}, {0.5f, 4}, {-2.5f, -4.75f}, {2.5f, 4.75f}},
      {"an upright wall running off the top counts as wide as it is",
       {3.5f, 6},
       {1, 15},
       {-2.5f, -4.75f},
       {4, 4.75f}},
      {"a flat wall running off the side counts as high as it is",
       {-5, 5.5f},
       {12, 1},
       {-2.5f, -4.75f},
       {2.5f, 6}},
      {"a wall beside the rest, not along it, does not count",
       {8, 9},
       {6, 0.5f},
       {-2.5f, -4.75f},
       {2.5f, 4.75f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Engine engine;
    engine::Object* level = engine.CreateObject("level");
    Box(*level, "Untagged", {-2, -4}, {1, 1.5f});
    engine::Object* partner = Box(*level, "Untagged", {2, 4}, {1, 1.5f});
    // The figures' upper right corner, (2.5, 4.75), comes from this one, so an inactive object has
    // to count.
    partner->SetActive(false);
    Box(*level, "Wall", c.at, c.size);
    BoardBounds board = BoardBounds::Of(*level, "Wall");
    EXPECT_NEAR(board.Min().x, c.min.x, 1e-4f);
    EXPECT_NEAR(board.Min().y, c.min.y, 1e-4f);
    EXPECT_NEAR(board.Max().x, c.max.x, 1e-4f);
    EXPECT_NEAR(board.Max().y, c.max.y, 1e-4f);
  }
}

// In world units the sprite spans x 0..2, since its scale doubles the width and the level is
// shifted by 1; the wall, at x 6, spans x 5.5..6.5 and y -10..10. The left edge comes from the
// sprite, the others from the wall.
TEST(BoardBounds, TakesSpritesAndCirclesWhereTheirObjectsPutThemAndEveryWallOfAMaze) {
  engine::Engine engine;
  engine::Object* level = engine.CreateObject("level");
  level->SetLocalPosition({1, 0});
  engine::Object* sprite = engine.CreateObject("sprite", level);
  sprite->SetLocalPosition({0, 3});
  sprite->SetLocalScale({2, 1});
  sprite->AddComponent<engine::SpriteRenderer>()->size = {1, 1};
  engine::Object* hole = engine.CreateObject("hole", level);
  hole->SetLocalPosition({0, -3});
  hole->AddComponent<engine::CircleCollider>()->radius = 0.5f;
  Box(*level, "Wall", {5, 0}, {1, 20});
  BoardBounds board = BoardBounds::Of(*level);
  EXPECT_EQ(board.Min(), Vec2(0, -10));
  EXPECT_EQ(board.Max(), Vec2(6.5f, 10));
  EXPECT_TRUE(BoardBounds::Of(*engine.CreateObject("empty")).Empty());
}

}  // namespace
}  // namespace Core
