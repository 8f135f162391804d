/*
 * Finds what the scanner can see: colliders within `r`, inside a cone around the object's up axis
 * and with no wall between. FindVisibleTargets scans for partners first, then for hidden
 * obstacles, and raises an event for a new find. The two lists differ in memory: `visibleTargets`
 * is rebuilt at each scan, so a partner in view is raised again while anyone listens, but
 * `obstacles` is kept, so an obstacle is raised once.
 */
#include "game/maze_mode/Scanner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/maze_mode/DrawerTarget.h"
#include "game/obstacles/DarkItem.h"

namespace Controller::MazeMode {

namespace {

constexpr float MIN_DISTANCE = 0.00001f;
constexpr double MIN_NORM = 1e-15;
constexpr double DEGREES_PER_RADIAN = 57.29578;

bool Listed(const std::vector<engine::Ref<engine::Object>>& list, const engine::Object& object) {
  return std::any_of(list.begin(), list.end(),
                     [&](const engine::Ref<engine::Object>& o) { return o.Get() == &object; });
}

// The angle in degrees between `d` and `up`; 0 when either has no length.
double AngleBetween(engine::Vec2 d, engine::Vec2 up) {
  double norm = std::sqrt(static_cast<double>(d.x * d.x + d.y * d.y) *
                          static_cast<double>(up.x * up.x + up.y * up.y));
  if (norm < MIN_NORM) return 0;
  // Rounding can push the quotient just past 1, where acos would return NaN.
  double k = std::clamp(static_cast<double>(d.x * up.x + d.y * up.y) / norm, -1.0, 1.0);
  return std::acos(k) * DEGREES_PER_RADIAN;
}

}  // namespace

void Scanner::Reflect(engine::FieldVisitor& v) {
  v.Field("r", r, engine::Range::UpTo());
  v.Field("viewAngle", viewAngle, engine::Range::Turn());
  v.Field("targetMask", targetMask, engine::Range::Mask());
  v.Field("wallMask", wallMask, engine::Range::Mask());
  v.Field("obstaclesMask", obstaclesMask, engine::Range::Mask());
}

engine::Vec2 Scanner::UpAxis() const {
  constexpr float RADIANS_PER_DEGREE = 3.14159265f / 180.0f;
  float turn = GetObject().Rotation() * RADIANS_PER_DEGREE;
  // A rotation of 0 gives (0, 1) and one of 90 degrees gives (-1, 0), so positive turns run
  // counterclockwise.
  return {-std::sin(turn), std::cos(turn)};
}

bool Scanner::Sees(const engine::Object& object) const {
  engine::Vec2 from = GetObject().Position();
  engine::Vec2 offset = object.Position() - from;
  float length = std::hypot(offset.x, offset.y);
  engine::Vec2 direction = length > MIN_DISTANCE ? offset * (1.0f / length) : engine::Vec2{};
  // `viewAngle` is the full cone: at 90, a target 44 degrees off the axis passes and one at 45
  // does not. A target at the scanner's own position counts as angle 0.
  if (AngleBetween(direction, UpAxis()) >= viewAngle * 0.5f) return false;
  // A ray of no length meets nothing.
  if (length <= MIN_DISTANCE) return true;
  // The ray ends at the target's position and tests wallMask alone, so things on other layers hide
  // nothing.
  return !GetEngine().Physics().Raycast(from, direction, length, wallMask);
}

void Scanner::FindVisibleTargets() {
  visibleTargets.clear();
  engine::Vec2 centre = GetObject().Position();
  FindTargets(centre);
  FindObstacles(centre);
}

void Scanner::FindTargets(engine::Vec2 centre) {
  for (engine::Collider* collider : GetEngine().Physics().OverlapCircleAll(centre, r, targetMask)) {
    engine::Object& target = collider->GetObject();
    // A target with several colliders in the circle comes up several times but is raised once a
    // scan.
    if (!Sees(target) || Listed(visibleTargets, target)) continue;
    visibleTargets.emplace_back(&target);
    // Read afresh: a handler may have emptied the event during an earlier raise.
    if (!OnTargetsChanged.Empty()) OnTargetsChanged.Raise(target.GetComponent<DrawerTarget>());
  }
}

void Scanner::FindObstacles(engine::Vec2 centre) {
  for (engine::Collider* collider :
       GetEngine().Physics().OverlapCircleAll(centre, r, obstaclesMask)) {
    engine::Object& obstacle = collider->GetObject();
    if (!Sees(obstacle) || Listed(obstacles, obstacle)) continue;
    auto* item = obstacle.GetComponent<Item::Obstacle::DarkItem>();
    if (item) item->Active();
    obstacles.emplace_back(&obstacle);
    if (!OnObstaclesChanged.Empty()) OnObstaclesChanged.Raise(item);
  }
}

}  // namespace Controller::MazeMode
