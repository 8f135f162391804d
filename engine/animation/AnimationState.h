#pragma once

#include <memory>
#include <string_view>

#include "engine/animation/Skeleton.h"
#include "engine/animation/TrackEntry.h"

namespace engine {

// Which animation plays on a skeleton, and how far into it. One track (0) — the figures of this
// game play one animation at a time. Time comes from Update (the owning SkeletonAnimation calls
// it with scaled frame time).
class AnimationState {
 public:
  static constexpr int TRACK_COUNT = 1;

  AnimationState() = default;
  explicit AnimationState(std::shared_ptr<const SkeletonData> data) : _data(std::move(data)) {}

  // Starts `animation` on `track` from its beginning, replacing what played there. An unknown
  // animation or track is logged and leaves the track empty; the result is then null.
  TrackEntry* SetAnimation(int track, std::string_view animation, bool loop);
  // Empties every track (the figure keeps its last pose until set to the set-up pose).
  void ClearTracks();
  void ClearTrack(int track);

  // The entry on `track`, or null.
  [[nodiscard]] TrackEntry* GetCurrent(int track) const;

  // Advances time and runs completion callbacks.
  void Update(float seconds);
  // Poses `skeleton` for the current time: the animation on track 0, or no pose when empty.
  void Apply(Skeleton& skeleton) const;

 private:
  std::shared_ptr<const SkeletonData> _data;
  std::shared_ptr<TrackEntry> _track;
};

}  // namespace engine
