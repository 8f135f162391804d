#include "game/core/ViewPortHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace Controller {

void ViewPortHandler::Reflect(engine::FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("sceneWidth", sceneWidth, {0.001, engine::Range::WORLD_LIMIT});
  v.Field("tmp", tmp, engine::Range::UpTo(10));
}

void ViewPortHandler::OnStart() {
  _cam = engine::Ref<engine::Camera>(GetObject().GetComponent<engine::Camera>());
  Fit();
}

void ViewPortHandler::OnUpdate() {
  if (GetEngine().ScreenSize() != _fittedScreen) Fit();
}

void ViewPortHandler::Fit() {
  engine::Vec2 screen = GetEngine().ScreenSize();
  // Without a camera or a screen there is nothing to fit; an empty screen would give an
  // infinite size.
  if (!_cam || screen.x <= 0 || screen.y <= 0) return;
  _fittedScreen = screen;
  _unitsPerPixel = sceneWidth / screen.x;
  _desiredHalfHeight = tmp * _unitsPerPixel * screen.y;
  _cam->orthographicSize = _desiredHalfHeight;
}

}  // namespace Controller
