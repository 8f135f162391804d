#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// A burst of `burstCount` particles thrown out from the object at `startSpeed` world units per
// second, `startSize` wide, fading from startColor over `duration` seconds. Play starts (or
// restarts) a burst; it runs on scaled time in the per-frame updates and stops by itself after
// `duration`. The app draws a playing burst from Elapsed(); each particle's direction comes from
// its index, so the picture is the same every run. Without a `sprite` the burst is confetti
// (the start colour mixed with a festive palette); with one, every particle is that art in the
// start colour, turned along its flight (sparks, puffs, flashes).
class ParticleEffect : public ComponentOf<ParticleEffect, Renderer> {
 public:
  float duration = 1;
  int burstCount = 24;
  float startSpeed = 3;
  float startSize = 0.2f;
  Color startColor{1, 0.85f, 0.3f, 1};
  std::string sprite;

  ParticleEffect() = default;
  // Copies authored fields; a copy starts stopped.
  ParticleEffect(const ParticleEffect& other);

  [[nodiscard]] Kind GetKind() const override { return Kind::Particles; }
  [[nodiscard]] bool IsDrawn() const override;
  void Reflect(FieldVisitor& v) override;
  void OnUpdate() override;

  void Play();
  void Stop();
  [[nodiscard]] bool IsPlaying() const { return _playing; }
  // Scaled seconds since the latest Play (kept after it stops).
  [[nodiscard]] float Elapsed() const { return _elapsed; }
  // How many times Play has been called on this component.
  [[nodiscard]] std::uint32_t PlayCount() const { return _playCount; }

 private:
  bool _playing = false;
  float _elapsed = 0;
  std::uint32_t _playCount = 0;
};

}  // namespace engine
