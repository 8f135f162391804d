/*
 * Blends a sprite's alpha linearly between the value read in Begin and the target, by the eased
 * progress.
 */
#include "engine/tween/FadeTween.h"

namespace engine {

FadeTween::FadeTween(SpriteRenderer& sprite, float to, float duration)
    : Tween(duration), _sprite(&sprite), _to(to) {}

void FadeTween::Begin() {
  _from = _sprite->Alpha();
}

bool FadeTween::Apply(float eased) {
  _sprite->SetAlpha(_from + (_to - _from) * eased);
  return true;
}

}  // namespace engine
