#include "game/screens/UiLevel.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "game/screens/ItemLevel.h"
#include "game/screens/PlayMode.h"

namespace UiPanel {

void UiLevel::Reflect(engine::FieldVisitor& v) {
  v.Field("backButton", backButton);
  v.Field("itemTemplate", itemTemplate);
  v.Field("grid", grid);
  v.Field("itemLevelList", itemLevelList);
}

void UiLevel::OnStart() {
  if (backButton) backButton->onClick.Add([this] { OnBackButton(); });
}

void UiLevel::Setup() {
  itemLevelList.clear();
  if (!itemTemplate || !grid) return;
  const int count = PlayMode::LevelCount();
  for (int i = 0; i < count; ++i) {
    engine::Object* copy = GetEngine().Instantiate(itemTemplate->GetObject(), &grid->GetObject());
    copy->SetActive(true);
    itemLevelList.emplace_back(copy->GetComponent<Item::ItemLevel>());
  }
  grid->Reposition();
  const int open = PlayMode::OpenLevelCount();
  const int next = PlayMode::StoredLevel();
  for (std::size_t k = 0; k < itemLevelList.size(); ++k) {
    Item::ItemLevel* item = itemLevelList[k].Get();
    if (!item) continue;
    int level = static_cast<int>(k) + 1;
    using State = Item::ItemLevel::State;
    State state = level > open ? State::Locked : level == next ? State::Next : State::Open;
    item->Init(level, state, this);
  }
}

// Destroys take effect at the end of the frame: the items leave the grid's layout at once, so
// that a show in the same frame lays out only its own items.
void UiLevel::OnHidden() {
  for (auto item = itemLevelList.rbegin(); item != itemLevelList.rend(); ++item) {
    if (!*item) continue;
    engine::Object& object = (*item)->GetObject();
    object.SetActive(false);
    object.Destroy();
  }
  itemLevelList.clear();
}

void UiLevel::OnBackButton() {
  GetObject().SetActive(false);
}

}  // namespace UiPanel
