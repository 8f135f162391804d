/*
 * Turns play, stop, seek and volume calls on a component into backend voices, of which it holds
 * only the ids. Audio() is null without an engine, so callers test for that first; Start and
 * ForgetFinishedOneShots do not, and run only after CanSound has passed. _voice belongs to the
 * source's own clip, 0 for none, while _oneShots keeps every extra voice with its scale so that
 * Stop and SetVolume can reach it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

// Voice ids and the start time are left out, so stopping or hiding the copy cannot silence the
// original's sounds.
AudioSource::AudioSource(const AudioSource& other)
    : ComponentOf<AudioSource>(other),
      clip(other.clip),
      loop(other.loop),
      volume(other.volume),
      playOnAwake(other.playOnAwake),
      ignoreListenerPause(other.ignoreListenerPause),
      _clip(other._clip) {}

void AudioSource::Reflect(FieldVisitor& v) {
  Component::Reflect(v);
  v.Field("clip", clip);
  v.Field("loop", loop);
  v.Field("volume", volume, Range::Fraction());
  v.Field("playOnAwake", playOnAwake);
  v.Field("ignoreListenerPause", ignoreListenerPause);
}

void AudioSource::OnShown() {
  if (playOnAwake) Play();
}

void AudioSource::OnHidden() {
  Stop();
}

std::shared_ptr<AudioClip> AudioSource::Clip() const {
  if (_clip) return _clip;
  AudioSystem* audio = Audio();
  return audio ? audio->FindClip(clip) : nullptr;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> ownClip) {
  _clip = std::move(ownClip);
}

void AudioSource::Play() {
  if (!CanSound()) return;
  // Without this stop the old voice would play on with its id lost. The start then uses up
  // _startTime: after SetTime(2) on a longer, stopped clip, one Play begins at 2 s and the next at
  // 0.
  StopVoice(_voice);
  _voice = Start(Clip(), loop, 1, _startTime);
  _startTime = 0;
}

void AudioSource::Stop() {
  StopVoice(_voice);
  _voice = 0;
  _startTime = 0;
  for (const OneShot& oneShot : _oneShots) StopVoice(oneShot.voice);
  _oneShots.clear();
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShotClip, float volumeScale) {
  if (!CanSound()) return;
  // Finished one-shots leave the list only here and in Stop, so this keeps a source that fires
  // often from piling up dead ids.
  ForgetFinishedOneShots();
  VoiceId voice = Start(oneShotClip, false, volumeScale, 0);
  if (voice != 0) _oneShots.push_back({voice, volumeScale});
}

bool AudioSource::IsPlaying() const {
  AudioSystem* audio = Audio();
  return audio && _voice != 0 && audio->Backend().IsVoicePlaying(_voice);
}

int AudioSource::OneShotsPlaying() const {
  AudioSystem* audio = Audio();
  if (!audio) return 0;
  return static_cast<int>(std::count_if(_oneShots.begin(), _oneShots.end(), [&](const OneShot& o) {
    return audio->Backend().IsVoicePlaying(o.voice);
  }));
}

float AudioSource::Time() const {
  return IsPlaying() ? Audio()->Backend().VoiceTime(_voice) : _startTime;
}

void AudioSource::SetTime(float seconds) {
  std::shared_ptr<AudioClip> current = Clip();
  float length = current ? current->Length() : 0.0f;
  // With no clip the length is 0, and so is the time. A playing voice is moved by restarting it
  // from here.
  _startTime = std::clamp(seconds, 0.0f, length);
  if (IsPlaying()) Play();
}

void AudioSource::SetVolume(float value) {
  volume = std::clamp(value, 0.0f, 1.0f);
  AudioSystem* audio = Audio();
  if (!audio) return;
  audio->Backend().SetVoiceVolume(_voice, volume);
  for (const OneShot& oneShot : _oneShots) {
    audio->Backend().SetVoiceVolume(oneShot.voice, volume * oneShot.volumeScale);
  }
}

AudioSystem* AudioSource::Audio() const {
  Engine* engine = GetObject().GetEngine();
  return engine ? &engine->Audio() : nullptr;
}

bool AudioSource::CanSound() const {
  return Audio() && IsActiveAndEnabled();
}

VoiceId AudioSource::Start(const std::shared_ptr<AudioClip>& sound, bool looping, float gain,
                           float startTime) {
  AudioBackend::VoiceStart start;
  start.loop = looping;
  // A volume of 0.8 with a gain of 1.5 makes 1.2, which is held at 1.
  start.volume = std::clamp(volume * gain, 0.0f, 1.0f);
  start.startTime = startTime;
  start.ignoreListenerPause = ignoreListenerPause;
  return Audio()->StartVoice(sound, start);
}

void AudioSource::StopVoice(VoiceId voice) {
  AudioSystem* audio = Audio();
  if (audio && voice != 0) audio->Backend().StopVoice(voice);
}

void AudioSource::ForgetFinishedOneShots() {
  AudioBackend& backend = Audio()->Backend();
  std::erase_if(_oneShots, [&](const OneShot& o) { return !backend.IsVoicePlaying(o.voice); });
}

}  // namespace engine
