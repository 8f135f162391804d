/*
 * Dresses the partner at a path's end for its kind and for the skin in use, and tells where an
 * arriving character stands. OnStart marks the ring, adds the badge and then rebuilds the
 * skeleton; Position and Win later change what that set up, hiding the ring and swapping the badge
 * for the heart.
 */
#include "game/kavelo_mode/DrawerTarget.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/GameData.h"
#include "game/data/SkinData.h"
#include "game/kavelo_mode/TeamLook.h"

namespace Controller::KaveloMode {

void DrawerTarget::Reflect(engine::FieldVisitor& v) {
  v.Field("type", type, DrawerType::Both);
  v.Field("anim", anim);
  v.Field("s", s);
  v.Field("col", col);
  v.Field("fx", fx);
  v.Field("heart", heart);
}

void DrawerTarget::OnStart() {
  if (s) TeamLook::Mark(*s, type);
  _badge = engine::Ref<engine::Object>(TeamLook::Badge(GetObject(), type));
  if (!anim) return;
  anim->GetState().ClearTracks();
  // Without a record for the current skin, the skeleton data already set on anim stays in use.
  if (const Data::SkinInfo* record =
          Data::SkinData::Shared().SafeInfo(Data::GameData::CurrentSkin())) {
    anim->skeletonDataName = record->girlDataAsset;
  }
  anim->Initialize(true);
  const char* skinName = type == DrawerType::Girl   ? "red"
                         : type == DrawerType::Boy  ? "blue"
                         : type == DrawerType::Both ? "rainbow"
                                                    : "default";
  anim->GetSkeleton().SetSkin(skinName);
  anim->GetSkeleton().SetSlotsToSetupPose();
  // Stays after SetSlotsToSetupPose, because resetting the slots could undo the outfit colour.
  TeamLook::Dress(anim->GetSkeleton(), type);
  anim->Refresh();
}

engine::Vec2 DrawerTarget::Position(int id) {
  if (s) s->SetEnabled(false);
  return StandingPoint(id);
}

// The skin's `dis` moves the point to the left: a partner at (2, 3) with a dis of 0.5 gives (1.5,
// 3). An unknown skin gives 0, the partner's own position.
engine::Vec2 DrawerTarget::StandingPoint(int id) const {
  const Data::SkinInfo* record = Data::SkinData::Shared().SafeInfo(id);
  float dis = record ? record->dis : 0;
  engine::Vec2 target = GetObject().Position();
  return {target.x - dis, target.y};
}

void DrawerTarget::Win() {
  // The pair is together: the heart over the partner's head takes the badge's place.
  if (_badge) _badge->SetActive(false);
  if (heart) heart->SetActive(true);
  if (anim) {
    anim->GetSkeleton().SetScaleX(1);
    anim->GetState().SetAnimation(0, "win", true);
  }
  if (fx) fx->Play();
}

void DrawerTarget::ActiveCollider(bool active) {
  if (col) col->SetEnabled(active);
}

}  // namespace Controller::KaveloMode
