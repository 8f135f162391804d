/*
 * Places an object against its canvas's visible rectangle, comparing the screen size at each
 * update to know when to place it again.
 */
#include "engine/ui/EdgeAnchor.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace engine {

void EdgeAnchor::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("anchor", anchor);
  v.Field("offset", offset);
}

void EdgeAnchor::OnUpdate() {
  Vec2 screen = GetEngine().ScreenSize();
  if (screen.x != _placedFor.x || screen.y != _placedFor.y) Place();
}

void EdgeAnchor::Place() {
  const Canvas* canvas = Canvas::Of(GetObject());
  if (!canvas || &canvas->GetObject() == &GetObject()) return;
  _placedFor = GetEngine().ScreenSize();
  CanvasRect visible = canvas->VisibleRect();
  // With 1080 x 1920 visible, anchor (1, 1) and offset (-50, -50) give (-540 + 1080 - 50, -960 +
  // 1920 - 50) = (490, 910).
  Vec2 point{visible.xMin + anchor.x * visible.Width() + offset.x,
             visible.yMin + anchor.y * visible.Height() + offset.y};
  GetObject().SetPosition(canvas->GetObject().TransformPoint(point));
}

}  // namespace engine
