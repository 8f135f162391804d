#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

namespace engine {
class Object;
}

namespace Core {

// Shakes its object from side to side for a moment, as a head says "no", and puts it back
// where it stood: the answer to a touch the game refuses. Moves the object's own position
// only, so it shakes as well while its parent walks.
class Shake : public engine::ComponentOf<Shake> {
 public:
  static constexpr float SECONDS = 0.36f;
  // World units at the first swing; the swings die away to nothing.
  static constexpr float AMPLITUDE = 0.09f;
  static constexpr float SWINGS = 3;

  // Shakes `object` (a shake already under way starts over from where it stood before it).
  static void Start(engine::Object& object);

  [[nodiscard]] bool Shaking() const { return _shaking; }
  void OnUpdate() override;

 private:
  engine::Vec2 _rest;
  float _elapsed = 0;
  bool _shaking = false;
};

}  // namespace Core
