#pragma once

#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// Identifies one playing sound. The AudioSystem hands out ids 1, 2, 3... in order, unique for
// its whole life (also across backend changes); 0 is never a voice.
using VoiceId = std::uint64_t;

// Where sound goes: the null backend (keeps time, plays nothing) or a device. Each voice plays
// one clip, once or looping until stopped; a source's own clip and its one-shots are all voices.
// The listener pause holds every voice except those started with ignoreListenerPause, and holds
// voices started while it is on, until it is lifted. Main thread only.
class AudioBackend {
 public:
  struct VoiceStart {
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    // 0 to 1.
    float volume = 1;
    // Seconds into the clip where playing begins.
    float startTime = 0;
    bool ignoreListenerPause = false;
  };

  virtual ~AudioBackend() = default;

  // Starts voice `id`. False when it cannot sound (an empty or unloaded clip, no channel free);
  // the voice then does not exist.
  virtual bool StartVoice(VoiceId id, const VoiceStart& start) = 0;
  // Silences the voice at once; unknown or finished voices are ignored.
  virtual void StopVoice(VoiceId id) = 0;
  // True until a one-shot voice has played to its end or any voice is stopped; a voice held by
  // the listener pause is still playing.
  [[nodiscard]] virtual bool IsVoicePlaying(VoiceId id) const = 0;
  virtual void SetVoiceVolume(VoiceId id, float volume) = 0;
  // Seconds into the clip (0 for an unknown voice).
  [[nodiscard]] virtual float VoiceTime(VoiceId id) const = 0;
  virtual void SetListenerPaused(bool paused) = 0;
  // Once per frame, with the frame's real length: advances time and forgets finished voices.
  virtual void Update(float realDelta) = 0;
};

}  // namespace engine
