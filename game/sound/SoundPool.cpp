/*
 * Carries one sound from start to release on a single player. PlayOneShot stores the clip and the
 * unload flag, and the delayed ReleaseAudio reads both back.
 */
#include "game/sound/SoundPool.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Object.h"

namespace SoundManager {

void SoundPool::Reflect(engine::FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("audioSource", audioSource);
  v.Field("unloadAudio", unloadAudio);
}

void SoundPool::OnCreate() {
  audioSource = engine::Ref<engine::AudioSource>(GetObject().GetComponent<engine::AudioSource>());
}

void SoundPool::PlayOneShot(std::shared_ptr<engine::AudioClip> oneShot, bool ignorePause,
                            bool unload) {
  // Holding the clip here keeps it alive until the release, even if the caller lets go of it.
  clip = std::move(oneShot);
  unloadAudio = unload;
  if (audioSource) {
    audioSource->ignoreListenerPause = ignorePause;
    audioSource->PlayOneShot(clip);
  }
  // Released even when nothing could sound, so that the player never stays busy.
  Invoke(&SoundPool::ReleaseAudio, clip ? clip->Length() : 0.0f);
}

void SoundPool::ReleaseAudio() {
  // The unload needs the clip, so it precedes the reset. Deactivation comes last, since it offers
  // the player to the manager again.
  if (unloadAudio && clip) clip->UnloadAudioData();
  clip.reset();
  GetObject().SetActive(false);
}

}  // namespace SoundManager
