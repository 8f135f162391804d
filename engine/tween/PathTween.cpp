/*
 * Moves the target along a polyline by arc length. Begin stores the running distance at each path
 * point; Apply turns eased progress into a distance, places the object there, and only then
 * reports the waypoints passed, so a callback sees the object already moved.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>

namespace engine {

PathTween::PathTween(Object& target, std::vector<Vec2> points, float duration)
    : Tween(duration), _target(&target), _points(std::move(points)) {}

PathTween& PathTween::OnWaypoint(WaypointCallback callback) {
  _onWaypoint = std::move(callback);
  return *this;
}

void PathTween::Begin() {
  _path.clear();
  _path.push_back(_target->Position());
  _path.insert(_path.end(), _points.begin(), _points.end());
  _reachedAt.assign(1, 0);
  for (std::size_t k = 1; k < _path.size(); ++k) {
    _reachedAt.push_back(_reachedAt.back() + Vec2::Distance(_path[k - 1], _path[k]));
  }
}

bool PathTween::Apply(float eased) {
  // Progress above 1 is held at the end of the path.
  float distance = eased >= 1 ? _reachedAt.back() : eased * _reachedAt.back();
  _target->SetPosition(PointAtDistance(distance));
  return ReportWaypointsUpTo(distance);
}

Vec2 PathTween::PointAtDistance(float distance) const {
  // The first waypoint lying beyond `distance` ends the segment the object is on.
  auto beyond = std::upper_bound(_reachedAt.begin(), _reachedAt.end(), distance);
  if (beyond == _reachedAt.end()) return _path.back();
  // With _reachedAt 0, 5, 11 and distance 8, end is 2 and the object is (8 - 5) / 6, half way
  // along the second segment. The entry found is strictly greater than distance, so a repeated
  // point never gives a zero length.
  auto end = static_cast<std::size_t>(beyond - _reachedAt.begin());
  float from = _reachedAt[end - 1];
  float length = *beyond - from;
  return Vec2::Lerp(_path[end - 1], _path[end], (distance - from) / length);
}

bool PathTween::ReportWaypointsUpTo(float distance) {
  while (_nextWaypoint < static_cast<int>(_reachedAt.size()) &&
         _reachedAt[static_cast<std::size_t>(_nextWaypoint)] <= distance) {
    // Step on before the callback: if it completes this tween through KillAll, the nested report
    // must not repeat this index.
    int index = _nextWaypoint++;
    if (_onWaypoint) {
      _onWaypoint(index);
      if (!IsRunning()) return false;
    }
  }
  return true;
}

}  // namespace engine
