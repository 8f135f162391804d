#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"

namespace Item::Obstacle {
class DarkItem;
}

namespace Controller::MazeMode {

class DrawerTarget;

// The maze character's sight. Every frame it looks, within `r` and the view cone around its up
// axis, for the partner and for hidden obstacles, counting only what no wall stands in front
// of. The partner is reported in every frame it is in sight; a hidden obstacle is revealed and
// reported once, when first seen.
class Scanner : public engine::ComponentOf<Scanner> {
 public:
  float r = 2;
  // Full opening of the cone in degrees; an object is inside when its angle from the up axis
  // is less than half of it.
  float viewAngle = 360;
  int targetMask = 0;
  int wallMask = 0;
  int obstaclesMask = 0;
  // Targets seen in the current frame.
  std::vector<engine::Ref<engine::Object>> visibleTargets;
  // Obstacles revealed so far; never emptied.
  std::vector<engine::Ref<engine::Object>> obstacles;
  engine::EventList<DrawerTarget*> OnTargetsChanged;
  engine::EventList<Item::Obstacle::DarkItem*> OnObstaclesChanged;

  void Reflect(engine::FieldVisitor& v) override;
  void OnUpdate() override { FindVisibleTargets(); }

  // Whether `object` lies in the cone and no wall stands on the straight line to it.
  [[nodiscard]] bool Sees(const engine::Object& object) const;

 private:
  void FindVisibleTargets();
  void FindTargets(engine::Vec2 centre);
  void FindObstacles(engine::Vec2 centre);
  [[nodiscard]] engine::Vec2 UpAxis() const;
};

}  // namespace Controller::MazeMode
