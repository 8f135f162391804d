#include "app/SkinIcons.h"

#include "app/art/FigurePalette.h"
#include "app/art/SkinIconArt.h"
#include "app/render/SpriteAtlas.h"
#include "engine/animation/Skeleton.h"
#include "engine/animation/SkeletonDataLibrary.h"
#include "game/data/SkinData.h"
#include "game/screens/SkinModel.h"

namespace App {

void SkinIcons::Paint(SpriteAtlas& atlas) {
  for (const Data::SkinInfo& skin : Data::SkinData::Shared().skinInfos) {
    // A skeleton that fails to load is logged by the library; its badges stay the fallback tile.
    auto data = engine::SkeletonDataLibrary::Shared().Get(skin.boyDataAsset);
    if (!data) continue;
    engine::Skeleton figure(data);
    figure.SetSkin(UiPanel::SkinModel::MODEL_SKIN);
    FigurePalette palette = FigurePalette::Of(figure);
    atlas.Add(skin.s1, SkinIconArt::Badge(palette, false));
    atlas.Add(skin.s2, SkinIconArt::Badge(palette, true));
  }
}

}  // namespace App
