/*
 * Assembles the sound manager's object tree in code: a root holding the manager, with a template
 * player and a music source as children. The manager's fields are then filled with references to
 * these children and with the clip table.
 */
#include "game/sound/SoundContent.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "game/sound/SoundManager.h"
#include "game/sound/SoundPool.h"

namespace SoundManager {

SoundManager* SoundContent::Build(engine::Engine& engine) {
  engine::Object* root = engine.CreateObject(SoundManager::TYPE_NAME);
  // Kept inactive: it is only copied, never played.
  engine::Object* item = engine.CreateObject("SoundItem", root);
  item->SetActive(false);
  // Added before SoundPool, whose OnCreate looks for a source on its own object.
  item->AddComponent<engine::AudioSource>();
  SoundPool* player = item->AddComponent<SoundPool>();

  engine::Object* musicObject = engine.CreateObject("Music", root);
  auto* music = musicObject->AddComponent<engine::AudioSource>();
  music->clip = MUSIC_CLIP;
  music->loop = true;
  music->volume = MUSIC_VOLUME;

  SoundManager* manager = root->AddComponent<SoundManager>();
  // SoundManager::OnStart fills the pool from soundItem and amount, so both must be set before it
  // runs.
  manager->soundItem = engine::Ref<SoundPool>(player);
  manager->amount = POOL_AMOUNT;
  manager->shouldExpand = true;
  for (const auto& [id, clip] : EFFECT_CLIPS)
    manager->soundSources.push_back({id, std::string(clip)});
  manager->music = engine::Ref<engine::AudioSource>(music);
  return SoundManager::Instance();
}

}  // namespace SoundManager
