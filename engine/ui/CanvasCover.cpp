/*
 * Holds one cover on another canvas between OnShown and OnHidden.
 */
#include "engine/ui/CanvasCover.h"

#include "engine/ui/Canvas.h"

namespace engine {

void CanvasCover::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("covered", covered);
}

void CanvasCover::OnShown() {
  // A repeated OnShown must not add a second cover, as OnHidden gives back just one.
  if (_held || !covered) return;
  _held = covered;
  _held->AddCover();
}

void CanvasCover::OnHidden() {
  if (Canvas* canvas = _held.Get()) canvas->RemoveCover();
  _held = {};
}

}  // namespace engine
