/*
 * Runs the clock of a particle burst: Play resets it, OnUpdate advances it by the engine's delta
 * time, and reaching the duration stops it. The burst is drawn only while it plays and the base
 * renderer would be drawn.
 */
#include "engine/render/ParticleEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

// Play state is left out so that it takes its initial values. A new authored field must be added
// here, or copies lose it.
ParticleEffect::ParticleEffect(const ParticleEffect& other)
    : ComponentOf<ParticleEffect, Renderer>(other),
      duration(other.duration),
      burstCount(other.burstCount),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startColor(other.startColor),
      sprite(other.sprite) {}

void ParticleEffect::Reflect(FieldVisitor& v) {
  Renderer::Reflect(v);
  v.Field("duration", duration, Range::Seconds());
  v.Field("burstCount", burstCount, Range::UpTo(10000));
  v.Field("startSpeed", startSpeed);
  v.Field("startSize", startSize, Range::UpTo());
  v.Field("startColor", startColor);
  v.Field("sprite", sprite);
}

bool ParticleEffect::IsDrawn() const {
  return _playing && Renderer::IsDrawn();
}

void ParticleEffect::Play() {
  _playing = true;
  _elapsed = 0;
  // Counts restarts too, which the playing flag alone cannot show.
  ++_playCount;
}

void ParticleEffect::Stop() {
  _playing = false;
}

void ParticleEffect::OnUpdate() {
  if (!_playing) return;
  _elapsed += GetEngine().GetTime().DeltaTime();
  if (_elapsed >= duration) Stop();
}

}  // namespace engine
