#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/data/SkinData.h"

namespace engine {
class Button;
class Grid;
}  // namespace engine

namespace Item {
class ItemSkin;
}

namespace UiPanel {

class UIHome;

// The skin shop, a popup of the home screen: one item per skin of the catalogue, in a grid.
// The items are built 0.2 s after the shop is first shown and live as long as the scene; they
// mirror the stored ownership, worn skin and video counts only when refreshed (InitSkin).
class UiSkin : public engine::ComponentOf<UiSkin, Core::Singleton<UiSkin>> {
 public:
  static constexpr float SETUP_DELAY = 0.2f;

  engine::Ref<UIHome> uiHome;
  engine::Ref<engine::Button> backButton;
  // The catalogue; the shared one unless a scene or a test points elsewhere. Never null.
  const Data::SkinData* skinData = &Data::SkinData::Shared();
  // Copied once per skin; kept hidden in the scene.
  engine::Ref<Item::ItemSkin> itemTemplate;
  engine::Ref<engine::Grid> grid;

  void Reflect(engine::FieldVisitor& v) override;
  void OnStart() override;

  // Refreshes every item from the catalogue and the stored values.
  void InitSkin();
  // The skin the items show as worn: the stored one, or the default skin (0) when the store
  // names a skin the catalogue does not have (an old or edited save).
  [[nodiscard]] int WornSkin() const;
  [[nodiscard]] const std::vector<engine::Ref<Item::ItemSkin>>& Items() const { return _itemSkins; }

 private:
  void Setup();
  void OnBackButton();

  std::vector<engine::Ref<Item::ItemSkin>> _itemSkins;
};

}  // namespace UiPanel
