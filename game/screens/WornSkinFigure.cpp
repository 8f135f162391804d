/*
 * Dresses one skeleton from the stored skin at every showing, so no choice is cached here between
 * showings.
 */
#include "game/screens/WornSkinFigure.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/FieldVisitor.h"
#include "game/data/GameData.h"
#include "game/data/SkinInfo.h"
#include "game/screens/SkinModel.h"

namespace Item {

void WornSkinFigure::Reflect(engine::FieldVisitor& v) {
  v.Field("anim", anim);
  v.Field("partner", partner);
}

void WornSkinFigure::OnShown() {
  const Data::SkinInfo* skin = UiPanel::SkinModel::SkinOrDefault(Data::GameData::CurrentSkin());
  // Even the default can be missing; the figure then keeps its look.
  if (!skin || !anim) return;
  UiPanel::SkinModel::Dress(anim.Get(), partner ? skin->girlDataAsset : skin->boyDataAsset);
}

}  // namespace Item
