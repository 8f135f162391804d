/*
 * Swings an object sideways around a saved rest position by a fading sine, then restores that
 * position exactly.
 */
#include "game/core/Shake.h"

#include <cmath>
#include <numbers>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace Core {

void Shake::Start(engine::Object& object) {
  Shake* shake = object.GetComponent<Shake>();
  if (!shake) shake = object.AddComponent<Shake>();
  // In mid-shake the object stands off its rest; saving that position would make it drift.
  if (!shake->_shaking) shake->_rest = object.LocalPosition();
  shake->_elapsed = 0;
  shake->_shaking = true;
}

void Shake::OnUpdate() {
  if (!_shaking) return;
  _elapsed += GetEngine().GetTime().DeltaTime();
  if (_elapsed >= SECONDS) {
    _shaking = false;
    GetObject().SetLocalPosition(_rest);
    return;
  }
  float done = _elapsed / SECONDS;
  // At 0.03 s the sine is 1: offset 0.09 * 11/12 = 0.0825.
  float swing = std::sin(2 * std::numbers::pi_v<float> * SWINGS * done);
  GetObject().SetLocalPosition(_rest + engine::Vec2{AMPLITUDE * swing * (1 - done), 0});
}

}  // namespace Core
