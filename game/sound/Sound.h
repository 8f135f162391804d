#pragma once

#include <memory>

namespace engine {
class AudioClip;
}

namespace SoundManager {

// The game's sound effect ids.
enum class SoundData {
  Click = 0,
  Win1 = 1,
  Win2 = 2,
  Fx = 3,
  Hole = 4,
  Banana = 5,
  Fight = 6,
  Fence = 7,
  Laser = 8,
  // A touch the game refuses: a soft "uh-uh".
  No = 9,
};

// The one way game code plays a sound effect.
class Sound {
 public:
  using SoundData = ::SoundManager::SoundData;

  // Plays the effect through the sound manager's pool when the sound setting is on (read at
  // every call). An id without a clip plays nothing and takes no player. `ignorePause` keeps it
  // playing while the listener is paused; `unloadAudio` unloads the clip's data once played.
  static void PlaySound(SoundData soundData, bool ignorePause = false, bool unloadAudio = false);

 private:
  // The clip of the first row of the sound manager's table for the id, or null.
  [[nodiscard]] static std::shared_ptr<engine::AudioClip> GetAudioClip(SoundData soundData);
};

}  // namespace SoundManager
