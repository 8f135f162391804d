/*
 * Builds one frame's draw list from the live scene. Collect keeps the renderers that report
 * themselves drawn, turns each into an item through ItemFor, sorts the items, and then gathers the
 * lights. Items and lights point into the scene rather than owning anything, so the queue must not
 * outlive the objects it was built from.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>

#include "engine/animation/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/render/GlobalLight2D.h"
#include "engine/render/PointLight2D.h"

namespace engine {

namespace {

RenderItem ItemFor(const Renderer& renderer) {
  const Object& object = renderer.GetObject();
  RenderItem item;
  item.kind = renderer.GetKind();
  item.renderer = &renderer;
  item.object = &object;
  item.sortingOrder = renderer.sortingOrder;
  // The transform is copied while the renderer stays a pointer: moving the object later does not
  // change the item, but editing the renderer's fields does.
  item.position = object.Position();
  item.rotation = object.Rotation();
  item.scale = object.LossyScale();
  if (item.kind == Renderer::Kind::Mesh) item.skeleton = object.GetComponent<SkeletonAnimation>();
  return item;
}

}  // namespace

RenderQueue RenderQueue::Collect(const Engine& engine) {
  RenderQueue queue;
  // FindComponents walks the trees depth first, components in order: that is the tree order
  // the stable sort keeps among equal sorting orders.
  for (const Renderer* renderer : engine.FindComponents<Renderer>()) {
    if (renderer->IsDrawn()) queue._items.push_back(ItemFor(*renderer));
  }
  std::stable_sort(
      queue._items.begin(), queue._items.end(),
      [](const RenderItem& a, const RenderItem& b) { return a.sortingOrder < b.sortingOrder; });
  for (const GlobalLight2D* light : engine.FindComponents<GlobalLight2D>()) {
    // Disabled or inactive lights are passed over, so a later global light can take effect when an
    // earlier one is off.
    if (light->IsActiveAndEnabled()) {
      queue._globalLight = light;
      break;
    }
  }
  for (const PointLight2D* light : engine.FindComponents<PointLight2D>()) {
    if (light->IsActiveAndEnabled()) queue._pointLights.push_back(light);
  }
  return queue;
}

float RenderQueue::AmbientIntensity() const {
  return _globalLight ? _globalLight->intensity : 1;
}

}  // namespace engine
