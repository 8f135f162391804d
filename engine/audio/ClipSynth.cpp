/*
 * Turns a clip definition into mono samples by adding its layers into one buffer. Render sizes the
 * buffer from LengthOf, splits each layer into timed tones with TonesOf, and has RenderTone add
 * oscillator output times envelope times gain for each tone. One Oscillator serves a whole layer,
 * so its noise and filter state run on from note to note. Synthesise works out only the sample
 * count and leaves Render to a callback.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {

using Layer = ClipDefinition::Layer;
using Waveform = ClipDefinition::Waveform;

constexpr double RATE = AudioClip::SAMPLE_RATE;
constexpr std::uint32_t NOISE_SEED = 0x9E3779B9u;

// One sounding stretch of a layer: a tone, or one note of a sequence.
struct Tone {
  // Seconds from the start of the clip. `length` is the held part only; the release comes on top.
  double start = 0;
  double length = 0;
  double frequencyStart = 0;
  double frequencyEnd = 0;
};

// At a tempo of 150 a beat lasts 60 / 150 = 0.4 s.
double BeatSeconds(const Layer& layer) {
  return 60.0 / static_cast<double>(layer.tempo);
}

// Rests count and the gate does not: notes of 1, 0.5, 0.5 and 2 beats at tempo 150 give 1.6 s,
// even if the last one falls silent earlier.
double SequenceLength(const Layer& layer) {
  double beats = 0;
  for (const ClipDefinition::Note& note : layer.notes) beats += note.beats;
  return beats * BeatSeconds(layer);
}

// Where the layer stops sounding; 0 for a tone that lasts until the clip ends.
double LayerEnd(const Layer& layer, bool withRelease) {
  double length = layer.notes.empty() ? layer.length : SequenceLength(layer);
  if (length <= 0) return 0;
  return layer.start + length + (withRelease ? layer.envelope.release : 0.0f);
}

std::vector<Tone> TonesOf(const Layer& layer, double clipLength) {
  if (layer.notes.empty()) {
    // A tone without a length fills the clip from its start. The result is zero or less when the
    // layer starts at or after the end, and RenderTone then skips it.
    double length = layer.length > 0 ? layer.length : clipLength - layer.start;
    return {{layer.start, length, layer.frequencyStart, layer.frequencyEnd}};
  }
  std::vector<Tone> tones;
  double at = layer.start;
  for (const ClipDefinition::Note& note : layer.notes) {
    double length = note.beats * BeatSeconds(layer);
    // A rest makes no tone but still moves `at`. The gate shortens the sound, not the step: a 0.4
    // s note with gate 0.8 sounds for 0.32 s and the next begins at 0.4 s.
    if (note.frequency > 0)
      tones.push_back({at, length * layer.gate, note.frequency, note.frequency});
    at += length;
  }
  return tones;
}

// The envelope level `t` seconds into a tone that is held for `held` seconds.
double HeldLevel(const ClipDefinition::Envelope& envelope, double t) {
  if (envelope.attack > 0 && t < envelope.attack) return t / envelope.attack;
  double afterAttack = t - envelope.attack;
  if (envelope.decay > 0 && afterAttack < envelope.decay) {
    // With sustain 0.6 and decay 0.1, the level 0.05 s after the attack is 1 - 0.4 * 0.5 = 0.8.
    return 1.0 - (1.0 - envelope.sustain) * afterAttack / envelope.decay;
  }
  return envelope.sustain;
}

double EnvelopeLevel(const ClipDefinition::Envelope& envelope, double t, double held) {
  if (t < held) return HeldLevel(envelope, t);
  if (envelope.release <= 0) return 0;
  double fade = 1.0 - (t - held) / envelope.release;
  // The fade starts from the level reached at `held`, not from sustain, so a tone shorter than its
  // attack does not jump. Held for 0.05 s of a 0.1 s attack, it fades from 0.5.
  return fade > 0 ? HeldLevel(envelope, held) * fade : 0;
}

// Uniform white noise in [-1, 1] from a xorshift generator.
class NoiseSource {
 public:
  // A xorshift state of zero would stay zero for good, so a zero seed becomes 1.
  explicit NoiseSource(std::uint32_t seed) : _state(seed ? seed : 1) {}
  double Next() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<double>(_state) / 2147483647.5 - 1.0;
  }

 private:
  std::uint32_t _state;
};

// A waveform generator carrying its phase (and, for noise, its filter) from sample to sample.
class Oscillator {
 public:
  Oscillator(Waveform waveform, std::uint32_t seed) : _waveform(waveform), _noise(seed) {}

  // Each tone starts its wave at the same point. Noise and filter are left alone, so successive
  // noise notes differ.
  void Restart() { _phase = 0; }

  double Next(double frequency) {
    if (_waveform == Waveform::Noise) return FilteredNoise(frequency);
    double value = Shape(_phase);
    // Phase counts cycles and stays in [0, 1). Adding up small steps, rather than multiplying time
    // by frequency, keeps the wave unbroken while the frequency sweeps.
    _phase += frequency / RATE;
    _phase -= std::floor(_phase);
    return value;
  }

 private:
  double Shape(double phase) const {
    switch (_waveform) {
      case Waveform::Sine:
        return std::sin(2.0 * std::numbers::pi * phase);
      case Waveform::Square:
        return phase < 0.5 ? 1.0 : -1.0;
      case Waveform::Triangle:
        return 1.0 - 4.0 * std::abs(phase - 0.5);
      case Waveform::Saw:
        return 2.0 * phase - 1.0;
      case Waveform::Noise:
        break;
    }
    return 0;
  }

  // White noise through a one-pole low-pass at `cutoff` Hz, scaled back up to the loudness of
  // unfiltered noise so that a dull noise is as loud as a bright one.
  double FilteredNoise(double cutoff) {
    // The floor of 1 Hz keeps alpha above zero, which the scaling below divides by.
    double alpha = 1.0 - std::exp(-2.0 * std::numbers::pi * std::max(cutoff, 1.0) / RATE);
    _filtered += alpha * (_noise.Next() - _filtered);
    // The filter cuts the noise's variance to alpha / (2 - alpha), so the root of the inverse
    // restores it; alpha 0.5 gives a factor of about 1.73. Single samples may pass 1 here.
    return _filtered * std::sqrt((2.0 - alpha) / alpha);
  }

  Waveform _waveform;
  NoiseSource _noise;
  double _phase = 0;
  double _filtered = 0;
};

void RenderTone(const Tone& tone, const Layer& layer, double gain, bool wrap,
                Oscillator& oscillator, std::vector<float>& out) {
  const auto total = static_cast<std::int64_t>(out.size());
  const std::int64_t first = std::llround(tone.start * RATE);
  // A zero length must not reach the sweep's division below.
  if (first >= total || tone.length <= 0) return;
  const auto count =
      static_cast<std::int64_t>(std::ceil((tone.length + layer.envelope.release) * RATE));
  oscillator.Restart();
  for (std::int64_t i = 0; i < count; ++i) {
    std::int64_t at = first + i;
    // In a looping clip the tail folds onto the beginning, so a release carries over the seam:
    // with 1000 samples, sample 1010 is added to sample 10.
    if (at >= total && !wrap) break;
    double t = static_cast<double>(i) / RATE;
    // The sweep ends with the held part, and the release stays at the end frequency.
    double sweep = std::min(t / tone.length, 1.0);
    double frequency = tone.frequencyStart + (tone.frequencyEnd - tone.frequencyStart) * sweep;
    double value = oscillator.Next(frequency) * EnvelopeLevel(layer.envelope, t, tone.length);
    out[static_cast<std::size_t>(at % total)] += static_cast<float>(value * gain);
  }
}

}  // namespace

float ClipSynth::LengthOf(const ClipDefinition& definition) {
  // An explicit length wins even when layers run past it.
  if (definition.length > 0) return definition.length;
  double end = 0;
  for (const Layer& layer : definition.layers)
    end = std::max(end, LayerEnd(layer, !definition.loop));
  return static_cast<float>(end);
}

std::size_t ClipSynth::SampleCountOf(const ClipDefinition& definition) {
  return static_cast<std::size_t>(std::llround(static_cast<double>(LengthOf(definition)) * RATE));
}

std::vector<float> ClipSynth::Render(const ClipDefinition& definition) {
  const double length = LengthOf(definition);
  std::vector<float> out(SampleCountOf(definition), 0.0f);
  if (out.empty()) return out;
  std::uint32_t seed = NOISE_SEED;
  for (const Layer& layer : definition.layers) {
    Oscillator oscillator(layer.waveform, seed++);
    double gain = static_cast<double>(layer.volume) * definition.volume;
    for (const Tone& tone : TonesOf(layer, length)) {
      RenderTone(tone, layer, gain, definition.loop, oscillator, out);
    }
  }
  // Clamping waits until all layers are summed, so a loud moment in one can still be offset by
  // another.
  for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
  return out;
}

std::shared_ptr<AudioClip> ClipSynth::Synthesise(ClipDefinition definition) {
  // The count and name are taken before the definition is moved from. The callback shares
  // ownership of the recipe, so it can render again at any later time.
  std::size_t sampleCount = SampleCountOf(definition);
  std::string name = definition.name;
  auto recipe = std::make_shared<const ClipDefinition>(std::move(definition));
  return std::make_shared<AudioClip>(std::move(name), sampleCount,
                                     [recipe] { return Render(*recipe); });
}

}  // namespace engine
