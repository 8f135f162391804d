#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace Item::Obstacle {

// The hum of a live laser beam: its halo brightens and dims many times a second, now and then
// dropping low for a frame or two, and swells a little as it brightens. Runs on scaled time, so
// a paused game holds it still and the same frames always show the same flicker.
class LaserFlicker : public engine::ComponentOf<LaserFlicker> {
 public:
  static constexpr float DIMMEST = 0.4f;

  engine::Ref<engine::SpriteRenderer> glow;

  void Reflect(engine::FieldVisitor& v) override;
  void OnUpdate() override;

  // The halo's alpha, DIMMEST to 1, `seconds` into the flicker.
  [[nodiscard]] static float Brightness(float seconds);

 private:
  float _seconds = 0;
};

}  // namespace Item::Obstacle
