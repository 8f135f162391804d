#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

// A named mono sound: float samples in [-1, 1] at SAMPLE_RATE. Its length is fixed at
// construction and stays known while the samples are unloaded.
//
// A clip made with a loader (a synthesised clip re-renders itself) can drop its samples with
// UnloadAudioData to save memory; playing it, or LoadAudioData, rebuilds them. A clip without a
// loader cannot rebuild its samples, so it keeps them. Main thread only.
class AudioClip {
 public:
  static constexpr int SAMPLE_RATE = 44100;
  using Loader = std::function<std::vector<float>()>;

  AudioClip(std::string name, std::vector<float> samples, Loader loader = nullptr);
  // A clip whose samples are built by `loader` only when first needed.
  AudioClip(std::string name, std::size_t sampleCount, Loader loader);

  [[nodiscard]] const std::string& Name() const { return _name; }
  [[nodiscard]] std::size_t SampleCount() const { return _sampleCount; }
  // Seconds.
  [[nodiscard]] float Length() const {
    return static_cast<float>(_sampleCount) / static_cast<float>(SAMPLE_RATE);
  }

  // Empty while unloaded.
  [[nodiscard]] const std::vector<float>& Samples() const { return _samples; }
  [[nodiscard]] bool IsLoaded() const { return _loaded; }
  // Changes each time the samples are rebuilt, so a backend that converted them knows its copy
  // is stale.
  [[nodiscard]] std::uint64_t DataVersion() const { return _dataVersion; }

  // Drops the samples; false (keeping them) when the clip has no loader.
  bool UnloadAudioData();
  // Rebuilds the samples when unloaded; nothing otherwise.
  void LoadAudioData();

 private:
  std::string _name;
  std::vector<float> _samples;
  std::size_t _sampleCount;
  Loader _loader;
  bool _loaded = true;
  std::uint64_t _dataVersion = 0;
};

}  // namespace engine
