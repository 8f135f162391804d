#pragma once

#include "engine/math/Vec2.h"
#include "engine/render/Renderer.h"

namespace engine {

class Object;
class SkeletonAnimation;

// One thing to draw this frame, with its object's world transform taken when the queue was built.
struct RenderItem {
  Renderer::Kind kind = Renderer::Kind::Sprite;
  const Renderer* renderer = nullptr;
  const Object* object = nullptr;
  // The skeletal figure a mesh draws, when its object has one; else null.
  const SkeletonAnimation* skeleton = nullptr;
  int sortingOrder = 0;
  Vec2 position;
  float rotation = 0;  // degrees, counter-clockwise
  Vec2 scale{1, 1};

  // The renderer as its concrete type (SpriteRenderer, LineRenderer, ...), or null for another.
  template <class T>
  [[nodiscard]] const T* As() const {
    return dynamic_cast<const T*>(renderer);
  }
};

}  // namespace engine
