/*
 * Ties a named set of skeleton data to one figure on an object. Initialize builds a skeleton and
 * an animation state over the same shared data; after that each update moves the state forward in
 * scaled time and copies the resulting pose onto the skeleton.
 */
#include "engine/animation/SkeletonAnimation.h"

#include "engine/animation/SkeletonDataLibrary.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// The copy's skeleton and state start empty, so it is not valid yet and even a non-overwriting
// Initialize builds them.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& other)
    : ComponentOf<SkeletonAnimation>(other),
      skeletonDataName(other.skeletonDataName),
      initialSkinName(other.initialSkinName),
      animationName(other.animationName),
      loop(other.loop),
      timeScale(other.timeScale) {}

void SkeletonAnimation::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("skeletonDataName", skeletonDataName);
  v.Field("initialSkinName", initialSkinName);
  v.Field("animationName", animationName);
  v.Field("loop", loop);
  v.Field("timeScale", timeScale, Range::UpTo(100));
}

void SkeletonAnimation::OnCreate() {
  Initialize(false);
}

void SkeletonAnimation::OnUpdate() {
  if (!IsValid()) return;
  _state.Update(GetEngine().GetTime().DeltaTime() * timeScale);
  Refresh();
}

void SkeletonAnimation::Initialize(bool overwrite) {
  // A changed name rebuilds even without `overwrite`, and a name whose data failed to load is
  // looked up again, since the figure is still invalid.
  if (!overwrite && IsValid() && _loadedName == skeletonDataName) return;
  _loadedName = skeletonDataName;
  // No name yet is an empty figure, not a fault: code often names the data after AddComponent.
  std::shared_ptr<const SkeletonData> data;
  if (!skeletonDataName.empty()) data = SkeletonDataLibrary::Shared().Get(skeletonDataName);
  _skeleton = Skeleton(data);
  _state = AnimationState(data);
  if (!data) return;
  if (!initialSkinName.empty()) _skeleton.SetSkin(initialSkinName);
  if (!animationName.empty()) _state.SetAnimation(0, animationName, loop);
  // Poses the figure at once, so the starting animation shows before the first OnUpdate.
  Refresh();
}

void SkeletonAnimation::Refresh() {
  _state.Apply(_skeleton);
}

std::string SkeletonAnimation::CurrentAnimation() const {
  const TrackEntry* entry = _state.GetCurrent(0);
  return entry ? entry->Animation() : std::string();
}

float SkeletonAnimation::CurrentTime() const {
  const TrackEntry* entry = _state.GetCurrent(0);
  return entry ? entry->AnimationTime() : 0;
}

MeshRenderer* SkeletonAnimation::GetRenderer() const {
  return GetObject().GetComponent<MeshRenderer>();
}

}  // namespace engine
