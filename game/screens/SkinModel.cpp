/*
 * Swaps the skeleton data of the result screens' figures to match a catalogue skin and keeps their
 * shader in place. DressPair finds the record and dresses both models; KeepShaders is meant for
 * repeated calls afterwards.
 */
#include "game/screens/SkinModel.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/SkinData.h"

namespace UiPanel {

const Data::SkinInfo* SkinModel::SkinOrDefault(int id) {
  const Data::SkinData& skins = Data::SkinData::Shared();
  if (const Data::SkinInfo* info = skins.SafeInfo(id)) return info;
  return skins.SafeInfo(0);
}

void SkinModel::Dress(engine::SkeletonAnimation* model, const std::string& dataName) {
  if (!model) return;
  model->GetState().ClearTracks();
  // The name must be set before Initialize, which builds the skeleton from it. The skin and slots
  // come after, since they belong to the new skeleton.
  model->skeletonDataName = dataName;
  model->Initialize(true);
  model->GetSkeleton().SetSkin(MODEL_SKIN);
  model->GetSkeleton().SetSlotsToSetupPose();
  model->Refresh();
}

const Data::SkinInfo* SkinModel::DressPair(engine::SkeletonAnimation* boy,
                                           engine::SkeletonAnimation* girl, int id) {
  const Data::SkinInfo* skin = SkinOrDefault(id);
  // With no record both figures keep what they wear.
  if (!skin) return nullptr;
  Dress(boy, skin->boyDataAsset);
  Dress(girl, skin->girlDataAsset);
  return skin;
}

void SkinModel::KeepShader(engine::SkeletonAnimation* model, const std::string& shader) {
  if (!model || shader.empty()) return;
  engine::MeshRenderer* renderer = model->GetRenderer();
  // Written only on a difference, so calling this every frame normally costs one comparison.
  if (renderer && renderer->material.shader != shader) renderer->material.shader = shader;
}

void SkinModel::KeepShaders(engine::SkeletonAnimation* boy, engine::SkeletonAnimation* girl,
                            const std::string& shader) {
  KeepShader(boy, shader);
  KeepShader(girl, shader);
}

}  // namespace UiPanel
