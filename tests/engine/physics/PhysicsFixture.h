/*
 * Gives physics tests an engine and short helpers that build one object with one configured
 * collider. The helpers go through Place, which hands back a hidden object; they then add the
 * collider, set its fields and show the object. That order matters because a field changed after
 * showing reaches the physics world only at a later fixed step or sync. NameOf and NamesOf turn
 * query results into strings that compare easily.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/EdgeCollider.h"
#include "engine/physics/PolygonCollider.h"

namespace engine::test {

// A small headless scene to put colliders in. Each helper configures the collider before its
// object is shown, the way a copied template arrives.
class PhysicsFixture : public ::testing::Test {
 protected:
  // Returns the object inactive, so the caller must activate it once its components are set up.
  Object* Place(const std::string& name, Vec2 position, int layer = 0) {
    Object* object = engine.CreateObject(name);
    object->SetActive(false);
    object->SetPosition(position);
    object->SetLayer(layer);
    return object;
  }

  BoxCollider* Box(const std::string& name, Vec2 position, Vec2 size, int layer = 0,
                   bool trigger = false) {
    Object* object = Place(name, position, layer);
    auto* box = object->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = trigger;
    // Activation comes last, so the box enters the world with its final size and trigger flag.
    object->SetActive(true);
    return box;
  }

  CircleCollider* Circle(const std::string& name, Vec2 position, float radius, int layer = 0,
                         bool trigger = false) {
    Object* object = Place(name, position, layer);
    auto* circle = object->AddComponent<CircleCollider>();
    circle->radius = radius;
    circle->isTrigger = trigger;
    object->SetActive(true);
    return circle;
  }

  PolygonCollider* Polygon(const std::string& name, Vec2 position, std::vector<Vec2> points) {
    Object* object = Place(name, position);
    auto* polygon = object->AddComponent<PolygonCollider>();
    polygon->points = std::move(points);
    object->SetActive(true);
    return polygon;
  }

  EdgeCollider* Edge(const std::string& name, Vec2 position, std::vector<Vec2> points) {
    Object* object = Place(name, position);
    auto* edge = object->AddComponent<EdgeCollider>();
    edge->points = std::move(points);
    object->SetActive(true);
    return edge;
  }

  PhysicsWorld& Physics() { return engine.Physics(); }

  // Maps null to "none", so a query that finds nothing compares like any other result. No test
  // object should bear that name.
  static std::string NameOf(const Collider* collider) {
    return collider ? collider->GetObject().Name() : "none";
  }
  // Keeps the order of the query's results, which tests rely on to check newest first.
  static std::vector<std::string> NamesOf(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (const Collider* collider : colliders) names.push_back(NameOf(collider));
    return names;
  }

  // GoogleTest builds a new fixture for each test, so no objects carry over between tests.
  Engine engine;
};

}  // namespace engine::test
