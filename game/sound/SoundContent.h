#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "game/sound/Sound.h"

namespace engine {
class Engine;
}

namespace SoundManager {

class SoundManager;

// The game's sound content: the clip names of content/sounds.json and the sound manager object
// that the first scene places. Load the clips into the engine's library at start-up
// (engine.Audio().LoadClips(SOUNDS_FILE, error)), then Build the manager in the first scene.
class SoundContent {
 public:
  static constexpr const char* SOUNDS_FILE = KAVELO_CONTENT_DIR "/sounds.json";

  // The looping music. The file also holds the clips that other sources play by name: "draw"
  // (the path line's scribble, looping), "walk" (footsteps, looping), "victory", "fail_1" and
  // "fail_2" (the result screens' jingles).
  static constexpr const char* MUSIC_CLIP = "music";

  // The effect clip of every id, in id order.
  static constexpr std::array<std::pair<SoundData, std::string_view>, 10> EFFECT_CLIPS{{
      {SoundData::Click, "click"},
      {SoundData::Win1, "win1"},
      {SoundData::Win2, "win2"},
      {SoundData::Fx, "fx"},
      {SoundData::Hole, "hole"},
      {SoundData::Banana, "banana"},
      {SoundData::Fight, "fight"},
      {SoundData::Fence, "fence"},
      {SoundData::Laser, "laser"},
      {SoundData::No, "no"},
  }};

  static constexpr int POOL_AMOUNT = 4;
  static constexpr float MUSIC_VOLUME = 0.5f;

  // Places the sound manager in the current scene: an inactive template player under it, the
  // table of every effect id, a looping music source, a pool of POOL_AMOUNT that may grow.
  // Returns the live instance (an earlier one, if the scene is built again).
  static SoundManager* Build(engine::Engine& engine);
};

}  // namespace SoundManager
