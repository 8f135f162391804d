#include "app/render/ParticleDrawer.h"

#include <algorithm>
#include <cmath>

#include "app/art/EffectArt.h"
#include "app/render/SdlColour.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/RenderItem.h"

namespace App {

namespace {

using engine::Color;
using engine::Vec2;

constexpr float GOLDEN_ANGLE = 2.39996323f;
constexpr float GRAVITY = 2.2f;
constexpr float SPIN_STEP = 15;
constexpr float DEGREES = 3.14159265f / 180;
const Color PALETTE[] = {Color::FromBytes(255, 90, 122), Color::FromBytes(80, 170, 255),
                         Color::FromBytes(120, 230, 90), Color::FromBytes(255, 210, 60),
                         Color::FromBytes(190, 120, 255)};

// A fixed fraction in [0, 1) per particle and purpose.
float Jitter(int index, int salt) {
  std::uint32_t h =
      static_cast<std::uint32_t>(index) * 2654435761u + static_cast<std::uint32_t>(salt) * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<float>(h & 0xFFFF) / 65536.0f;
}

// An angle in steps, so the atlas keeps few turned copies.
float Turned(float degrees) {
  return std::round(degrees / SPIN_STEP) * SPIN_STEP;
}

}  // namespace

void ParticleDrawer::Draw(const engine::RenderItem& item, const WorldView& view) {
  const auto* effect = item.As<engine::ParticleEffect>();
  if (!effect || effect->duration <= 0) return;
  float t = effect->Elapsed();
  float u = std::clamp(t / effect->duration, 0.0f, 1.0f);
  float ppu = view.PixelsPerUnit();
  float scale = std::max(std::fabs(item.scale.x), std::fabs(item.scale.y));
  Color tint = effect->material.color;
  bool confetti = effect->sprite.empty();
  float fade = u < 0.55f ? 1 : 1 - (u - 0.55f) / 0.45f;
  for (int i = 0; i < effect->burstCount; ++i) {
    float angle = GOLDEN_ANGLE * static_cast<float>(i);
    float speed = effect->startSpeed * (0.55f + 0.45f * Jitter(i, 1)) * scale;
    // Covers speed * t at first and slows to a stop at the end of the burst.
    float travel = speed * (t - 0.5f * t * u);
    Vec2 offset{std::cos(angle) * travel, std::sin(angle) * travel - GRAVITY * 0.5f * t * t * u};
    Color colour =
        confetti ? Color::Lerp(effect->startColor, PALETTE[i % 5], 0.35f) : effect->startColor;
    colour = {colour.r * tint.r, colour.g * tint.g, colour.b * tint.b,
              effect->startColor.a * tint.a * fade};
    float size = effect->startSize * scale * (1 - 0.55f * u) * (0.7f + 0.6f * Jitter(i, 2)) * ppu;
    SpritePlacement placement;
    placement.pivot = view.ToScreen(item.position + offset);
    placement.tint = SdlColour::From(colour);
    // Sizes in steps, as the burst shrinks, so the atlas keeps few copies.
    placement.width = placement.height = std::max(2.0f, std::round(size / 2) * 2);
    const char* sprite = effect->sprite.c_str();
    if (confetti) {
      bool star = i % 3 == 0;
      sprite = star ? EffectArt::PARTICLE_STAR : EffectArt::PARTICLE_DOT;
      // Only stars show their spin; a round dot would not.
      if (star) placement.angle = Turned((Jitter(i, 3) * 360) + t * (i % 2 == 0 ? 220 : -220));
    } else {
      // Lying along its flight; the sprite's own shape decides how it reads.
      placement.angle = Turned(-angle / DEGREES);
    }
    _sprites.Draw(sprite, placement);
  }
}

}  // namespace App
