/*
 * Dresses the partner, reveals it and works out where the character stands beside it. Dress is the
 * shared route: OnStart passes it the worn skin, Test a skin to preview. The position methods read
 * the same skin records but leave the partner itself unmoved.
 */
#include "game/maze_mode/DrawerTarget.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEffect.h"
#include "game/data/GameData.h"
#include "game/data/SkinData.h"

namespace Controller::MazeMode {

namespace {
// Both figures of a maze level wear this skin of their skeleton, whichever skin is chosen: the
// choice picks the skeleton data.
constexpr const char* MAZE_SKIN = "blue";
}  // namespace

void DrawerTarget::Reflect(engine::FieldVisitor& v) {
  v.Field("anim", anim);
  v.Field("mesh", mesh);
  v.Field("shader", shader);
  v.Field("fx", fx);
  v.Field("heart", heart);
  v.Field("tmp", tmp);
}

void DrawerTarget::OnStart() {
  Dress(Data::GameData::CurrentSkin());
}

// The tracks are cleared and the data name is set before Initialize, so the rebuild takes up the
// new skeleton. The skin and setup pose go on afterwards, because they belong to the rebuilt one.
// An id without a record keeps the previous data.
void DrawerTarget::Dress(int skin) {
  if (!anim) return;
  anim->GetState().ClearTracks();
  if (const Data::SkinInfo* record = Data::SkinData::Shared().SafeInfo(skin)) {
    anim->skeletonDataName = record->girlDataAsset;
  }
  anim->Initialize(true);
  anim->GetSkeleton().SetSkin(MAZE_SKIN);
  anim->GetSkeleton().SetSlotsToSetupPose();
  anim->Refresh();
}

void DrawerTarget::OnUpdate() {
  if (mesh && !shader.empty() && mesh->material.shader != shader) mesh->material.shader = shader;
}

void DrawerTarget::Active() {
  if (mesh) mesh->SetEnabled(true);
}

// With own x 5, dis 3, mazeDisBonus 0.5 and tmp 1, x is 5 - 2.5 + 1 = 3.5; without a record it is
// 6.
engine::Vec2 DrawerTarget::Position(int id) const {
  const Data::SkinInfo* record = Data::SkinData::Shared().SafeInfo(id);
  float offset = record ? record->dis - record->mazeDisBonus : 0;
  engine::Vec2 own = GetObject().Position();
  return {own.x - offset + tmp, own.y};
}

engine::Vec2 DrawerTarget::UiPosition(int id) const {
  const Data::SkinInfo* record = Data::SkinData::Shared().SafeInfo(id);
  engine::Vec2 own = GetObject().Position();
  return {own.x - (record ? record->uiDis.x : 0), own.y};
}

void DrawerTarget::Win() {
  if (heart) heart->SetActive(true);
  if (anim) {
    anim->GetState().SetAnimation(0, "win", true);
    anim->GetSkeleton().SetScaleX(1);
  }
  if (fx) fx->Play();
}

void DrawerTarget::Test(int id) {
  Dress(id);
}

}  // namespace Controller::MazeMode
