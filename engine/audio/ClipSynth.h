#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipDefinition.h"

namespace engine {

// Renders clip definitions into samples. Deterministic: a definition always renders the same
// samples (noise comes from a fixed seed per layer), so an unloaded clip reloads unchanged.
class ClipSynth {
 public:
  // The clip's length in seconds: the definition's own, else the end of its longest layer
  // (with the last release, unless the clip loops). 0 when neither gives one.
  [[nodiscard]] static float LengthOf(const ClipDefinition& definition);
  // How many samples Render gives, without rendering them.
  [[nodiscard]] static std::size_t SampleCountOf(const ClipDefinition& definition);
  // Mono samples at AudioClip::SAMPLE_RATE, clamped to [-1, 1].
  [[nodiscard]] static std::vector<float> Render(const ClipDefinition& definition);
  // A clip named after the definition, its length known at once and its samples rendered when
  // it is first played or loaded (most clips are never heard in a run), and again after an
  // unload.
  [[nodiscard]] static std::shared_ptr<AudioClip> Synthesise(ClipDefinition definition);
};

}  // namespace engine
