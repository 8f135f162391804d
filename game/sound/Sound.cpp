/*
 * Resolves an effect id to a clip through the sound manager's table and passes the clip to its
 * player pool.
 */
#include "game/sound/Sound.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "game/data/GameData.h"
#include "game/sound/SoundManager.h"

namespace SoundManager {

void Sound::PlaySound(SoundData soundData, bool ignorePause, bool unloadAudio) {
  // Tested first, so with sound off neither the table nor the manager is touched; with sound on, a
  // live manager is required.
  if (!Data::GameData::Sound()) return;
  std::shared_ptr<engine::AudioClip> clip = GetAudioClip(soundData);
  if (!clip) return;
  SoundManager::Instance()->PlayOneShot(clip, ignorePause, unloadAudio);
}

std::shared_ptr<engine::AudioClip> Sound::GetAudioClip(SoundData soundData) {
  SoundManager* manager = SoundManager::Instance();
  // A linear search: if an id has two rows, the later one is never reached.
  for (const SoundManager::SoundSource& row : manager->soundSources) {
    if (row.sound == soundData) return manager->GetEngine().Audio().FindClip(row.audioClip);
  }
  return nullptr;
}

}  // namespace SoundManager
