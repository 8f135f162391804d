/*
 * Plays voices as sample counters in a map, without producing sound. StartVoice adds an entry,
 * Update moves it forward and erases one-shots that reach their end, and being in the map is what
 * counts as playing.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool NullAudioBackend::StartVoice(VoiceId id, const VoiceStart& start) {
  // Refusing empty clips keeps every voice's length at 1 or more, which the modulo in Update
  // needs.
  if (!start.clip || !start.clip->IsLoaded() || start.clip->SampleCount() == 0) return false;
  Voice voice;
  voice.length = static_cast<std::int64_t>(start.clip->SampleCount());
  auto offset =
      std::llround(static_cast<double>(std::max(start.startTime, 0.0f)) * AudioClip::SAMPLE_RATE);
  // A start time past the end begins on the last sample, so the voice still exists until time
  // advances.
  voice.position = std::min<std::int64_t>(offset, voice.length - 1);
  voice.loop = start.loop;
  voice.volume = start.volume;
  voice.ignoreListenerPause = start.ignoreListenerPause;
  _voices[id] = voice;
  return true;
}

void NullAudioBackend::StopVoice(VoiceId id) {
  _voices.erase(id);
}

bool NullAudioBackend::IsVoicePlaying(VoiceId id) const {
  return _voices.contains(id);
}

void NullAudioBackend::SetVoiceVolume(VoiceId id, float volume) {
  auto found = _voices.find(id);
  if (found != _voices.end()) found->second.volume = volume;
}

float NullAudioBackend::VoiceTime(VoiceId id) const {
  auto found = _voices.find(id);
  if (found == _voices.end()) return 0;
  return static_cast<float>(static_cast<double>(found->second.position) / AudioClip::SAMPLE_RATE);
}

void NullAudioBackend::SetListenerPaused(bool paused) {
  _listenerPaused = paused;
}

std::size_t NullAudioBackend::HeldVoiceCount() const {
  return static_cast<std::size_t>(std::count_if(
      _voices.begin(), _voices.end(), [this](const auto& entry) { return IsHeld(entry.second); }));
}

float NullAudioBackend::VoiceVolume(VoiceId id) const {
  auto found = _voices.find(id);
  return found == _voices.end() ? 0.0f : found->second.volume;
}

bool NullAudioBackend::IsHeld(const Voice& voice) const {
  return _listenerPaused && !voice.ignoreListenerPause;
}

std::int64_t NullAudioBackend::SamplesIn(float realDelta) {
  double exact = _sampleCarry + static_cast<double>(realDelta) * AudioClip::SAMPLE_RATE;
  std::int64_t whole = std::llround(exact);
  // The carry can be negative: 735.6 samples count as 736 and carry -0.4, so rounding errors do
  // not build up.
  _sampleCarry = exact - static_cast<double>(whole);
  return whole;
}

void NullAudioBackend::Update(float realDelta) {
  std::int64_t step = SamplesIn(realDelta);
  for (auto it = _voices.begin(); it != _voices.end();) {
    Voice& voice = it->second;
    if (!IsHeld(voice)) voice.position += step;
    // The remainder is kept, so a loop loses no time even when one step spans several rounds, and
    // it never meets the end test below.
    if (voice.loop) voice.position %= voice.length;
    it = voice.position >= voice.length ? _voices.erase(it) : std::next(it);
  }
}

}  // namespace engine
