/*
 * Paints the shown canvases of the engine's interface, object by object in draw order, so later
 * objects cover earlier ones. For each object it works out opacity, panel clip and a screen-space
 * box, then hands these to the image, toggle and label painters, which go through the sprite
 * drawer or the text renderer. The screen size and the current panel clip are members shared by
 * these steps: Draw sets the first before anything is placed, and DrawObject sets the second
 * before anything is painted.
 */
#include "app/render/UiDrawer.h"

#include <algorithm>
#include <cmath>

#include "app/art/EffectArt.h"
#include "app/render/SdlColour.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"

namespace App {

namespace {

// A pressed button shrinks to this fraction, around its centre, with everything on it.
constexpr float PRESSED_SCALE = 0.93f;
// About half a step of an 8-bit channel (0.002 * 255 = 0.51), so skipping such objects loses
// nothing visible.
constexpr float INVISIBLE_ALPHA = 0.002f;

// One disabled or non-interactable selectable on the object or an ancestor, up to and including
// the canvas object, is enough. This is how the icon and caption of a disabled button turn grey
// with it.
bool IsGreyed(const engine::Object& object, const engine::Canvas& canvas) {
  for (const engine::Object* o = &object; o; o = o->Parent()) {
    for (const engine::Selectable* selectable : o->GetComponents<engine::Selectable>()) {
      if (!selectable->Interactable() || !selectable->Enabled()) return true;
    }
    if (o == &canvas.GetObject()) break;
  }
  return false;
}

// Finds the nearest pressed selectable on the way up to the canvas object. All three states are
// required, so a control that is held but no longer hovered returns to full size.
const engine::Selectable* PressedAbove(const engine::Object& object, const engine::Canvas& canvas) {
  for (const engine::Object* o = &object; o; o = o->Parent()) {
    for (const engine::Selectable* selectable : o->GetComponents<engine::Selectable>()) {
      if (selectable->IsPressed() && selectable->IsHovered() && selectable->IsClickable()) {
        return selectable;
      }
    }
    if (o == &canvas.GetObject()) break;
  }
  return nullptr;
}

// Rounds outwards so that partly covered pixels stay inside a clip: x 10.4 with width 5.2 covers
// 10 to 16. A negative extent becomes zero.
SDL_Rect Enclosing(const SDL_FRect& r) {
  int x0 = static_cast<int>(std::floor(r.x));
  int y0 = static_cast<int>(std::floor(r.y));
  int x1 = static_cast<int>(std::ceil(r.x + r.w));
  int y1 = static_cast<int>(std::ceil(r.y + r.h));
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

UiDrawer::UiDrawer(SDL_Renderer* renderer, SpriteAtlas& atlas, TextRenderer& text)
    : _renderer(renderer), _atlas(atlas), _text(text), _sprites(renderer, atlas) {}

void UiDrawer::Draw(engine::Engine& engine) {
  // Stored first because every conversion from canvas to screen below reads it.
  _screen = engine.ScreenSize();
  for (engine::Canvas* canvas : engine::Canvas::ShownInDrawOrder(engine)) {
    for (engine::Object* object : canvas->DrawList()) DrawObject(*canvas, *object);
  }
  // The clip is renderer state and would otherwise cut off whatever is drawn next.
  SetClip(std::nullopt);
}

// `centre` is written only when something is pressed, so it may be read only if the result is not
// 1. It is the middle of the pressed control, not of `object`, so that all parts on a button
// shrink towards one point.
float UiDrawer::PressScaleOf(const engine::Object& object, const engine::Canvas& canvas,
                             engine::Vec2& centre) const {
  const engine::Selectable* pressed = PressedAbove(object, canvas);
  if (!pressed) return 1;
  const engine::Object& owner = pressed->GetObject();
  const engine::UiRect* rect = owner.GetComponent<engine::UiRect>();
  engine::Vec2 canvasCentre = rect ? rect->RectInCanvas().Centre() : canvas.ToCanvas(owner);
  centre = canvas.CanvasToScreen(canvasCentre, _screen);
  return PRESSED_SCALE;
}

// Places the object on screen in pixels, converting from the canvas, where y grows upwards, to the
// screen, where it grows downwards. That is why the angle is negated and the vertical pivot
// inverted.
UiDrawer::Box UiDrawer::BoxOf(const engine::Canvas& canvas, const engine::Object& object) const {
  Box box;
  float unit = canvas.ScaleFor(_screen);
  engine::Vec2 scale = canvas.ScaleInCanvas(object);
  box.pivot = canvas.CanvasToScreen(canvas.ToCanvas(object), _screen);
  box.flipX = scale.x < 0;
  box.flipY = scale.y < 0;
  // Labels stretch evenly by the vertical scale alone, which keeps the letters' proportions.
  box.objectScale = std::fabs(scale.y);
  box.angle = -(object.Rotation() - canvas.GetObject().Rotation());
  // Only an enabled UiRect gives the box a size. Images and toggles need one, while a label can be
  // placed by its pivot.
  if (const engine::UiRect* rect = object.GetComponent<engine::UiRect>(); rect && rect->Enabled()) {
    box.hasRect = true;
    box.width = rect->size.x * std::fabs(scale.x) * unit;
    box.height = rect->size.y * std::fabs(scale.y) * unit;
    // Mirroring swaps the sides, so a pivot at 0.25 becomes an anchor at 0.75 when flipped.
    // Vertically the y inversion and the flip cancel out, leaving the pivot unchanged.
    box.anchorX = box.flipX ? 1 - rect->pivot.x : rect->pivot.x;
    box.anchorY = box.flipY ? rect->pivot.y : 1 - rect->pivot.y;
  }
  box.unitScale = unit;
  engine::Vec2 centre;
  float press = PressScaleOf(object, canvas, centre);
  if (press != 1) {
    // Moves the pivot towards the pressed control's centre by the same factor as the size: with
    // the centre at 200, a pivot at 100 lands at 107.
    box.pivot = centre + (box.pivot - centre) * press;
    box.width *= press;
    box.height *= press;
    box.pressScale = press;
  }
  return box;
}

void UiDrawer::SetClip(const std::optional<SDL_Rect>& clip) {
  if (clip) {
    SDL_RenderSetClipRect(_renderer, &*clip);
  } else {
    SDL_RenderSetClipRect(_renderer, nullptr);
  }
}

// Narrows the clip to `area` within the panel's clip. It bypasses `_panelClip`, so the caller can
// put the panel's clip back afterwards.
void UiDrawer::ClipToIntersection(const SDL_FRect& area) {
  SDL_Rect wanted = Enclosing(area);
  if (_panelClip) {
    SDL_Rect both;
    // No overlap means an empty clip; passing null instead would lift clipping altogether.
    if (!SDL_IntersectRect(&wanted, &*_panelClip, &both)) both = {0, 0, 0, 0};
    wanted = both;
  }
  SDL_RenderSetClipRect(_renderer, &wanted);
}

void UiDrawer::DrawObject(const engine::Canvas& canvas, engine::Object& object) {
  float alpha = engine::Panel::AlphaOf(object);
  if (alpha <= INVISIBLE_ALPHA) return;
  // Cleared for each object, or one without a clipping panel would inherit the clip of the object
  // before it.
  _panelClip.reset();
  if (std::optional<engine::CanvasRect> clip = engine::Panel::ClipRectOf(object)) {
    if (clip->IsEmpty()) return;
    // The top of the screen rectangle comes from yMax, as the canvas's y axis points up.
    engine::Vec2 topLeft = canvas.CanvasToScreen({clip->xMin, clip->yMax}, _screen);
    engine::Vec2 bottomRight = canvas.CanvasToScreen({clip->xMax, clip->yMin}, _screen);
    _panelClip =
        Enclosing({topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y});
  }
  SetClip(_panelClip);
  Box box = BoxOf(canvas, object);
  bool greyed = IsGreyed(object, canvas);
  bool drewImage = false;
  // Images come first and labels last, so text lies on top of its background.
  for (const engine::UiImage* image : object.GetComponents<engine::UiImage>()) {
    if (!image->Enabled()) continue;
    DrawImage(*image, box, alpha, greyed);
    drewImage = true;
  }
  // The built-in switch is only for toggles without an enabled image on the same object. It has no
  // greyed variant here, so a disabled one is faded to 0.6 instead.
  if (const engine::Toggle* toggle = object.GetComponent<engine::Toggle>();
      toggle && toggle->Enabled() && !drewImage) {
    DrawToggle(*toggle, box, alpha * (greyed ? 0.6f : 1.0f));
  }
  for (const engine::Label* label : object.GetComponents<engine::Label>()) {
    if (label->Enabled()) DrawLabel(*label, object, box, alpha, greyed);
  }
}

void UiDrawer::DrawSolid(const Box& box, engine::Color colour, float alpha) {
  SDL_Color c = SdlColour::From(colour, alpha);
  if (c.a == 0) return;
  SDL_Rect rect = SdlColour::Snapped(box.Rect());
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
  SDL_RenderFillRect(_renderer, &rect);
}

void UiDrawer::DrawImage(const engine::UiImage& image, const Box& box, float alpha, bool greyed) {
  if (!box.hasRect || image.fillAmount <= 0) return;
  if (image.sprite.empty()) {
    DrawSolid(box, image.colour, alpha);
    return;
  }
  SDL_Color tint = SdlColour::From(image.colour, alpha);
  SDL_FRect rect = box.Rect();
  // The border scale includes the press, so a stretched sprite's corners shrink together with its
  // box.
  SpritePlacement placement{box.pivot,   box.width,   box.height,
                            box.anchorX, box.anchorY, box.angle,
                            box.flipX,   box.flipY,   box.unitScale * box.pressScale,
                            tint,        greyed};
  if (image.fillAmount < 1 && image.fillMethod == engine::UiImage::FillMethod::Radial) {
    _sprites.DrawRadial(image.sprite, rect, image.fillAmount, placement);
    return;
  }
  if (image.fillAmount < 1) {
    // The sprite is drawn at full size and clipped, which keeps the art from being squeezed and
    // avoids a new atlas variant for each fill amount. A width of 200 at 0.25 shows the left 50
    // pixels, or the right 50 when flipped; a vertical fill rises from the bottom, or descends
    // from the top when flipped.
    SDL_FRect shown = rect;
    if (image.fillMethod == engine::UiImage::FillMethod::Horizontal) {
      shown.w = rect.w * image.fillAmount;
      if (box.flipX) shown.x = rect.x + rect.w - shown.w;
    } else {
      shown.h = rect.h * image.fillAmount;
      if (!box.flipY) shown.y = rect.y + rect.h - shown.h;
    }
    ClipToIntersection(shown);
  }
  _sprites.Draw(image.sprite, placement);
  // Puts the panel's clip back for the object's remaining images and labels.
  if (image.fillAmount < 1) SetClip(_panelClip);
}

// A toggle without art of its own is drawn as a rounded switch: green with the knob right when
// on, grey with the knob left when off.
void UiDrawer::DrawToggle(const engine::Toggle& toggle, const Box& box, float alpha) {
  if (!box.hasRect) return;
  SDL_FRect rect = box.Rect();
  // Fits the largest track twice as wide as high: a 200 by 40 box gives 80 by 40, and a 100 by 80
  // box gives 100 by 50.
  float trackHeight = std::min(rect.h, rect.w * 0.5f);
  float trackWidth = std::min(rect.w, trackHeight * 2);
  engine::Vec2 centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
  const engine::Color on = engine::Color::FromBytes(76, 196, 74);
  const engine::Color off = engine::Color::FromBytes(170, 176, 190);
  SpritePlacement trackPlacement;
  trackPlacement.pivot = centre;
  trackPlacement.width = trackWidth;
  trackPlacement.height = trackHeight;
  // Ties the corner scale to the track's height, so the rounded ends grow and shrink with it.
  trackPlacement.borderScale =
      trackHeight / static_cast<float>(_atlas.Recipe(EffectArt::TOGGLE_TRACK).height);
  trackPlacement.tint = SdlColour::From(toggle.IsOn() ? on : off, alpha);
  _sprites.Draw(EffectArt::TOGGLE_TRACK, trackPlacement);
  // The knob is as wide as the track is high, so this shift brings it flush with the end: an 80 by
  // 40 track moves it 20 pixels from the centre.
  float travel = (trackWidth - trackHeight) / 2;
  SpritePlacement knob;
  knob.pivot = {centre.x + (toggle.IsOn() ? travel : -travel), centre.y};
  knob.width = knob.height = trackHeight;
  knob.tint = SdlColour::From({1, 1, 1, 1}, alpha);
  _sprites.Draw(EffectArt::TOGGLE_KNOB, knob);
}

void UiDrawer::DrawLabel(const engine::Label& label, const engine::Object& object, const Box& box,
                         float alpha, bool greyed) {
  // Rejecting a zero scale here also protects the divisions by `stretch` below.
  if (label.text.empty() || box.objectScale <= 0) return;
  bool onButton = object.GetComponentInParent<engine::Button>() != nullptr;
  TextStyle style;
  // Rendered at the label's size on this window; the object's scale (pops, presses) stretches
  // the finished block, so a scale animation does not re-render the text every frame.
  float stretch = box.objectScale * box.pressScale;
  // Only the window's scale enters the font size: 30 units at 0.5 pixels per unit give 15. The
  // floor of 6 keeps tiny text from vanishing.
  style.pixelSize = std::max(6, static_cast<int>(std::lround(label.fontSize * box.unitScale)));
  style.bold = onButton || label.fontSize >= 44 || label.outline;
  engine::Color colour = label.colour;
  if (greyed) {
    // The weights add up to 1, so white stays white and only the hue is lost.
    float grey = 0.3f * colour.r + 0.59f * colour.g + 0.11f * colour.b;
    colour = {grey, grey, grey, colour.a};
  }
  style.colour = SdlColour::From(colour);
  if (label.outline) {
    style.outlinePixels =
        std::max(1, static_cast<int>(std::lround(label.outlineWidth * box.unitScale)));
    style.outlineColour = SdlColour::From(label.outlineColour);
    // The rim is painted solid; fading is applied later to the finished block as a whole.
    style.outlineColour.a = 255;
  }
  using Alignment = engine::Label::Alignment;
  style.align = label.alignment == Alignment::Left    ? TextStyle::Align::Left
                : label.alignment == Alignment::Right ? TextStyle::Align::Right
                                                      : TextStyle::Align::Centre;
  if (box.hasRect) {
    // The box already includes object scale and press, so dividing them out gives the limits at
    // rest. A 200 pixel box scaled evenly by 1.5 measures 300 and yields 200 again, so line breaks
    // and the cache key hold still during an animation.
    style.maxWidth = static_cast<int>(box.width / stretch);
    style.maxHeight = static_cast<int>(box.height / stretch);
  }
  const TextImage& image = _text.Render(label.text, style);
  if (!image.texture) return;
  Uint8 a = SdlColour::Byte(colour.a * alpha);
  if (a == 0) return;
  // The text colour is already in the pixels, so only alpha is modulated. Both are set on every
  // draw because labels with equal text and style share one texture.
  SDL_SetTextureColorMod(image.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(image.texture, a);
  float w = image.width * stretch;
  float h = image.height * stretch;
  SDL_FRect area = box.Rect();
  // Centred in the box by default. Left and right alignment use the box's edges or, without a
  // rectangle, make the text start or end at the pivot.
  float x = area.x + (area.w - w) / 2;
  if (style.align == TextStyle::Align::Left) x = box.hasRect ? area.x : box.pivot.x;
  if (style.align == TextStyle::Align::Right)
    x = box.hasRect ? area.x + area.w - w : box.pivot.x - w;
  float y = area.y + (area.h - h) / 2;
  SDL_FRect target{x, y, w, h};
  SDL_RenderCopyF(_renderer, image.texture, nullptr, &target);
}

}  // namespace App
