#include "game/scenes/LevelSelectBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UiImage.h"
#include "game/scenes/ScreenParts.h"
#include "game/scenes/UiFactory.h"
#include "game/screens/ItemLevel.h"
#include "game/screens/UiLevel.h"

namespace Scenes {

namespace {

using engine::Object;
using engine::Ref;
using engine::Vec2;

// Eight rows of eight fit the card: every level of either list has its tile on one page.
constexpr Vec2 CELL{106, 106};
constexpr Vec2 SPACING{14, 14};
constexpr float CARD_TOP = 700;

// The item copied once per level: a yellow tile with the level's number, green for the level
// played next.
Item::ItemLevel* ItemTemplate(Object& parent) {
  Object* item = UiFactory::Node(parent, "ItemLevel", {0, 0}, CELL);
  engine::Button* button = UiFactory::Button(*item, "button", "btn_yellow", {0, 0}, CELL);
  engine::UiImage* next =
      UiFactory::Image(button->GetObject(), "nextMark", "btn_green", {0, 0}, CELL);
  engine::Label* number =
      UiFactory::Text(button->GetObject(), "levelText", "1", {0, 4}, {96, 80}, 50);
  auto* itemLevel = item->AddComponent<Item::ItemLevel>();
  itemLevel->button = Ref<engine::Button>(button);
  itemLevel->levelText = Ref<engine::Label>(number);
  itemLevel->nextMark = Ref<Object>(&next->GetObject());
  item->SetActive(false);
  return itemLevel;
}

}  // namespace

UiPanel::UiLevel* LevelSelectBuilder::Build(Object& canvas) {
  Object& root = UiFactory::Panel(canvas, "UiLevel", 1, true)->GetObject();
  UiFactory::Veil(root, "veil", ScreenParts::DIM);
  Object& card = UiFactory::Image(root, "card", "panel", {0, -20}, {1020, 1500})->GetObject();
  ScreenParts::ScaleIn(card, 0.3f, 0, {0.7f, 0.7f})->playOnShown = true;
  ScreenParts::Ribbon(card, "levelTitle", "select_level", {0, CARD_TOP + 40});
  engine::Button* back =
      UiFactory::Button(card, "backButton", "btn_red", {440, CARD_TOP + 40}, {130, 130}, {}, "X");

  float gridWidth = COLUMNS * CELL.x + (COLUMNS - 1) * SPACING.x;
  Object* gridObject =
      UiFactory::Node(card, "grid", {(CELL.x - gridWidth) / 2, CARD_TOP - 190}, CELL);
  auto* grid = gridObject->AddComponent<engine::Grid>();
  grid->columns = COLUMNS;
  grid->cellSize = CELL;
  grid->spacing = SPACING;

  auto* uiLevel = root.AddComponent<UiPanel::UiLevel>();
  uiLevel->backButton = Ref<engine::Button>(back);
  uiLevel->grid = Ref<engine::Grid>(grid);
  uiLevel->mazeProgress = Ref<engine::Label>(UiFactory::Text(
      card, "mazeProgress", "", {0, CARD_TOP - 95}, {900, 70}, 40, UiFactory::INK, false));
  uiLevel->itemTemplate = Ref<Item::ItemLevel>(ItemTemplate(root));
  // Over the HUD, whose level ribbon would show behind the title.
  ScreenParts::PopupLayer(root);
  root.SetActive(false);
  return uiLevel;
}

}  // namespace Scenes
