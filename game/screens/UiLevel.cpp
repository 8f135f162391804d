#include "game/screens/UiLevel.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "game/data/GameData.h"
#include "game/screens/ItemLevel.h"
#include "game/screens/PlayMode.h"
#include "game/screens/UIHome.h"

namespace UiPanel {

void UiLevel::Reflect(engine::FieldVisitor& v) {
  v.Field("backButton", backButton);
  v.Field("itemTemplate", itemTemplate);
  v.Field("grid", grid);
  v.Field("mazeProgress", mazeProgress);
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
  const int next = PlayMode::StoredLevel();
  for (std::size_t k = 0; k < itemLevelList.size(); ++k) {
    int level = static_cast<int>(k) + 1;
    if (Item::ItemLevel* item = itemLevelList[k].Get()) item->Init(level, level == next, this);
  }
  ShowMazeProgress();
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

// Every maze level can be chosen here; the line tells which of them the path mode has opened.
void UiLevel::ShowMazeProgress() {
  if (!mazeProgress) return;
  bool maze = PlayMode::IsMaze();
  mazeProgress->GetObject().SetActive(maze);
  if (maze) {
    mazeProgress->SetText(UIHome::MazeProgressText(
        Data::GameData::LevelMazeCount(), Data::GameData::LevelMaze(), PlayMode::LevelCount()));
  }
}

void UiLevel::OnBackButton() {
  GetObject().SetActive(false);
}

}  // namespace UiPanel
