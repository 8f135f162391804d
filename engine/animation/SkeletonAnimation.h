#pragma once

#include <memory>
#include <string>

#include "engine/animation/AnimationState.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Component.h"

namespace engine {

class MeshRenderer;

// A skeletal figure on an object: the data named `skeletonDataName` (see SkeletonDataLibrary),
// a Skeleton (skin, slot colours, horizontal scale) and an AnimationState (track 0). Put a
// MeshRenderer on the same object to draw it; that renderer's sortingOrder and enabled flag
// place and show the figure.
//
// The data is resolved by Initialize, which runs by itself at creation; changing the data is
//   anim->skeletonDataName = "skin_3"; anim->Initialize(true);
// The state advances in the per-frame update by scaled time × timeScale, then poses the
// skeleton; `Refresh()` poses it at once (after changing skin or animation outside the frame).
class SkeletonAnimation : public ComponentOf<SkeletonAnimation> {
 public:
  std::string skeletonDataName;
  // Skin worn after Initialize ("" = the data's default).
  std::string initialSkinName;
  // Animation set on track 0 by Initialize ("" = none), looping when `loop`.
  std::string animationName;
  bool loop = true;
  float timeScale = 1;

  SkeletonAnimation() = default;
  // Copies authored fields; the copy resolves its own skeleton and state at creation.
  SkeletonAnimation(const SkeletonAnimation& other);

  void Reflect(FieldVisitor& v) override;
  void OnCreate() override;
  void OnUpdate() override;

  // Loads the data named skeletonDataName and rebuilds the skeleton and state from it: the
  // initial skin, scale 1, set-up pose, and animationName on track 0. Without `overwrite`,
  // nothing happens when data of that name is already in place. Unknown data is logged (by the
  // library) and leaves the figure empty (IsValid false), as does an empty name; every other
  // call is then a quiet no-op.
  void Initialize(bool overwrite);
  [[nodiscard]] bool IsValid() const { return _skeleton.HasData(); }

  [[nodiscard]] Skeleton& GetSkeleton() { return _skeleton; }
  [[nodiscard]] const Skeleton& GetSkeleton() const { return _skeleton; }
  [[nodiscard]] AnimationState& GetState() { return _state; }
  [[nodiscard]] const AnimationState& GetState() const { return _state; }

  // Poses the skeleton from the state now.
  void Refresh();
  // The current animation on track 0 and the time into it ("" and 0 when none plays).
  [[nodiscard]] std::string CurrentAnimation() const;
  [[nodiscard]] float CurrentTime() const;

  // The MeshRenderer beside it, or null.
  [[nodiscard]] MeshRenderer* GetRenderer() const;

 private:
  std::string _loadedName;
  Skeleton _skeleton;
  AnimationState _state;
};

}  // namespace engine
