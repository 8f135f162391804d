/*
 * Maps between canvas units and screen pixels and works out what a canvas draws and in which
 * order. Both conversions and the visible area rest on ScaleFor, so they agree on one uniform
 * scale. ShownInDrawOrder orders the canvases, and DrawList orders the objects inside one of them.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

void Canvas::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("virtualResolution", virtualResolution, {1, 100000});
  v.Field("sortingOrder", sortingOrder);
}

float Canvas::ScaleFor(Vec2 screenSize) const {
  // A size without area gives scale 1, so the callers that divide by the scale never divide by
  // zero.
  if (virtualResolution.x <= 0 || virtualResolution.y <= 0) return 1;
  if (screenSize.x <= 0 || screenSize.y <= 0) return 1;
  return std::min(screenSize.x / virtualResolution.x, screenSize.y / virtualResolution.y);
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint, Vec2 screenSize) const {
  float scale = ScaleFor(screenSize);
  // The minus turns y up into y down. With 1080 x 1920 units on a 540 x 960 screen the scale is
  // 0.5, and (100, 200) lands at (320, 380).
  return {screenSize.x / 2 + canvasPoint.x * scale, screenSize.y / 2 - canvasPoint.y * scale};
}

Vec2 Canvas::ScreenToCanvas(Vec2 screenPoint, Vec2 screenSize) const {
  float scale = ScaleFor(screenSize);
  return {(screenPoint.x - screenSize.x / 2) / scale, (screenSize.y / 2 - screenPoint.y) / scale};
}

Vec2 Canvas::CurrentScreenSize() const {
  return GetObject().InWorld() ? GetEngine().ScreenSize() : virtualResolution;
}

Vec2 Canvas::CanvasToScreen(Vec2 canvasPoint) const {
  return CanvasToScreen(canvasPoint, CurrentScreenSize());
}

Vec2 Canvas::ScreenToCanvas(Vec2 screenPoint) const {
  return ScreenToCanvas(screenPoint, CurrentScreenSize());
}

Vec2 Canvas::VisibleSize(Vec2 screenSize) const {
  // A 1080 x 1920 canvas on a 1080 x 2400 window has scale 1 and shows 1080 x 2400 units, 240
  // extra at both top and bottom.
  return screenSize / ScaleFor(screenSize);
}

CanvasRect Canvas::VisibleRect() const {
  return CanvasRect::FromCentre({0, 0}, VisibleSize(CurrentScreenSize()));
}

Vec2 Canvas::ToCanvas(const Object& object, Vec2 local) const {
  return GetObject().InverseTransformPoint(object.TransformPoint(local));
}

Vec2 Canvas::ScaleInCanvas(const Object& object) const {
  Vec2 own = GetObject().LossyScale();
  Vec2 other = object.LossyScale();
  // An axis on which the canvas itself has zero scale yields 0 instead of a division by zero.
  return {own.x != 0 ? other.x / own.x : 0, own.y != 0 ? other.y / own.y : 0};
}

namespace {

void AppendActiveSubtree(Object& object, std::vector<Object*>& list) {
  for (const auto& child : object.Children()) {
    // ActiveSelf is enough here because DrawList has checked the root's ancestors and the walk
    // descends through active objects alone. Skipping a child skips its whole subtree.
    if (!child->ActiveSelf() || child->GetComponent<Canvas>()) continue;
    list.push_back(child.get());
    AppendActiveSubtree(*child, list);
  }
}

}  // namespace

std::vector<Object*> Canvas::DrawList() const {
  std::vector<Object*> list;
  Object& root = GetObject();
  if (!root.ActiveInHierarchy()) return list;
  list.push_back(&root);
  AppendActiveSubtree(root, list);
  return list;
}

Canvas* Canvas::Of(const Object& object) {
  return object.GetComponentInParent<Canvas>();
}

std::vector<Canvas*> Canvas::ShownInDrawOrder(const Engine& engine) {
  std::vector<Canvas*> canvases = engine.FindCanvases();
  std::erase_if(canvases, [](const Canvas* c) { return !c->IsShown(); });
  // The sort must be stable, so that canvases with equal sortingOrder keep the order FindCanvases
  // gave them.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  return canvases;
}

}  // namespace engine
