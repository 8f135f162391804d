#pragma once

#include <string>
#include <vector>

namespace engine {

// A small recipe for a synthesised clip (rendered by ClipSynth, read by ClipDefinitionReader):
// layers mixed together, each either one tone (a frequency sweeping from start to end) or a
// sequence of notes at a tempo, shaped by an attack/decay/sustain/release envelope.
struct ClipDefinition {
  enum class Waveform { Sine, Square, Triangle, Saw, Noise };

  // Attack, decay and release in seconds; sustain is the level (0 to 1) held after the decay
  // until the tone or note ends, after which the release fades it out.
  struct Envelope {
    float attack = 0.005f;
    float decay = 0;
    float sustain = 1;
    float release = 0.02f;
  };

  // One note of a sequence; frequency 0 is a rest.
  struct Note {
    float frequency = 0;
    float beats = 1;
  };

  struct Layer {
    Waveform waveform = Waveform::Sine;
    // 0 to 1.
    float volume = 1;
    Envelope envelope;
    // Seconds into the clip where the layer begins.
    float start = 0;

    // A tone (when `notes` is empty): Hz, swept linearly over its length. For noise the
    // frequency is the brightness (the cut-off of a low-pass filter).
    float frequencyStart = 440;
    float frequencyEnd = 440;
    // Seconds; 0 lasts until the clip ends.
    float length = 0;

    // A sequence: beats per minute, and the fraction of each note that sounds before its
    // release (below 1 separates repeated notes).
    float tempo = 120;
    float gate = 0.9f;
    std::vector<Note> notes;
  };

  std::string name;
  // Seconds; 0 is the end of the longest layer.
  float length = 0;
  // 0 to 1, applied to every layer.
  float volume = 1;
  // The clip is meant to loop: release tails past the end wrap round to the start, so the loop
  // has no seam.
  bool loop = false;
  std::vector<Layer> layers;
};

}  // namespace engine
