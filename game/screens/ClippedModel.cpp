/*
 * Passes a panel's clip rectangle to a model's material, so that the shader can cut the model off
 * at the panel's edge. Execute looks up the renderer and the panel and measures the screen once.
 * FeedClipRect then runs at the end of Execute and on every update, reading the rectangle afresh
 * but reusing the stored screen size.
 */
#include "game/screens/ClippedModel.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Panel.h"

namespace Item {

namespace {

// A zero softness would divide by zero, so it gets HARD_EDGE. A clip 400 units wide with softness
// 20 gives 20.
float Sharpness(float size, float softness) {
  return softness > 0 ? size / softness : ClippedModel::HARD_EDGE;
}

}  // namespace

void ClippedModel::Reflect(engine::FieldVisitor& v) {
  v.Field("shader", shader);
  v.Field("tmp", tmp);
}

void ClippedModel::Execute() {
  if (_execute) return;
  _r = engine::Ref<engine::Renderer>(GetObject().GetComponent<engine::Renderer>());
  _panel = engine::Ref<engine::Panel>(GetObject().GetComponentInParent<engine::Panel>());
  MeasureVirtualScreen();
  _panelSizeXProperty = PANEL_SIZE_X;
  _panelSizeYProperty = PANEL_SIZE_Y;
  _panelOffsetAndSharpnessProperty = PANEL_OFFSET_AND_SHARPNESS;
  FeedClipRect();
  _execute = true;
}

// The screen's size in UI units: its pixels times the UI units per pixel of the canvas this
// object is on (one unit per pixel off any canvas).
void ClippedModel::MeasureVirtualScreen() {
  engine::Vec2 screen = GetEngine().ScreenSize();
  const engine::Canvas* canvas = engine::Canvas::Of(GetObject());
  float pixelsPerUnit = canvas ? canvas->ScaleFor(screen) : 1;
  if (pixelsPerUnit <= 0) pixelsPerUnit = 1;
  _virtualScreenWidth = screen.x / pixelsPerUnit;
  _virtualScreenHeight = screen.y / pixelsPerUnit;
}

engine::Material* ClippedModel::CurrentMaterial() const {
  engine::Renderer* renderer = _r.Get();
  return renderer ? &renderer->material : nullptr;
}

void ClippedModel::FeedClipRect() {
  engine::Material* material = CurrentMaterial();
  // Set before the clipping checks, so the model wears this shader even while its panel does not
  // clip.
  if (material) material->shader = shader;
  if (!material || !_panel || !_panel->clipping) return;
  std::optional<engine::CanvasRect> clip = _panel->ClipRect();
  float screenWidth = _virtualScreenWidth;
  float screenHeight = _virtualScreenHeight;
  if (!clip || screenWidth <= 0 || screenHeight <= 0) return;
  engine::Vec2 centre = clip->Centre();
  float width = clip->Width();
  float height = clip->Height();
  engine::Vec2 softness = _panel->clipSoftness;
  material->SetFloat(_panelSizeXProperty, width / screenWidth);
  material->SetFloat(_panelSizeYProperty, height / screenHeight);
  // Clip coordinates start at the screen's centre, so half the screen is added to count from the
  // corner. On a screen 1000 wide, a clip 400 wide centred at 100 starts at (500 + 100 - 200) /
  // 1000 = 0.4.
  material->SetVector(_panelOffsetAndSharpnessProperty,
                      {(screenWidth / 2 + centre.x - width / 2) / screenWidth,
                       tmp + (centre.y + screenHeight / 2 - height / 2) / screenHeight,
                       Sharpness(width, softness.x), Sharpness(height, softness.y)});
}

}  // namespace Item
