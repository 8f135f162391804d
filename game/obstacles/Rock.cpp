/*
 * Slides a rock along its tween once, after shortening the tween so that it ends before the first
 * wall. Move fixes the start, lets Reach replace the authored end with the farthest free position,
 * and then plays the tween.
 */
#include "game/obstacles/Rock.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/UiTween.h"

namespace Item::Obstacle {

void Rock::Reflect(engine::FieldVisitor& v) {
  v.Field("tween", tween);
  v.Field("moved", moved);
  v.Field("wallMask", wallMask);
}

void Rock::Move() {
  if (moved) return;
  moved = true;
  if (!tween) return;
  // Must come before Reach, which searches from the captured start.
  tween->CaptureFrom();
  tween->toVector = Reach(tween->fromVector, tween->toVector);
  tween->ResetToBeginning();
  tween->PlayForward();
}

engine::Vec2 Rock::Reach(engine::Vec2 from, engine::Vec2 to) const {
  const auto* box = GetObject().GetComponent<engine::BoxCollider>();
  if (!wallMask || !box) return to;
  const engine::Object& rock = GetObject();
  engine::Vec2 scale = rock.LossyScale();
  // A box 1 wide at scale 2 is tested as 2 - 0.04 = 1.96 wide; the floor of 0 keeps tiny boxes
  // from a negative size.
  engine::Vec2 size{std::max(0.0f, box->size.x * std::fabs(scale.x) - 2 * WALL_SLACK),
                    std::max(0.0f, box->size.y * std::fabs(scale.y) - 2 * WALL_SLACK)};
  engine::Vec2 offset = rock.TransformPoint(box->offset) - rock.Position();
  const engine::Object* parent = rock.Parent();
  // A slide of 0.05 takes 3 steps. The minimum of 1 avoids dividing by zero when both ends
  // coincide.
  int steps =
      std::max(1, static_cast<int>(std::ceil(engine::Vec2::Distance(from, to) / REACH_STEP)));
  engine::Vec2 reached = from;
  for (int i = 1; i <= steps; ++i) {
    engine::Vec2 local = engine::Vec2::Lerp(from, to, static_cast<float>(i) / steps);
    engine::Vec2 world = parent ? parent->TransformPoint(local) : local;
    // The search ends at the first hit, so free space beyond a wall is never reached. A hit on the
    // first step leaves the rock where it started.
    if (GetEngine().Physics().OverlapBox(world + offset, size, rock.Rotation(), wallMask)) break;
    reached = local;
  }
  return reached;
}

}  // namespace Item::Obstacle
