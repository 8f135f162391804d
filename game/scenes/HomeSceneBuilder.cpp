/*
 * Builds the home scene in code: camera, title, the animated couple, the buttons and the popups.
 * Build puts the UIHome component on the canvas, and helpers create the objects and return the
 * components or objects that are then stored in its references. The settings and the skin shop
 * also get a reference back to the home screen, so that component has to exist before they are
 * wired. The popups share one hidden frame of veil and card, and their contents are added while it
 * is hidden. The maze alert is built by a public method, so another scene can place its own copy
 * on its canvas.
 */
#include "game/scenes/HomeSceneBuilder.h"

#include <string>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/TranslatedLabel.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiTween.h"
#include "game/core/ViewPortHandler.h"
#include "game/scenes/GameScenes.h"
#include "game/scenes/ScreenParts.h"
#include "game/scenes/UiFactory.h"
#include "game/screens/ItemSkin.h"
#include "game/screens/UIHome.h"
#include "game/screens/UiMazeAlert.h"
#include "game/screens/UiModelStage.h"
#include "game/screens/UiSetting.h"
#include "game/screens/UiSkin.h"
#include "game/screens/WornSkinFigure.h"

namespace Scenes {

namespace {

using engine::Color;
using engine::Object;
using engine::Ref;
using engine::Vec2;

constexpr Color SKY{0.49f, 0.80f, 1.0f, 1};
constexpr Color INK = ScreenParts::INK;
constexpr float POPUP_SECONDS = 0.3f;

// The couple on the home screen, in stage units (one is 100 canvas units).
constexpr float FIGURE_SCALE = 3.2f;
constexpr float FIGURE_SPREAD = 1.2f;

void HomeCamera(engine::Engine& engine) {
  Object* object = engine.CreateObject("Main Camera");
  object->SetTag(engine::Camera::MAIN_TAG);
  object->AddComponent<engine::Camera>()->backgroundColor = SKY;
  object->AddComponent<Controller::ViewPortHandler>();
}

// Makes one of the two figures, playing the "win" animation in a loop. Its WornSkinFigure is given
// the animation component and told which half of the couple it dresses; no skin is chosen here.
void Figure(Object& pair, const std::string& name, float x, bool partner) {
  Object* object = pair.GetEngine()->CreateObject(name, &pair);
  object->SetLocalPosition({x, 0});
  // The negative x scale mirrors the partner, so the two figures face opposite ways.
  if (partner) object->SetLocalScale({-1, 1});
  auto* figure = object->AddComponent<engine::SkeletonAnimation>();
  figure->animationName = "win";
  figure->loop = true;
  object->AddComponent<engine::MeshRenderer>()->sortingOrder = ScreenParts::MODEL_SORTING_ORDER;
  auto* worn = object->AddComponent<Item::WornSkinFigure>();
  worn->anim = Ref<engine::SkeletonAnimation>(figure);
  worn->partner = partner;
}

// The home screen's animation object: a stage on the canvas with the couple standing in the
// world behind it (the app draws figures under the canvases), and a heart between them.
Object* Anim(Object& canvas) {
  engine::Engine& engine = *canvas.GetEngine();
  // Created without a parent, so the models are not part of the canvas. The stage reaches them
  // through the reference set below.
  Object* models = engine.CreateObject("HomeModels");
  models->SetActive(false);
  Object* pair = engine.CreateObject("Couple", models);
  pair->SetLocalScale({FIGURE_SCALE, FIGURE_SCALE});
  Figure(*pair, "Boy", -FIGURE_SPREAD / 2, false);
  Figure(*pair, "Girl", FIGURE_SPREAD / 2, true);

  // The stage takes its figures before it is first shown.
  Object* anim = UiFactory::Node(canvas, "anim", {0, 40}, {900, 560});
  // Hidden while the stage and the heart's tween are filled in, so that when it is shown at the
  // end both have their fields set.
  anim->SetActive(false);
  anim->AddComponent<UiPanel::UiModelStage>()->models = Ref<Object>(models);
  engine::UiImage* heart = UiFactory::Image(*anim, "heart", "heart", {0, 300}, {120, 112});
  auto* beat = heart->GetObject().AddComponent<engine::UiTween>();
  beat->kind = engine::UiTween::Kind::Scale;
  // The heart is 120 wide, so it swings between 102 and 132.
  beat->fromVector = {0.85f, 0.85f};
  beat->toVector = {1.1f, 1.1f};
  beat->duration = 0.45f;
  beat->ease = engine::UiTween::Ease::EaseInOut;
  beat->style = engine::UiTween::Style::PingPong;
  beat->playOnShown = true;
  anim->SetActive(true);
  return anim;
}

// A square button with an icon and a caption under it, in a top corner of the window (`side`
// -1 for the left one, 1 for the right).
engine::Button* CornerButton(Object& canvas, const std::string& name, const std::string& icon,
                             const std::string& key, Vec2 corner, float side) {
  // The first position is the place on a 1080 by 1920 canvas, and the anchor below then ties the
  // button to the window's corner. The two agree: 540 - 140 = 400 across and 960 - 160 = 800 up.
  // The anchor offset has the opposite sign to `side`, so that both buttons are moved inward from
  // their edge.
  engine::Button* button =
      UiFactory::Button(canvas, name, "btn_yellow", {side * 400, 800}, {180, 180}, icon);
  ScreenParts::TranslatedText(button->GetObject(), name + "Caption", key, {0, -120}, {260, 70}, 44);
  UiFactory::Anchor(button->GetObject(), corner, {-side * 140, -160});
  return button;
}

// The marker on the maze button: a beating heart while new maze levels wait.
Object* MazeWarning(Object& mazeButton) {
  // The heart is a child of the maze button and the "!" a child of the heart, so the mark beats
  // with the heart and both move and hide with the button. It is left active here; the home screen
  // gets the object to show or hide.
  engine::UiImage* heart =
      UiFactory::Image(mazeButton, "mazeWarning", "heart", {235, 70}, {110, 104});
  UiFactory::Text(heart->GetObject(), "mark", "!", {0, -6}, {80, 80}, 58);
  auto* beat = heart->GetObject().AddComponent<engine::UiTween>();
  beat->kind = engine::UiTween::Kind::Scale;
  beat->fromVector = {0.9f, 0.9f};
  beat->toVector = {1.15f, 1.15f};
  beat->duration = 0.5f;
  beat->style = engine::UiTween::Style::PingPong;
  beat->playOnShown = true;
  return &heart->GetObject();
}

// The two objects a popup's builder needs: `root` is shown and hidden as a whole and carries the
// screen's component, while `card` is the parent for the visible contents.
struct Popup {
  Object* root = nullptr;
  Object* card = nullptr;
};

// A popup, hidden at start: a veil that takes every press on the canvas, and a card that pops
// in each time it is shown.
Popup MakePopup(Object& canvas, const std::string& name, Vec2 cardSize, Vec2 cardPosition = {}) {
  Object& root = UiFactory::Panel(canvas, name, 1, true)->GetObject();
  UiFactory::Veil(root, "veil", ScreenParts::DIM);
  Object& card = UiFactory::Image(root, "card", "panel", cardPosition, cardSize)->GetObject();
  ScreenParts::ScaleIn(card, POPUP_SECONDS, 0, {0.7f, 0.7f})->playOnShown = true;
  // The title and corner buttons under it would show beside and above the card.
  ScreenParts::PopupLayer(root);
  // Callers add their contents and screen component after this, while the popup is still hidden.
  root.SetActive(false);
  return {&root, &card};
}

// The caption's box and font follow the button's size, so one helper serves large and small
// buttons. The play button of 620 by 210 gets a box of 560 by about 130 and a font size of 88, the
// fraction being cut off. A button must be well over 60 wide to leave room for the text.
engine::Button* CaptionButton(Object& parent, const std::string& name, const std::string& sprite,
                              Vec2 position, Vec2 size, const std::string& key) {
  engine::Button* button = UiFactory::Button(parent, name, sprite, position, size);
  ScreenParts::TranslatedText(button->GetObject(), name + "Caption", key, {0, 6},
                              {size.x - 60, size.y * 0.62f}, static_cast<int>(size.y * 0.42f));
  return button;
}

// One row of the settings: its name, and an on/off switch whose green "on" face covers the red
// "off" one while the setting is on.
engine::Toggle* SettingRow(Object& card, const std::string& name, const std::string& key, float y) {
  ScreenParts::TranslatedText(card, name + "Label", key, {-150, y}, {400, 100}, 64, INK, false);
  engine::UiImage* off = UiFactory::Image(card, name, "btn_red", {210, y}, {240, 120});
  ScreenParts::TranslatedText(off->GetObject(), name + "Off", "off", {0, 6}, {200, 80}, 50);
  engine::UiImage* on =
      UiFactory::Image(off->GetObject(), name + "On", "btn_green", {0, 0}, {240, 120});
  ScreenParts::TranslatedText(on->GetObject(), name + "OnCaption", "on", {0, 6}, {200, 80}, 50);
  // The switch sits on the red face, and the green one is its checkmark. The green face is a child
  // of the same size at the same centre with its own caption, so hiding it uncovers the red face
  // and the "off" caption together. Making it smaller would let red show around the edges.
  auto* toggle = off->GetObject().AddComponent<engine::Toggle>();
  toggle->checkmark = Ref<Object>(&on->GetObject());
  return toggle;
}

// The rows are 170 apart and the switches 120 high, which leaves 50 between them. A new row needs
// the same step, and the close button has to move down with it.
UiPanel::UiSetting* Settings(Object& canvas) {
  Popup popup = MakePopup(canvas, "UiSetting", {860, 980});
  Object& card = *popup.card;
  ScreenParts::Ribbon(card, "settingsTitle", "settings", {0, 470});
  auto* setting = popup.root->AddComponent<UiPanel::UiSetting>();
  setting->soundToggle = Ref<engine::Toggle>(SettingRow(card, "soundToggle", "sound", 210));
  setting->musicToggle = Ref<engine::Toggle>(SettingRow(card, "musicToggle", "music", 40));
  setting->vibrationToggle =
      Ref<engine::Toggle>(SettingRow(card, "vibrationToggle", "vibration", -130));
  setting->closeButton = Ref<engine::Button>(
      CaptionButton(card, "closeButton", "btn_green", {0, -330}, {380, 150}, "ok"));
  return setting;
}

// The item copied once per skin: its card, the skin's icon, and a button whose caption tells
// the skin's state (worn, owned, or the videos watched toward it, with a lock on the icon).
Item::ItemSkin* SkinItemTemplate(Object& parent) {
  engine::UiImage* background =
      UiFactory::Image(parent, "ItemSkin", Item::ItemSkin::BACKGROUND, {0, 0}, {280, 340});
  Object& item = background->GetObject();
  engine::UiImage* icon = UiFactory::Image(item, "skinImage", "skin_icon_0", {0, 50}, {180, 180});
  engine::Button* button =
      UiFactory::Button(item, "button", Item::ItemSkin::LOCKED_BUTTON, {0, -105}, {240, 100});
  Object& face = button->GetObject();
  // The two captions share one place on the button, so they can be read only while one of them is
  // hidden.
  engine::TranslatedLabel* usingText =
      ScreenParts::TranslatedText(face, "usingText", "using", {0, 6}, {200, 64}, 42);
  engine::TranslatedLabel* useText =
      ScreenParts::TranslatedText(face, "useText", "use", {0, 6}, {200, 64}, 42);
  // The video icon and the lock are children of this text, so hiding the price hides them as well.
  // "0/1" is only the starting text.
  engine::Label* priceText = UiFactory::Text(face, "priceText", "0/1", {24, 6}, {140, 64}, 44);
  UiFactory::Image(priceText->GetObject(), "videoIcon", "icon_video", {-92, -4}, {64, 64});
  // The offset is taken from the price text but lands on the icon: up from the button at -105, the
  // text at 6 and the lock at 100 give a height of 1 in the card, and 24 + 62 gives 86 across, the
  // icon's lower right corner. Moving the button or the text moves the lock too.
  UiFactory::Image(priceText->GetObject(), "lock", "lock", {62, 100}, {70, 84});

  auto* itemSkin = item.AddComponent<Item::ItemSkin>();
  itemSkin->thisImage = Ref<engine::UiImage>(background);
  itemSkin->skinImage = Ref<engine::UiImage>(icon);
  itemSkin->button = Ref<engine::Button>(button);
  itemSkin->usingText = Ref<engine::Label>(usingText);
  itemSkin->useText = Ref<engine::Label>(useText);
  itemSkin->priceText = Ref<engine::Label>(priceText);
  // The pattern itself is not an item to be seen, so it stays hidden.
  item.SetActive(false);
  return itemSkin;
}

// Builds the shop's frame with an empty grid. No skins are listed here; UiSkin gets the grid and
// the item template to fill it from.
UiPanel::UiSkin* SkinShop(Object& canvas) {
  Popup popup = MakePopup(canvas, "UiSkin", {1020, 1760}, {0, -20});
  Object& card = *popup.card;
  ScreenParts::Ribbon(card, "skinTitle", "skins", {0, 870});
  engine::Button* back =
      UiFactory::Button(card, "backButton", "btn_red", {440, 870}, {130, 130}, {}, "X");

  // This panel clips the grid to 960 by 1560, a little less than the card's 1020 by 1760, so items
  // scrolled past the ends do not run over the frame. The softness fades the top and bottom edges
  // only.
  auto* scroll = UiFactory::Panel(card, "skinScroll", 1, false);
  scroll->GetObject().SetLocalPosition({0, -40});
  scroll->clipping = true;
  scroll->clipSize = {960, 1560};
  scroll->clipSoftness = {0, 24};
  // Three columns of 280 with gaps of 30 are 900 wide and fit the clip width of 960. Columns are
  // 310 apart, so starting at -310 centres them at -310, 0 and 310. A change to the cell width,
  // spacing or column count needs a new start.
  Object* gridObject = UiFactory::Node(scroll->GetObject(), "grid", {-310, 500}, {280, 340});
  auto* grid = gridObject->AddComponent<engine::Grid>();
  grid->columns = 3;
  grid->cellSize = {280, 340};
  grid->spacing = {30, 24};

  auto* shop = popup.root->AddComponent<UiPanel::UiSkin>();
  shop->backButton = Ref<engine::Button>(back);
  shop->grid = Ref<engine::Grid>(grid);
  // The template hangs from the popup's root, outside the grid, so it takes up no cell there.
  shop->itemTemplate = Ref<Item::ItemSkin>(SkinItemTemplate(*popup.root));
  return shop;
}

// Creates the home screen's four buttons and stores them in `home`, along with the maze button's
// heart and progress line. No press is handled here.
void HomeButtons(UiPanel::UIHome& home, Object& canvas) {
  home.skinButton = Ref<engine::Button>(
      CornerButton(canvas, "skinButton", "icon_shop", "skins", UiFactory::TOP_LEFT, -1));
  home.settingButton = Ref<engine::Button>(
      CornerButton(canvas, "settingButton", "icon_settings", "settings", UiFactory::TOP_RIGHT, 1));

  engine::Button* play =
      CaptionButton(canvas, "playButton", "btn_green", {0, -420}, {620, 210}, "play");
  // The play button swells by 6 percent and back, from 620 to about 657 wide, and its caption
  // swells with it as a child.
  auto* invite = play->GetObject().AddComponent<engine::UiTween>();
  invite->kind = engine::UiTween::Kind::Scale;
  invite->fromVector = {1, 1};
  invite->toVector = {1.06f, 1.06f};
  invite->duration = 0.7f;
  invite->ease = engine::UiTween::Ease::EaseInOut;
  invite->style = engine::UiTween::Style::PingPong;
  invite->playOnShown = true;
  home.playButton = Ref<engine::Button>(play);

  engine::Button* maze = ScreenParts::LabelledButton(canvas, "mazeButton", "btn_yellow", {0, -680},
                                                     {520, 170}, "icon_maze", "maze");
  home.mazeButton = Ref<engine::Button>(maze);
  home.mazeWarning = Ref<Object>(MazeWarning(maze->GetObject()));
  // Starts empty, to be filled through the reference. Its box begins 96 below the button's centre,
  // 11 under the lower edge of the 170 high button.
  home.mazeProgress = Ref<engine::Label>(
      UiFactory::Text(maze->GetObject(), "mazeProgress", "", {0, -128}, {960, 64}, 42));
}

}  // namespace

// The alert is returned hidden, and the caller keeps it to show it. `inGame` changes neither
// layout nor captions; it is only passed on to the component.
UiPanel::UiMazeAlert* HomeSceneBuilder::BuildMazeAlert(Object& canvas, bool inGame) {
  Popup popup = MakePopup(canvas, "UiMazeAlert", {860, 980});
  Object& card = *popup.card;
  ScreenParts::Ribbon(card, "mazeAlertTitle", "maze_alert_title", {0, 470});
  engine::UiImage* maze = UiFactory::Image(card, "mazeIcon", "icon_maze", {0, 210}, {230, 230});
  UiFactory::Image(maze->GetObject(), "lock", "lock", {85, -70}, {100, 120});
  ScreenParts::TranslatedText(card, "mazeAlertText", "maze_alert_text", {0, -10}, {700, 150}, 58,
                              INK, false);
  auto* alert = popup.root->AddComponent<UiPanel::UiMazeAlert>();
  alert->game = inGame;
  alert->unlockButton = Ref<engine::Button>(
      CaptionButton(card, "unlockButton", "btn_green", {0, -190}, {600, 160}, "maze_alert_play"));
  alert->closeButton = Ref<engine::Button>(
      CaptionButton(card, "closeButton", "btn_red", {0, -360}, {340, 120}, "later"));
  return alert;
}

// Only the builder is recorded here; the objects are created when the engine runs it for that
// scene.
void HomeSceneBuilder::Register(engine::Engine& engine) {
  engine.RegisterScene(HOME_SCENE, Build);
}

void HomeSceneBuilder::Build(engine::Engine& engine) {
  HomeCamera(engine);
  Object* canvas = UiFactory::Canvas(engine, "HomeCanvas", 0);
  UiFactory::Text(*canvas, "title", "KAVELO", {0, 560}, {1000, 220}, 170);
  ScreenParts::TranslatedText(*canvas, "subtitle", "home_subtitle", {0, 420}, {1000, 90}, 58);

  // Added before the popups are made, because the settings and the shop are given a reference to
  // it.
  auto* home = canvas->AddComponent<UiPanel::UIHome>();
  home->anim = Ref<Object>(Anim(*canvas));
  HomeButtons(*home, *canvas);

  // Home and settings point at each other, as do home and the shop below. The maze alert gets no
  // such reference back, only the flag that it is not in a game.
  UiPanel::UiSetting* setting = Settings(*canvas);
  setting->uiHome = Ref<UiPanel::UIHome>(home);
  home->setting = Ref<UiPanel::UiSetting>(setting);
  home->mazeAlert = Ref<UiPanel::UiMazeAlert>(BuildMazeAlert(*canvas, false));
  UiPanel::UiSkin* shop = SkinShop(*canvas);
  shop->uiHome = Ref<UiPanel::UIHome>(home);
  home->skin = Ref<UiPanel::UiSkin>(shop);
}

}  // namespace Scenes
