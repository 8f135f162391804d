#include "game/obstacles/LaserFlicker.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace Item::Obstacle {

namespace {

constexpr float TWO_PI = 6.2831853f;
// The stutter is drawn per tick: a tick in DROP_SHARE of them dims the halo by DROP.
constexpr float TICKS_PER_SECOND = 15;
constexpr float DROP_SHARE = 0.18f;
constexpr float DROP = 0.45f;
// How much taller than its art the halo is at full brightness, and at none.
constexpr float SWELL_FULL = 1.1f;
constexpr float SWELL_NONE = 0.75f;

// A fixed fraction in [0, 1) for each tick, the same every run.
float TickNoise(std::int64_t tick) {
  auto h = static_cast<std::uint32_t>(tick) * 2654435761u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<float>(h & 0xFFFF) / 65536.0f;
}

}  // namespace

void LaserFlicker::Reflect(engine::FieldVisitor& v) {
  v.Field("glow", glow);
}

float LaserFlicker::Brightness(float seconds) {
  float hum =
      0.82f + 0.1f * std::sin(TWO_PI * 9 * seconds) + 0.08f * std::sin(TWO_PI * 23 * seconds + 1);
  auto tick = static_cast<std::int64_t>(std::floor(seconds * TICKS_PER_SECOND));
  if (TickNoise(tick) < DROP_SHARE) hum -= DROP;
  return std::clamp(hum, DIMMEST, 1.0f);
}

void LaserFlicker::OnUpdate() {
  if (!glow) return;
  _seconds += GetEngine().GetTime().DeltaTime();
  float brightness = Brightness(_seconds);
  glow->SetAlpha(brightness);
  float swell = SWELL_NONE + (SWELL_FULL - SWELL_NONE) * brightness;
  glow->GetObject().SetLocalScale({1, swell});
}

}  // namespace Item::Obstacle
