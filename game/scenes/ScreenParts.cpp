/*
 * Builds the composite pieces of the play screens from UiFactory nodes and engine components:
 * captions, entrances, popup layers, veils and the figures' stage. Most of it lives on the canvas,
 * but Stage also creates a separate tree of world objects and ties it to a canvas node through
 * UiModelStage. Sizes therefore come in two scales, canvas units and stage units, with UNIT
 * converting between them. VeilAround and Stage work as a pair and must be given the same band, or
 * the dimming will not meet at its edges.
 */
#include "game/scenes/ScreenParts.h"

#include "engine/animation/SkeletonAnimation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasCover.h"
#include "engine/ui/TranslatedLabel.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "game/scenes/UiFactory.h"
#include "game/screens/UiModelStage.h"

namespace Scenes {

namespace {

using engine::Vec2;

// Canvas units in one stage unit; a canvas length is divided by this to get its length on the
// stage.
constexpr float UNIT = UiPanel::UiModelStage::CANVAS_UNITS_PER_MODEL_UNIT;
// The figures on a stage: their size, how far apart (the skins' uiDis moves the boy on the
// victory screen), and the card they stand on, in stage units.
constexpr float FIGURE_SCALE = 3.0f;
// Both spots are in figure units, inside a parent scaled by FIGURE_SCALE: 0.8 puts a figure 0.8 *
// 3 = 2.4 stage units from the middle, and the boy's 0.1 raises him by 0.3.
constexpr Vec2 GIRL_SPOT{0.8f, 0};
constexpr Vec2 BOY_SPOT{-0.8f, 0.1f};
constexpr float CARD_WIDTH = 8.8f;
// Left free both above and below the card, so the card is 0.6 stage units shorter than the band.
constexpr float CARD_MARGIN = 0.3f;
// Figure feet are at -0.5 figure units: stand them this far above the card's lower edge.
constexpr float FEET_ABOVE_CARD = 0.55f;
constexpr float VEIL_SIZE = 60;

// Sets only the animation's name and looping; no skeleton or skin is chosen here, so the returned
// component is what a screen uses to dress the figure.
engine::SkeletonAnimation* Figure(engine::Object& pair, const std::string& name, Vec2 spot,
                                  int order, const std::string& animation, bool facesLeft) {
  engine::Object* object = pair.GetEngine()->CreateObject(name, &pair);
  object->SetLocalPosition(spot);
  // A negative x scale mirrors the figure about its own origin, so its spot stays the same.
  if (facesLeft) object->SetLocalScale({-1, 1});
  auto* figure = object->AddComponent<engine::SkeletonAnimation>();
  figure->animationName = animation;
  figure->loop = true;
  object->AddComponent<engine::MeshRenderer>()->sortingOrder = order;
  return figure;
}

// A quad of `colour` spanning `size` stage units, under the stage's card and figures.
void WorldVeil(engine::Object& models, const std::string& name, Vec2 size, engine::Color colour) {
  engine::Object* veil = models.GetEngine()->CreateObject(name, &models);
  // The scale alone gives the veil its size, which relies on the renderer's quad being one unit
  // wide and high.
  veil->SetLocalScale(size);
  auto* quad = veil->AddComponent<engine::MeshRenderer>();
  quad->material.color = colour;
  quad->sortingOrder = ScreenParts::MODEL_SORTING_ORDER;
}

}  // namespace

engine::TranslatedLabel* ScreenParts::TranslatedText(engine::Object& parent,
                                                     const std::string& name,
                                                     const std::string& key, Vec2 position,
                                                     Vec2 size, int fontSize, engine::Color colour,
                                                     bool outline) {
  engine::Object* node = UiFactory::Node(parent, name, position, size);
  auto* label = node->AddComponent<engine::TranslatedLabel>();
  label->fontSize = fontSize;
  label->colour = colour;
  label->outline = outline;
  label->outlineColour = INK;
  label->outlineWidth = 4;
  label->SetKey(key);
  return label;
}

// The target is the object's scale at the time of this call, so set a custom scale before calling,
// not after.
engine::UiTween* ScreenParts::ScaleIn(engine::Object& object, float seconds, float delay,
                                      Vec2 from) {
  auto* tween = object.AddComponent<engine::UiTween>();
  tween->kind = engine::UiTween::Kind::Scale;
  tween->fromVector = from;
  tween->toVector = object.LocalScale();
  tween->duration = seconds;
  tween->delay = delay;
  tween->ease = engine::UiTween::Ease::OutBack;
  // Applies the starting pose now; otherwise the object would stand at full size until the tween
  // is played.
  tween->Sample(0);
  return tween;
}

// The object needs its panel or image before this call, because the starting alpha is applied at
// once.
engine::UiTween* ScreenParts::FadeIn(engine::Object& object, float seconds, float delay) {
  auto* tween = object.AddComponent<engine::UiTween>();
  tween->kind = engine::UiTween::Kind::Alpha;
  tween->fromValue = 0;
  tween->toValue = 1;
  tween->duration = seconds;
  tween->delay = delay;
  tween->ease = engine::UiTween::Ease::EaseOut;
  tween->Sample(0);
  return tween;
}

// The caption is a child of the ribbon, so a tween on the returned object moves both together.
engine::Object* ScreenParts::Ribbon(engine::Object& parent, const std::string& name,
                                    const std::string& key, Vec2 position) {
  engine::UiImage* ribbon = UiFactory::Image(parent, name, "ribbon_blue", position, {760, 202});
  TranslatedText(ribbon->GetObject(), name + "Caption", key, {0, 18}, {520, 120}, 88);
  return &ribbon->GetObject();
}

// Everything is derived from `size`. For 520 x 170 the icon is 95.2 wide and centred at x =
// -166.5, so the caption starts at -118.9, is 344.9 wide and ends 34 short of the right edge. The
// caption's width comes to size.x - 1.03 * size.y, so the button must be clearly wider than it is
// high.
engine::Button* ScreenParts::LabelledButton(engine::Object& parent, const std::string& name,
                                            const std::string& sprite, Vec2 position, Vec2 size,
                                            const std::string& icon, const std::string& key) {
  engine::Button* button = UiFactory::Button(parent, name, sprite, position, size);
  engine::Object& object = button->GetObject();
  float side = size.y * 0.56f;
  float iconX = -size.x / 2 + size.y * 0.55f;
  // The child's name is part of the contract: callers find the icon again as `name` + "Icon".
  UiFactory::Image(object, name + "Icon", icon, {iconX, 4}, {side, side});
  float captionLeft = iconX + side / 2;
  float captionWidth = size.x / 2 - captionLeft - size.y * 0.2f;
  TranslatedText(object, name + "Caption", key, {captionLeft + captionWidth / 2, 6},
                 {captionWidth, size.y * 0.6f}, static_cast<int>(size.y * 0.4f));
  return button;
}

void ScreenParts::Covers(engine::Object& screen, engine::Canvas& covered) {
  screen.AddComponent<engine::CanvasCover>()->covered = engine::Ref<engine::Canvas>(&covered);
}

// The canvas below is looked up before the popup gets one of its own, since its order and the
// cover both depend on it. Without a canvas above it in the tree the popup is left as it was.
void ScreenParts::PopupLayer(engine::Object& popup) {
  engine::Canvas* under = engine::Canvas::Of(popup);
  if (!under) return;
  popup.AddComponent<engine::Canvas>()->sortingOrder = under->sortingOrder + 1;
  Covers(popup, *under);
}

// The badge's centre lies inside the corner by 0.35 of its side across and 0.3 down, so it sticks
// out by 0.15 and 0.2 of its side. On a button 100 high it is 44 wide and overhangs by 6.6 and
// 8.8.
engine::Object* ScreenParts::VideoBadge(engine::Object& button, Vec2 buttonSize) {
  float side = buttonSize.y * 0.44f;
  engine::UiImage* badge = UiFactory::Image(
      button, button.Name() + "Video", "icon_video",
      {buttonSize.x / 2 - side * 0.35f, buttonSize.y / 2 - side * 0.3f}, {side, side});
  return &badge->GetObject();
}

// Two images reach from the band to the edges of FULL_WINDOW, 2000 units either way. A band from
// -365 to 235 gives an upper veil 1765 high centred at 1117.5 and a lower one 1635 high centred at
// -1182.5. `bandBottom` must be below `bandTop`, or the two would overlap.
void ScreenParts::VeilAround(engine::Object& parent, float bandBottom, float bandTop) {
  float top = UiFactory::FULL_WINDOW.y / 2;
  float width = UiFactory::FULL_WINDOW.x;
  UiFactory::Image(parent, "VeilAbove", "", {0, (bandTop + top) / 2}, {width, top - bandTop}, DIM);
  UiFactory::Image(parent, "VeilBelow", "", {0, (bandBottom - top) / 2}, {width, bandBottom + top},
                   DIM);
}

ScreenParts::Figures ScreenParts::Stage(engine::Object& parent, const std::string& name, float y,
                                        float height, const std::string& animation) {
  engine::Engine& engine = *parent.GetEngine();
  // Created without a parent, so hiding the canvas screen does not by itself hide these objects;
  // the UiModelStage below is given them for that.
  engine::Object* models = engine.CreateObject(name + "Models");
  models->SetActive(false);
  float bandHeight = height / UNIT;

  // The whole screen is veiled in the world, under the canvas veils too: where world and canvas
  // meet, a pixel of seam would otherwise let the level show through. Across the band a second
  // layer stands in for the canvas veil it leaves open, so the band is as dim as the rest.
  WorldVeil(*models, "Veil", {VEIL_SIZE, VEIL_SIZE}, STAGE_VEIL);
  WorldVeil(*models, "BandVeil", {VEIL_SIZE, bandHeight}, DIM);

  engine::Object* card = engine.CreateObject("Card", models);
  auto* cardSprite = card->AddComponent<engine::SpriteRenderer>();
  cardSprite->sprite = "panel";
  cardSprite->size = {CARD_WIDTH, bandHeight - 2 * CARD_MARGIN};
  cardSprite->sortingOrder = MODEL_SORTING_ORDER + 1;

  engine::Object* pair = engine.CreateObject("Figures", models);
  pair->SetLocalScale({FIGURE_SCALE, FIGURE_SCALE});
  float cardBottom = -bandHeight / 2 + CARD_MARGIN;
  // The feet hang 0.5 * 3 = 1.5 below the pair's origin, so lifting the origin 2.05 above the
  // card's edge leaves them 0.55 above it.
  pair->SetLocalPosition({0, cardBottom + FEET_ABOVE_CARD + 0.5f * FIGURE_SCALE});

  Figures figures;
  // The drawing order is veils 1000, card 1001, girl 1002, boy 1003, so the boy is in front where
  // the two overlap.
  figures.girl = Figure(*pair, "Girl", GIRL_SPOT, MODEL_SORTING_ORDER + 2, animation, true);
  figures.boy = Figure(*pair, "Boy", BOY_SPOT, MODEL_SORTING_ORDER + 3, animation, false);

  engine::Object* spot = UiFactory::Node(parent, name, {0, y}, {1080, height});
  spot->AddComponent<UiPanel::UiModelStage>()->models = engine::Ref<engine::Object>(models);
  return figures;
}

// The source sits on a new child object, so one screen can hold several sounds, told apart by
// name.
engine::AudioSource* ScreenParts::Sound(engine::Object& parent, const std::string& name,
                                        const std::string& clip) {
  engine::Object* object = parent.GetEngine()->CreateObject(name, &parent);
  auto* source = object->AddComponent<engine::AudioSource>();
  source->clip = clip;
  return source;
}

}  // namespace Scenes
