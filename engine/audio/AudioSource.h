#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSystem;

// Plays sound from an object: its own clip (Play, Stop, looping or once) and any number of
// one-shots over it (PlayOneShot). The clip is the one set with SetClip, else the clip named
// `clip` in the engine's clip library, looked up at each Play.
//
// Sound needs the source active and enabled: Play and PlayOneShot do nothing otherwise, and
// disabling the source or deactivating its object silences everything it plays. With
// playOnAwake the clip starts each time the source becomes active and enabled.
class AudioSource : public ComponentOf<AudioSource> {
 public:
  // Name of the clip in the engine's clip library.
  std::string clip;
  bool loop = false;
  // 0 to 1; change it with SetVolume to reach sounds already playing.
  float volume = 1;
  bool playOnAwake = false;
  // Keep playing while the listener is paused. Read when a sound starts.
  bool ignoreListenerPause = false;

  AudioSource() = default;
  // Copies the authored fields and the clip; a copy plays nothing.
  AudioSource(const AudioSource& other);

  void Reflect(FieldVisitor& v) override;
  void OnShown() override;
  void OnHidden() override;

  // The clip Play uses, or null.
  [[nodiscard]] std::shared_ptr<AudioClip> Clip() const;
  // A clip of its own, used instead of the library's (null: back to the library's).
  void SetClip(std::shared_ptr<AudioClip> clip);

  // Starts the clip from Time(), or restarts it if it is playing.
  void Play();
  // Stops the clip and every one-shot; Time() goes back to 0.
  void Stop();
  // Plays `oneShotClip` once at volume x volumeScale, without replacing or stopping the clip.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale = 1);
  // Whether the source's own clip is playing (a one-shot does not count).
  [[nodiscard]] bool IsPlaying() const;
  // One-shots of this source still playing.
  [[nodiscard]] int OneShotsPlaying() const;

  // Seconds into the clip: where it is while playing, else where Play will start it.
  [[nodiscard]] float Time() const;
  // Moves the playing clip, or where the next Play starts; clamped into the clip.
  void SetTime(float seconds);
  void SetVolume(float value);

 private:
  // Null while the source is not in a running world.
  [[nodiscard]] AudioSystem* Audio() const;
  [[nodiscard]] bool CanSound() const;
  [[nodiscard]] VoiceId Start(const std::shared_ptr<AudioClip>& sound, bool looping, float gain,
                              float startTime);
  void StopVoice(VoiceId voice);
  void ForgetFinishedOneShots();

  std::shared_ptr<AudioClip> _clip;
  VoiceId _voice = 0;
  float _startTime = 0;
  struct OneShot {
    VoiceId voice;
    float volumeScale;
  };
  std::vector<OneShot> _oneShots;
};

}  // namespace engine
