/*
 * Plays one animation at a time: a clip found by name fills the single track, Update advances it
 * and fires completion callbacks, and Apply poses a skeleton from its current name and time.
 */
#include "engine/animation/AnimationState.h"

#include "engine/util/Log.h"

namespace engine {

TrackEntry* AnimationState::SetAnimation(int track, std::string_view animation, bool loop) {
  // Runs before the lookup, so an unknown name leaves track 0 empty instead of playing the old
  // animation.
  ClearTrack(track);
  if (track < 0 || track >= TRACK_COUNT) {
    Log::Warning("animation: no track ", track);
    return nullptr;
  }
  const AnimationClip* clip = _data ? _data->FindAnimation(animation) : nullptr;
  if (!clip) {
    Log::Warning("animation: skeleton ", _data ? _data->Name() : std::string("(none)"),
                 " has no animation \"", animation, "\"");
    return nullptr;
  }
  _track = std::make_shared<TrackEntry>(clip->name, clip->duration, loop);
  // The state keeps ownership; don't hold this pointer past the next set or clear.
  return _track.get();
}

void AnimationState::ClearTracks() {
  _track.reset();
}

void AnimationState::ClearTrack(int track) {
  if (track == 0) _track.reset();
}

TrackEntry* AnimationState::GetCurrent(int track) const {
  return track == 0 ? _track.get() : nullptr;
}

void AnimationState::Update(float seconds) {
  // Held here: a completion callback may replace or clear the track it belongs to.
  std::shared_ptr<TrackEntry> entry = _track;
  if (!entry) return;
  int completions = entry->AdvanceTime(seconds);
  // If three completions are due and the first callback replaces the track, the other two are
  // dropped.
  for (int i = 0; i < completions && _track == entry; ++i) {
    if (entry->onComplete) entry->onComplete();
  }
}

void AnimationState::Apply(Skeleton& skeleton) const {
  if (_track) {
    skeleton.SetPose(_track->Animation(), _track->AnimationTime());
  }
}

}  // namespace engine
