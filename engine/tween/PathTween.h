#pragma once

#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/tween/Tween.h"

namespace engine {

// Moves an object's world position from where it stands at the first advance through `points`
// in order, along straight segments at constant speed over the whole path (progress is shared
// by arc length, so a short path and a long one with the same duration end together).
//
// Waypoints: index 0 is the start position, reported at the first advance; index k is
// points[k-1], reported when it is reached. Every index is reported exactly once and in order,
// even when one frame passes several, and all are reported before onComplete. An empty point
// list holds the object still for the duration.
class PathTween final : public Tween {
 public:
  using WaypointCallback = std::function<void(int index)>;

  PathTween(Object& target, std::vector<Vec2> points, float duration);

  PathTween& OnWaypoint(WaypointCallback callback);
  [[nodiscard]] const std::vector<Vec2>& Points() const { return _points; }

 protected:
  [[nodiscard]] bool TargetAlive() const override { return _target.Alive(); }
  void Begin() override;
  bool Apply(float eased) override;

 private:
  [[nodiscard]] Vec2 PointAtDistance(float distance) const;
  bool ReportWaypointsUpTo(float distance);

  Ref<Object> _target;
  std::vector<Vec2> _points;
  // _path[0] is the start position, then the points; _reachedAt[k] is the arc length at _path[k].
  std::vector<Vec2> _path;
  std::vector<float> _reachedAt;
  int _nextWaypoint = 0;
  WaypointCallback _onWaypoint;
};

}  // namespace engine
