#include "engine/audio/AudioClip.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, Loader loader)
    : _name(std::move(name)),
      _samples(std::move(samples)),
      _sampleCount(_samples.size()),
      _loader(std::move(loader)) {}

AudioClip::AudioClip(std::string name, std::size_t sampleCount, Loader loader)
    : _name(std::move(name)),
      _sampleCount(sampleCount),
      _loader(std::move(loader)),
      _loaded(false) {}

bool AudioClip::UnloadAudioData() {
  if (!_loader) return false;
  if (!_loaded) return true;
  _samples = {};
  _loaded = false;
  return true;
}

void AudioClip::LoadAudioData() {
  if (_loaded) return;
  _samples = _loader();
  // The length is part of the clip's contract (callers schedule by it): keep it whatever the
  // loader returns.
  _samples.resize(_sampleCount, 0.0f);
  _loaded = true;
  ++_dataVersion;
}

}  // namespace engine
