#pragma once

#include <vector>

#include "engine/render/RenderItem.h"

namespace engine {

class Engine;
class GlobalLight2D;
class PointLight2D;

// What the app draws in the world this frame, collected without knowing the game: every drawn
// renderer in the loaded scenes, sorted by sortingOrder then scene-tree order (stable), plus
// the lights. Build it once per frame in the renderer; the pointers are valid until objects are
// destroyed (end of frame).
class RenderQueue {
 public:
  [[nodiscard]] static RenderQueue Collect(const Engine& engine);

  [[nodiscard]] const std::vector<RenderItem>& Items() const { return _items; }
  // The first active and enabled global light, or null (fully lit).
  [[nodiscard]] const GlobalLight2D* GlobalLight() const { return _globalLight; }
  // Active and enabled point lights, in tree order.
  [[nodiscard]] const std::vector<const PointLight2D*>& PointLights() const { return _pointLights; }
  // The global light's intensity, 1 when there is none.
  [[nodiscard]] float AmbientIntensity() const;

 private:
  std::vector<RenderItem> _items;
  const GlobalLight2D* _globalLight = nullptr;
  std::vector<const PointLight2D*> _pointLights;
};

}  // namespace engine
