#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class FieldVisitor;
}  // namespace engine

namespace SoundManager {

// One pooled player of the sound manager: an object with its own audio source that plays one
// clip and then puts itself back. Free while its object is inactive; busy from being taken until
// its release, a delayed call exactly one clip length (in game time) after the clip started.
class SoundPool : public engine::ComponentOf<SoundPool> {
 public:
  // Looked up on the player's own object at creation.
  engine::Ref<engine::AudioSource> audioSource;
  // The clip being played; null when free.
  std::shared_ptr<engine::AudioClip> clip;
  bool unloadAudio = false;

  void Reflect(engine::FieldVisitor& v) override;
  void OnCreate() override;

  // Plays `clip` once over the source (its own clip stays), then schedules the release after
  // the clip's length. Precondition: the player's object is active (taken by the manager).
  void PlayOneShot(std::shared_ptr<engine::AudioClip> clip, bool ignorePause, bool unloadAudio);

 private:
  // Unloads the clip's data if asked to, forgets it and frees the player.
  void ReleaseAudio();
};

}  // namespace SoundManager
