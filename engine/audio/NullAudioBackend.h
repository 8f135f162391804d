#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

#include "engine/audio/AudioBackend.h"

namespace engine {

// A backend with no device that keeps time exactly: each voice counts whole samples of the real
// time given to Update from the moment it started, so a one-shot of a 1.2 s clip ends after
// exactly 1.2 s of updates. Used headless, in tests, and when no audio device opens.
class NullAudioBackend final : public AudioBackend {
 public:
  bool StartVoice(VoiceId id, const VoiceStart& start) override;
  void StopVoice(VoiceId id) override;
  [[nodiscard]] bool IsVoicePlaying(VoiceId id) const override;
  void SetVoiceVolume(VoiceId id, float volume) override;
  [[nodiscard]] float VoiceTime(VoiceId id) const override;
  void SetListenerPaused(bool paused) override;
  void Update(float realDelta) override;

  // Voices still playing (held ones included), and those held by the listener pause.
  [[nodiscard]] std::size_t VoiceCount() const { return _voices.size(); }
  [[nodiscard]] std::size_t HeldVoiceCount() const;
  // The volume a voice plays at (0 for an unknown voice).
  [[nodiscard]] float VoiceVolume(VoiceId id) const;

 private:
  struct Voice {
    std::int64_t length = 0;
    std::int64_t position = 0;
    bool loop = false;
    float volume = 1;
    bool ignoreListenerPause = false;
  };
  [[nodiscard]] bool IsHeld(const Voice& voice) const;
  // Whole samples in `realDelta`, carrying the fraction to the next frame.
  [[nodiscard]] std::int64_t SamplesIn(float realDelta);

  std::map<VoiceId, Voice> _voices;
  bool _listenerPaused = false;
  double _sampleCarry = 0;
};

}  // namespace engine
