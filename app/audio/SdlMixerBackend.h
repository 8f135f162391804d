#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace App {

// Sound on the audio device through SDL_mixer. Each voice gets a mixer channel of its own (the
// channel count grows as needed, up to MAX_CHANNELS); clips are converted once to the device
// format (float to 16-bit, then to the device's rate, sample format and channel count) and the
// converted copy is kept until the clip dies or its data is rebuilt.
//
// Voice times are counted from Update's real frame lengths. A looping voice started part-way
// into its clip plays the rest of the clip once, then loops the whole clip from the next
// Update on. Main thread only; the mixer's own thread only reads the converted buffers, which
// outlive every channel playing them.
class SdlMixerBackend final : public engine::AudioBackend {
 public:
  static constexpr int FREQUENCY = 44100;
  static constexpr int OUTPUT_CHANNELS = 2;
  static constexpr int BUFFER_FRAMES = 1024;
  static constexpr int INITIAL_CHANNELS = 16;
  static constexpr int MAX_CHANNELS = 128;

  // Opens the default audio device. Null, after one log line, when it cannot be opened: the
  // game then keeps the null backend and runs silent.
  static std::unique_ptr<SdlMixerBackend> TryOpen();

  ~SdlMixerBackend() override;
  SdlMixerBackend(const SdlMixerBackend&) = delete;
  SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

  bool StartVoice(engine::VoiceId id, const VoiceStart& start) override;
  void StopVoice(engine::VoiceId id) override;
  [[nodiscard]] bool IsVoicePlaying(engine::VoiceId id) const override;
  void SetVoiceVolume(engine::VoiceId id, float volume) override;
  [[nodiscard]] float VoiceTime(engine::VoiceId id) const override;
  void SetListenerPaused(bool paused) override;
  void Update(float realDelta) override;

 private:
  // A clip in the device format.
  struct Converted {
    std::weak_ptr<const engine::AudioClip> clip;
    std::uint64_t dataVersion = 0;
    std::vector<Uint8> bytes;
  };
  struct Voice {
    int channel = -1;
    std::shared_ptr<Converted> data;
    // What the mixer plays: the whole clip, and the rest of it from the start offset.
    Mix_Chunk whole{};
    Mix_Chunk rest{};
    bool loop = false;
    // The rest is playing once; the whole clip loops after it.
    bool restThenLoop = false;
    bool ignoreListenerPause = false;
    double time = 0;
    double length = 0;
  };

  SdlMixerBackend(int frequency, Uint16 format, int channels);

  // The device-format copy of `clip`, converted now if there is none or it is stale; null when
  // SDL cannot convert to the device format.
  std::shared_ptr<Converted> ConvertedOf(const std::shared_ptr<const engine::AudioClip>& clip);
  [[nodiscard]] std::vector<Uint8> ToDeviceFormat(const engine::AudioClip& clip) const;
  // A channel that plays nothing, allocating more channels when all are busy; -1 at the limit.
  int FreeChannel();
  [[nodiscard]] bool IsHeld(const Voice& voice) const;
  [[nodiscard]] static Uint8 MixerVolume(float volume);
  // The voice playing on `channel`, which has finished if a new sound is to go there.
  void ForgetVoiceOn(int channel);
  // False when the voice has finished; restarts the whole clip after a rest that ended.
  bool KeepPlaying(Voice& voice);
  void ForgetDeadClips();

  int _frequency;
  Uint16 _format;
  int _outputChannels;
  int _frameBytes;
  bool _listenerPaused = false;
  std::map<const engine::AudioClip*, std::shared_ptr<Converted>> _converted;
  std::map<engine::VoiceId, Voice> _voices;
};

}  // namespace App
