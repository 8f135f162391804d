/*
 * Fills the shop grid and keeps it in step with the catalogue. OnStart schedules Setup, which
 * builds the items and then calls InitSkin for their first contents; later calls to InitSkin
 * refresh the same items without rebuilding them.
 */
#include "game/screens/UiSkin.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "game/data/GameData.h"
#include "game/screens/ItemSkin.h"
#include "game/screens/UIHome.h"

namespace UiPanel {

void UiSkin::Reflect(engine::FieldVisitor& v) {
  v.Field("uiHome", uiHome);
  v.Field("backButton", backButton);
  v.Field("itemTemplate", itemTemplate);
  v.Field("grid", grid);
}

void UiSkin::OnStart() {
  if (backButton) backButton->onClick.Add([this] { OnBackButton(); });
  _itemSkins.clear();
  Invoke(&UiSkin::Setup, SETUP_DELAY);
}

void UiSkin::Setup() {
  if (!itemTemplate || !grid) return;
  for (std::size_t i = 0; i < skinData->skinInfos.size(); ++i) {
    engine::Object* copy = GetEngine().Instantiate(itemTemplate->GetObject(), &grid->GetObject());
    copy->SetActive(true);
    // Added even if the copy has no ItemSkin, so that an item's position stays equal to its skin
    // id.
    _itemSkins.emplace_back(copy->GetComponent<Item::ItemSkin>());
  }
  grid->Reposition();
  InitSkin();
}

void UiSkin::InitSkin() {
  const std::vector<Data::SkinInfo>& skins = skinData->skinInfos;
  // Bounded by both lists, so a refresh before Setup has run does nothing.
  for (std::size_t i = 0; i < _itemSkins.size() && i < skins.size(); ++i) {
    if (Item::ItemSkin* item = _itemSkins[i].Get()) {
      item->InitSkin(static_cast<int>(i), skins[i].price, skins[i].s1, skins[i].s2);
    }
  }
}

int UiSkin::WornSkin() const {
  int worn = Data::GameData::CurrentSkin();
  // With 10 skins in the catalogue, a stored 12 is shown as 0; the store itself is not corrected.
  return skinData->SafeInfo(worn) ? worn : 0;
}

void UiSkin::OnBackButton() {
  if (uiHome && uiHome->anim) uiHome->anim->SetActive(true);
  GetObject().SetActive(false);
}

}  // namespace UiPanel
