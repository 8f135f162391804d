#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "game/core/DontDestroy.h"
#include "game/sound/Sound.h"

namespace engine {
class AudioClip;
class AudioSource;
class FieldVisitor;
}  // namespace engine

namespace SoundManager {

class SoundPool;

// Owns the game's sound output for the whole run: the table of effect clips, a pool of one-shot
// players copied from a template player, and the background music source, which follows the
// music setting. Reached as DontDestroy<SoundManager>; game code plays effects through Sound.
class SoundManager : public engine::ComponentOf<SoundManager, Core::DontDestroy<SoundManager>> {
 public:
  static constexpr const char* TYPE_NAME = "SoundManager";

  // One row of the clip table: an effect id and the name of its clip in the engine's library.
  struct SoundSource {
    SoundData sound = SoundData::Click;
    std::string audioClip;
    void Reflect(engine::FieldVisitor& v);
  };

  engine::Ref<SoundPool> soundItem;
  int amount = 5;
  bool shouldExpand = true;
  std::vector<SoundSource> soundSources;
  engine::Ref<engine::AudioSource> music;
  // The players, in creation order: children of this object, free while inactive.
  std::vector<engine::Ref<SoundPool>> soundPools;

  SoundManager() = default;
  // Copies the authored fields; a copy listens to no setting until it starts.
  SoundManager(const SoundManager& other);

  void Reflect(engine::FieldVisitor& v) override;
  // Fills the pool and starts following the music setting (without checking it now).
  void OnStart() override;
  void OnDestroyed() override;

  // Plays `clip` once on a free player, growing the pool when allowed; dropped when no player
  // can be had or there is no clip.
  void PlayOneShot(const std::shared_ptr<engine::AudioClip>& clip, bool ignorePause,
                   bool unloadAudio);
  // Music setting on: starts the music source unless it is playing. Off: disables it, which
  // silences it at once. Nothing without a music source.
  void CheckMusic();

 private:
  // The first free player; else, when the pool may grow, a new one; else null.
  [[nodiscard]] SoundPool* GetSoundPool();
  void InitPool();
  // A new free player copied from soundItem, appended to the pool; null without a template.
  SoundPool* AddPlayer();

  engine::EventList<>::Token _musicListener = 0;
};

}  // namespace SoundManager
