/*
 * Plays sound effects on a pool of reusable player objects and switches the music source with the
 * music setting. An inactive object marks a free player: PlayOneShot takes one through
 * GetSoundPool and activates it, and AddPlayer hands out new ones inactive. OnStart fills the pool
 * and subscribes CheckMusic to changes of the setting; OnDestroyed ends that subscription.
 */
#include "game/sound/SoundManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "game/data/GameData.h"
#include "game/sound/SoundPool.h"

namespace SoundManager {

void SoundManager::SoundSource::Reflect(engine::FieldVisitor& v) {
  v.Field("sound", sound, SoundData::Laser);
  v.Field("audioClip", audioClip);
}

// _musicListener is left out, so destroying a copy cannot remove the subscription held by the
// original.
SoundManager::SoundManager(const SoundManager& other)
    : engine::ComponentOf<SoundManager, Core::DontDestroy<SoundManager>>(other),
      soundItem(other.soundItem),
      amount(other.amount),
      shouldExpand(other.shouldExpand),
      soundSources(other.soundSources),
      music(other.music),
      soundPools(other.soundPools) {}

void SoundManager::Reflect(engine::FieldVisitor& v) {
  DontDestroy<SoundManager>::Reflect(v);
  v.Field("soundItem", soundItem);
  v.Field("amount", amount, engine::Range::UpTo(1000));
  v.Field("shouldExpand", shouldExpand);
  v.Field("soundSources", soundSources);
  v.Field("music", music);
  v.Field("soundPools", soundPools);
}

void SoundManager::OnStart() {
  InitPool();
  // The list outlives every engine: the callback holds only a weak reference.
  engine::Ref<SoundManager> self(this);
  _musicListener = Data::GameData::OnMusicChanged.Add([self] {
    if (self) self->CheckMusic();
  });
}

void SoundManager::OnDestroyed() {
  if (_musicListener != 0) Data::GameData::OnMusicChanged.Remove(_musicListener);
  _musicListener = 0;
}

void SoundManager::PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip, bool ignorePause,
                               bool unloadAudio) {
  if (!clip) return;
  SoundPool* player = GetSoundPool();
  if (!player) return;
  player->GetObject().SetActive(true);
  player->PlayOneShot(clip, ignorePause, unloadAudio);
}

void SoundManager::CheckMusic() {
  engine::AudioSource* source = music.Get();
  if (!source) return;
  if (!Data::GameData::Music()) {
    source->SetEnabled(false);
    return;
  }
  // A source already playing is left alone, so a repeated change notice does not restart the
  // track.
  if (source->IsPlaying()) return;
  source->SetEnabled(true);
  source->Play();
}

SoundPool* SoundManager::GetSoundPool() {
  for (const engine::Ref<SoundPool>& player : soundPools) {
    if (player && !player->GetObject().ActiveInHierarchy()) return player.Get();
  }
  // With 4 players all busy, a fifth sound gets a new player that stays in the pool for reuse;
  // without shouldExpand it is not played.
  return shouldExpand ? AddPlayer() : nullptr;
}

void SoundManager::InitPool() {
  // References copied from another manager would point at that one's players, so the list is
  // rebuilt with this object's own.
  soundPools.clear();
  for (int i = 0; i < amount; ++i) AddPlayer();
}

SoundPool* SoundManager::AddPlayer() {
  SoundPool* itemTemplate = soundItem.Get();
  if (!itemTemplate) return nullptr;
  engine::Object* copy = GetEngine().Instantiate(itemTemplate->GetObject(), &GetObject());
  copy->SetActive(false);
  SoundPool* player = copy->GetComponent<SoundPool>();
  soundPools.emplace_back(player);
  return player;
}

}  // namespace SoundManager
