/*
 * Renders small clip definitions and measures the samples rather than comparing them with stored
 * audio. Tone and Melody build the definitions, At turns seconds into sample indices, Peak
 * measures loudness over a range and SignChanges serves as a measure of pitch. The tests cover
 * length, envelopes, looping, mixing and repeatable rendering.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/ClipDefinition.h"
#include "engine/audio/ClipSynth.h"

namespace engine {
namespace {

using Waveform = ClipDefinition::Waveform;

// One layer with a constant pitch by default; different end frequencies make it a sweep.
ClipDefinition Tone(Waveform waveform, float length, float from = 440, float to = 440) {
  ClipDefinition definition;
  definition.name = "tone";
  definition.length = length;
  ClipDefinition::Layer layer;
  layer.waveform = waveform;
  layer.frequencyStart = from;
  layer.frequencyEnd = to;
  definition.layers.push_back(layer);
  return definition;
}

// At 120 beats per minute a beat lasts 0.5 s: the first note starts at 0 s, the rest at 0.5 s and
// the two-beat note at 1 s, ending at 2 s. No length is set, so it has to come from the notes.
ClipDefinition Melody(bool loop) {
  ClipDefinition definition;
  definition.name = "melody";
  definition.loop = loop;
  ClipDefinition::Layer layer;
  layer.waveform = Waveform::Square;
  layer.tempo = 120;
  layer.envelope.release = 0.25f;
  layer.notes = {{523.25f, 1}, {0, 1}, {659.25f, 2}};
  definition.layers.push_back(layer);
  return definition;
}

// Covers from up to but not including to, which must not exceed the number of samples. An empty
// range gives 0.
float Peak(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  float peak = 0;
  for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(samples[i]));
  return peak;
}

// Zero counts as positive, so touching zero from above is no change. A plain wave changes sign
// twice per cycle.
int SignChanges(const std::vector<float>& samples, std::size_t from, std::size_t to) {
  int changes = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    changes += (samples[i - 1] < 0) != (samples[i] < 0);
  }
  return changes;
}

std::size_t At(double seconds) {
  return static_cast<std::size_t>(seconds * AudioClip::SAMPLE_RATE);
}

TEST(ClipSynth, EveryWaveformGivesTheDefinedLengthOfAudibleBoundedSamples) {
  for (Waveform waveform :
       {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw, Waveform::Noise}) {
    SCOPED_TRACE(static_cast<int>(waveform));
    std::vector<float> samples = ClipSynth::Render(Tone(waveform, 0.75f, 440, 440));
    ASSERT_EQ(samples.size(), At(0.75));
    EXPECT_GT(Peak(samples, 0, samples.size()), 0.3f);
    EXPECT_LE(Peak(samples, 0, samples.size()), 1.0f);
  }
}

TEST(ClipSynth, ASweepRisesInPitchAndTheAttackStartsFromSilence) {
  ClipDefinition definition = Tone(Waveform::Sine, 1, 200, 2000);
  definition.layers[0].envelope.attack = 0.05f;
  std::vector<float> samples = ClipSynth::Render(definition);
  // Both windows last 0.1 s, so their counts compare directly as pitches.
  EXPECT_GT(SignChanges(samples, At(0.8), At(0.9)), 3 * SignChanges(samples, At(0.1), At(0.2)));
  EXPECT_LT(std::abs(samples[0]), 1e-3f);
  // 0.005 s is a tenth of the way into the 0.05 s attack, so the tone must still be quiet.
  EXPECT_LT(Peak(samples, 0, At(0.005)), 0.2f);
}

TEST(ClipSynth, ASequenceLastsItsBeatsPlusTheLastReleaseAndRestsAreSilent) {
  ClipDefinition melody = Melody(false);
  EXPECT_FLOAT_EQ(ClipSynth::LengthOf(melody), 2.25f) << "4 beats at 120 bpm, then the release";
  std::vector<float> samples = ClipSynth::Render(melody);
  ASSERT_EQ(samples.size(), At(2.25));
  EXPECT_GT(Peak(samples, 0, At(0.4)), 0.5f);
  // The first note sounds for 0.45 s (gate 0.9) and fades for 0.25 s; the rest is silent after.
  EXPECT_EQ(Peak(samples, At(0.71), At(1.0)), 0.0f);
  EXPECT_GT(Peak(samples, At(1.0), At(1.9)), 0.5f);
  // The last note sounds for 0.9 of its 1 s, until 1.9 s, and its release runs to 2.15 s, so this
  // window lies inside the fade.
  EXPECT_GT(Peak(samples, At(2.0), At(2.1)), 0.0f) << "the release tail";
}

TEST(ClipSynth, ALoopingSequenceIsExactlyItsBeatsLongAndItsTailWrapsToTheStart) {
  ClipDefinition melody = Melody(true);
  // A full gate holds the last note right up to 2 s, so its whole release falls past the end and
  // has to wrap.
  melody.layers[0].gate = 1;
  // Leaves headroom: two overlapping notes reach at most 0.8, so clamping cannot hide the added
  // tail.
  melody.layers[0].volume = 0.4f;
  EXPECT_FLOAT_EQ(ClipSynth::LengthOf(melody), 2.0f);
  std::vector<float> looped = ClipSynth::Render(melody);
  melody.loop = false;
  // The same melody, not looping and cut at 2 s, has no wrapped tail and serves as the baseline.
  melody.length = 2;
  std::vector<float> cut = ClipSynth::Render(melody);
  ASSERT_EQ(looped.size(), cut.size());
  std::size_t tail = At(0.2);
  EXPECT_GT(Peak(looped, 0, tail), Peak(cut, 0, tail) + 0.1f)
      << "the last note's release overlaps the first note";
}

TEST(ClipSynth, RenderingIsDeterministicSoAReloadedClipIsUnchanged) {
  ClipDefinition definition = Tone(Waveform::Noise, 0.3f, 3000, 500);
  auto clip = ClipSynth::Synthesise(definition);
  EXPECT_EQ(clip->Name(), "tone");
  EXPECT_FALSE(clip->IsLoaded()) << "rendered only when first needed";
  // The sample count is known before anything has been rendered.
  EXPECT_EQ(clip->SampleCount(), ClipSynth::SampleCountOf(definition));
  clip->LoadAudioData();
  std::vector<float> first = clip->Samples();
  // Noise is the hard case: it must come out identical in each render, or a clip would change
  // after being unloaded and reloaded.
  EXPECT_EQ(first, ClipSynth::Render(definition));
  ASSERT_TRUE(clip->UnloadAudioData());
  clip->LoadAudioData();
  EXPECT_EQ(clip->Samples(), first);
  EXPECT_NE(clip->DataVersion(), 0u);
}

TEST(ClipSynth, VolumesScaleTheLayersAndMixingIsClamped) {
  ClipDefinition quiet = Tone(Waveform::Square, 0.2f);
  quiet.volume = 0.5f;
  quiet.layers[0].volume = 0.5f;
  // Clip and layer volumes multiply: 0.5 * 0.5 = 0.25 of a full-scale square wave.
  EXPECT_NEAR(Peak(ClipSynth::Render(quiet), 0, At(0.2)), 0.25f, 1e-4f);
  ClipDefinition loud = Tone(Waveform::Square, 0.2f);
  // Two identical layers add up to twice full scale, which the mix limits to 1.
  loud.layers.push_back(loud.layers[0]);
  EXPECT_FLOAT_EQ(Peak(ClipSynth::Render(loud), 0, At(0.2)), 1.0f);
}

}  // namespace
}  // namespace engine
