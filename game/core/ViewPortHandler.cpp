#include "game/core/ViewPortHandler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace Controller {

void ViewPortHandler::Reflect(engine::FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("sceneWidth", sceneWidth, {0.001, engine::Range::WORLD_LIMIT});
  v.Field("tmp", tmp, engine::Range::UpTo(10));
  v.Field("hud", hud);
  v.Field("topBar", topBar, engine::Range::UpTo());
  v.Field("bottomBar", bottomBar, engine::Range::UpTo());
  v.Field("margin", margin, engine::Range::UpTo());
}

void ViewPortHandler::OnStart() {
  _cam = engine::Ref<engine::Camera>(GetObject().GetComponent<engine::Camera>());
  Fit();
}

void ViewPortHandler::OnUpdate() {
  if (GetEngine().ScreenSize() != _fittedScreen) Fit();
}

void ViewPortHandler::ShowBoard(const Core::BoardBounds& board, const Core::BoardBounds& field) {
  if (board.Empty()) return;
  _board = board;
  _field = field;
  Fit();
}

void ViewPortHandler::Fit() {
  if (!_cam) _cam = engine::Ref<engine::Camera>(GetObject().GetComponent<engine::Camera>());
  engine::Vec2 screen = GetEngine().ScreenSize();
  // Without a camera or a screen there is nothing to fit; an empty screen would give an
  // infinite size.
  if (!_cam || screen.x <= 0 || screen.y <= 0) return;
  _fittedScreen = screen;
  if (_board) {
    FitBoard(screen);
    return;
  }
  _unitsPerPixel = sceneWidth / screen.x;
  _desiredHalfHeight = tmp * _unitsPerPixel * screen.y;
  _cam->orthographicSize = _desiredHalfHeight;
}

void ViewPortHandler::FitBoard(engine::Vec2 screen) {
  float canvasScale = hud ? hud->ScaleFor(screen) : 0;
  float top = topBar * canvasScale;
  float bottom = bottomBar * canvasScale;
  // A HUD taller than the screen leaves the board the whole screen rather than none of it.
  float free = screen.y - top - bottom;
  if (free <= 0) {
    top = bottom = 0;
    free = screen.y;
  }
  engine::Vec2 board = _board->Size() + engine::Vec2{2 * margin, 2 * margin};
  float pixelsPerUnit =
      std::min(screen.x / std::max(board.x, 1e-3f), free / std::max(board.y, 1e-3f));
  _unitsPerPixel = 1 / pixelsPerUnit;
  _desiredHalfHeight = tmp * _unitsPerPixel * screen.y;
  _cam->orthographicSize = _desiredHalfHeight;
  // The board's centre sits in the middle of the band between the bars, which lies lower on the
  // screen than its middle when the top bar is the taller.
  engine::Vec2 centre = _board->Centre();
  float halfWidth = screen.x / 2 * _unitsPerPixel;
  if (!_field.Empty() && 2 * halfWidth <= _field.Size().x) {
    centre.x = std::clamp(centre.x, _field.Min().x + halfWidth, _field.Max().x - halfWidth);
  }
  GetObject().SetPosition({centre.x, centre.y + (top - bottom) / 2 * _unitsPerPixel});
}

}  // namespace Controller
