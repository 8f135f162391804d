/*
 * Keeps world-space figures aligned with a rectangle of the canvas. Showing the stage places them
 * at once, and each update first matches their visibility to the canvas and then places them
 * again, so a resized window or moved camera is followed.
 */
#include "game/screens/UiModelStage.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"

namespace UiPanel {

void UiModelStage::Reflect(engine::FieldVisitor& v) {
  v.Field("models", models);
}

void UiModelStage::OnShown() {
  if (!models) return;
  models->SetActive(true);
  Place();
}

void UiModelStage::OnHidden() {
  if (models) models->SetActive(false);
}

void UiModelStage::OnUpdate() {
  const engine::Canvas* canvas = engine::Canvas::Of(GetObject());
  // Compared first so that SetActive is called only on a change.
  if (models && canvas && models->ActiveSelf() != canvas->IsShown()) {
    models->SetActive(canvas->IsShown());
  }
  Place();
}

void UiModelStage::Place() {
  if (!models) return;
  const engine::Canvas* canvas = engine::Canvas::Of(GetObject());
  const auto* rect = GetObject().GetComponent<engine::UiRect>();
  const engine::Camera* camera = MainCamera();
  if (!canvas || !rect || !camera) return;
  engine::CanvasRect area = rect->RectInCanvas();
  // An empty area would make the division by its height below meaningless.
  if (area.IsEmpty()) return;
  auto toWorld = [canvas, camera](engine::Vec2 canvasPoint) {
    return camera->ScreenToWorld(canvas->CanvasToScreen(canvasPoint));
  };
  engine::Vec2 centre = area.Centre();
  float worldHeight =
      std::fabs(toWorld({centre.x, area.yMax}).y - toWorld({centre.x, area.yMin}).y);
  // A 200-unit-high area spanning 4 world units gives 4 * 100 / 200 = 2, so one model unit covers
  // 2 world units, which is 100 canvas units.
  float scale = worldHeight * CANVAS_UNITS_PER_MODEL_UNIT / area.Height();
  models->SetPosition(toWorld(centre));
  models->SetLocalScale({scale, scale});
}

const engine::Camera* UiModelStage::MainCamera() {
  // Only a tagged main camera is kept: a fallback would hide one tagged later.
  if (!_camera || !_camera->IsActiveAndEnabled() ||
      !_camera->GetObject().CompareTag(engine::Camera::MAIN_TAG)) {
    _camera = engine::Ref<engine::Camera>(engine::Camera::Main(GetEngine()));
  }
  return _camera.Get();
}

}  // namespace UiPanel
