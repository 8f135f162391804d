/*
 * Lays out the overlay shown while a level is played and wires it to its UiGame component. Every
 * control is created at its place on a 1080 x 1920 canvas, then anchored to an edge or corner of
 * the window, so the rows follow the edges on other window shapes. Build makes the controls first,
 * then adds UiGame to the panel's object and gives it a Ref to each.
 */
#include "game/scenes/HudBuilder.h"

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/TranslatedLabel.h"
#include "engine/ui/UiImage.h"
#include "game/core/RootManager.h"
#include "game/scenes/ScreenParts.h"
#include "game/scenes/UiFactory.h"
#include "game/screens/UiGame.h"

namespace Scenes {

namespace {

using engine::Ref;
using engine::Vec2;

// The rows' distances from the window's top and bottom edges, and the corner buttons' from its
// sides; the rows' positions below are those on a 9:16 window, where the canvas fits exactly.
constexpr float TOP_MARGIN = 140;
constexpr float BOTTOM_MARGIN = 130;
constexpr float SIDE_MARGIN = 120;
// 960 is half the canvas height, so the row's centre is at 960 - 140 = 820. Position and anchor
// offset both come from the margin and must keep naming the same point.
constexpr float TOP_ROW = 960 - TOP_MARGIN;
constexpr float BOTTOM_ROW = -960 + BOTTOM_MARGIN;
constexpr float CORNER_X = 540 - SIDE_MARGIN;
constexpr float HIDE_UI_BELOW = 150;
constexpr Vec2 ROUND_BUTTON{150, 150};
constexpr Vec2 PAID_BUTTON{400, 150};
constexpr Vec2 RIBBON{600, 160};
// Margins run to a control's centre, so half its height is added: the ribbon reaches 140 + 80 =
// 220 and a round button 140 + 75 = 215, both short of 240.
static_assert(TOP_MARGIN + RIBBON.y / 2 < HudBuilder::TOP_BAR &&
              TOP_MARGIN + ROUND_BUTTON.y / 2 < HudBuilder::TOP_BAR);
// The paid buttons' video badges stand out above them, to 0.59 of their height over their middle.
static_assert(BOTTOM_MARGIN + 0.6f * PAID_BUTTON.y < HudBuilder::BOTTOM_BAR);

engine::TranslatedLabel* LevelRibbon(engine::Object& hud) {
  engine::UiImage* ribbon = UiFactory::Image(hud, "LevelText", "ribbon_blue", {0, TOP_ROW}, RIBBON);
  UiFactory::Anchor(ribbon->GetObject(), UiFactory::TOP, {0, -TOP_MARGIN});
  auto* label = ribbon->GetObject().AddComponent<engine::TranslatedLabel>();
  label->fontSize = 64;
  label->outline = true;
  label->outlineColour = ScreenParts::INK;
  label->outlineWidth = 4;
  label->SetKey("hud_level");
  return label;
}

// `x` is both the canvas position and the anchor offset; the two agree because BOTTOM lies at half
// the width. At -250 and 250, buttons 400 wide leave a gap of 100 between them.
engine::Button* PaidButton(engine::Object& hud, const char* name, const char* sprite, float x,
                           const char* icon, const char* key) {
  engine::Button* button =
      ScreenParts::LabelledButton(hud, name, sprite, {x, BOTTOM_ROW}, PAID_BUTTON, icon, key);
  ScreenParts::VideoBadge(button->GetObject(), PAID_BUTTON);
  UiFactory::Anchor(button->GetObject(), UiFactory::BOTTOM, {x, BOTTOM_MARGIN});
  return button;
}

}  // namespace

UiPanel::UiGame* HudBuilder::Build(engine::Object& canvas) {
  // The panel does not block the pointer, so the area between the buttons stays open to the level.
  engine::Panel* panel = UiFactory::Panel(canvas, "UiGame", 1, false);
  engine::Object& hud = panel->GetObject();

  engine::Button* back = UiFactory::Button(hud, "backButton", "btn_yellow", {-CORNER_X, TOP_ROW},
                                           ROUND_BUTTON, "icon_home");
  UiFactory::Anchor(back->GetObject(), UiFactory::TOP_LEFT, {SIDE_MARGIN, -TOP_MARGIN});
  engine::TranslatedLabel* levelText = LevelRibbon(hud);
  engine::Button* replay = UiFactory::Button(hud, "replayButton", "btn_yellow", {CORNER_X, TOP_ROW},
                                             ROUND_BUTTON, "icon_replay");
  UiFactory::Anchor(replay->GetObject(), UiFactory::TOP_RIGHT, {-SIDE_MARGIN, -TOP_MARGIN});
  engine::Button* hint = PaidButton(hud, "hintButton", "btn_yellow", -250, "icon_hint", "hint");
  engine::Button* next = PaidButton(hud, "nextButton", "btn_green", 250, "icon_skip", "skip");
  engine::Button* hideUi = UiFactory::Button(
      hud, "hideUiButton", "btn_red", {CORNER_X, TOP_ROW - HIDE_UI_BELOW}, {110, 90}, {}, "UI");
  UiFactory::Anchor(hideUi->GetObject(), UiFactory::TOP_RIGHT,
                    {-SIDE_MARGIN, -TOP_MARGIN - HIDE_UI_BELOW});
  // With no RootManager the button is hidden, as when `marketing` is off. It is built either way,
  // so hideUiButton is set in both cases.
  PluginManager::RootManager* root = PluginManager::RootManager::Instance();
  hideUi->GetObject().SetActive(root && root->marketing);

  auto* ui = hud.AddComponent<UiPanel::UiGame>();
  ui->backButton = Ref<engine::Button>(back);
  ui->replayButton = Ref<engine::Button>(replay);
  ui->hintButton = Ref<engine::Button>(hint);
  ui->nextButton = Ref<engine::Button>(next);
  ui->levelText = Ref<engine::TranslatedLabel>(levelText);
  ui->hideUiButton = Ref<engine::Button>(hideUi);
  ui->p = Ref<engine::Panel>(panel);
  return ui;
}

}  // namespace Scenes
