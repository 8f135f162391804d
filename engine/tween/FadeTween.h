#pragma once

#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace engine {

// Fades a sprite's alpha from its value at the first advance to `to`.
class FadeTween final : public Tween {
 public:
  FadeTween(SpriteRenderer& sprite, float to, float duration);

 protected:
  [[nodiscard]] bool TargetAlive() const override { return _sprite.Alive(); }
  void Begin() override;
  bool Apply(float eased) override;

 private:
  Ref<SpriteRenderer> _sprite;
  float _from = 0;
  float _to;
};

}  // namespace engine
