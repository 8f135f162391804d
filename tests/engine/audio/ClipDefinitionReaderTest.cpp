/*
 * Checks how JSON descriptions of synthesised sounds become `ClipDefinition` values, and how the
 * audio system turns those into clips. Most cases call the parser on text built by `Sounds`,
 * either comparing the fields read or, through `Refusal`, the error given. Pitch names are also
 * tried alone, because notes depend on them. The last test goes through real files and an
 * `Engine`, where one bad entry must keep the whole file out of the library.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipDefinitionReader.h"
#include "engine/core/Engine.h"
#include "engine/util/TempDirectory.h"

namespace engine {
namespace {

using Waveform = ClipDefinition::Waveform;

// Wraps entries, already separated by commas, in the outer object. Error paths under it start at
// /sounds/0.
std::string Sounds(const std::string& entries) {
  return R"({"sounds": [)" + entries + "]}";
}

// Returns the error for a text that must be refused, and checks that no definition is handed out,
// even when an earlier sound in the list was valid, as in the case of a name defined twice. The
// checks are EXPECT ones because gtest's fatal ASSERT macros need a function returning void.
std::string Refusal(const std::string& text) {
  std::vector<ClipDefinition> definitions;
  std::string error;
  EXPECT_FALSE(ClipDefinitionReader::Parse(text, "sounds.json", definitions, error)) << text;
  EXPECT_TRUE(definitions.empty());
  return error;
}

TEST(ClipDefinitionReader, ReadsTonesSequencesAndTheirSettings) {
  // "tune" gives no length of its own. That is allowed because its layers have notes or a length
  // from which one can be worked out.
  std::string text = Sounds(R"(
    {"name": "hole", "length": 0.5, "volume": 0.8,
     "layers": [{"waveform": "sine", "frequency": {"start": 700, "end": 90}, "start": 0.05,
                 "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.6, "release": 0.2}}]},
    {"name": "tune", "loop": true,
     "layers": [{"waveform": "square", "tempo": 150, "gate": 0.8, "volume": 0.3,
                 "notes": ["A4", "C#5:0.5", "-:0.5", "Bb3:2"]},
                {"waveform": "noise", "frequency": 2000, "length": 0.1}]})");
  std::vector<ClipDefinition> read;
  std::string error;
  ASSERT_TRUE(ClipDefinitionReader::Parse(text, "sounds.json", read, error)) << error;
  ASSERT_EQ(read.size(), 2u);

  const ClipDefinition& hole = read[0];
  EXPECT_EQ(hole.name, "hole");
  EXPECT_FLOAT_EQ(hole.length, 0.5f);
  EXPECT_FLOAT_EQ(hole.volume, 0.8f);
  EXPECT_FALSE(hole.loop);
  ASSERT_EQ(hole.layers.size(), 1u);
  EXPECT_EQ(hole.layers[0].waveform, Waveform::Sine);
  EXPECT_FLOAT_EQ(hole.layers[0].frequencyStart, 700);
  EXPECT_FLOAT_EQ(hole.layers[0].frequencyEnd, 90);
  EXPECT_FLOAT_EQ(hole.layers[0].start, 0.05f);
  EXPECT_FLOAT_EQ(hole.layers[0].envelope.sustain, 0.6f);
  EXPECT_FLOAT_EQ(hole.layers[0].envelope.release, 0.2f);

  const ClipDefinition& tune = read[1];
  EXPECT_TRUE(tune.loop);
  const ClipDefinition::Layer& melody = tune.layers[0];
  EXPECT_FLOAT_EQ(melody.tempo, 150);
  EXPECT_FLOAT_EQ(melody.gate, 0.8f);
  ASSERT_EQ(melody.notes.size(), 4u);
  // A note without ":beats" lasts one beat, so "A4" is 440 Hz for 1 beat while "C#5:0.5" lasts
  // half of one.
  EXPECT_FLOAT_EQ(melody.notes[0].frequency, 440);
  EXPECT_FLOAT_EQ(melody.notes[0].beats, 1);
  EXPECT_FLOAT_EQ(melody.notes[1].beats, 0.5f);
  // A rest is stored as a note of frequency 0 that keeps its beats, so that the notes after it
  // stay in time.
  EXPECT_EQ(melody.notes[2].frequency, 0) << "a rest";
  EXPECT_FLOAT_EQ(melody.notes[3].beats, 2);
  EXPECT_EQ(tune.layers[1].waveform, Waveform::Noise);
  // A plain number sets both ends of the sweep, giving a constant frequency; the object form used
  // by "hole" sets them apart, from 700 to 90.
  EXPECT_FLOAT_EQ(tune.layers[1].frequencyStart, 2000);
  EXPECT_FLOAT_EQ(tune.layers[1].frequencyEnd, 2000);
}

TEST(ClipDefinitionReader, RefusesAMalformedDocumentNamingThePathAndTheReason) {
  // A valid layer list without braces or commas around it, for cases whose fault lies in the
  // sound's other fields.
  const std::string tone = R"("layers": [{"waveform": "sine", "frequency": 440}])";
  struct Case {
    std::string text;
    std::string message;
  };
  // Misspellings such as "sqare" and "sustian" are the input under test and must stay. The beats
  // cases include forms that C's strtod would take: " 1", "+1" and "0x1" all read as 1 there,
  // "1.5x" would stop at the x, and "1e400" overflows a double. In the last case "C4:64" is within
  // the limit for one note, but 65 beats at 60 a minute last 65 s, over the limit for a clip.
  const std::vector<Case> cases = {
      {"{\"sounds\": [", "sounds.json: /: not valid JSON"},
      {"[]", "sounds.json: /: expected an object"},
      {R"({"sounds": []})", "sounds.json: /sounds: expected a non-empty list of sounds"},
      {R"({"sound": []})", "sounds.json: /sound: unknown field"},
      {Sounds(R"({"length": 1, )" + tone + "}"), "/sounds/0/name: expected a clip name"},
      {Sounds(R"({"name": "a", "length": 1, )" + tone + R"(}, {"name": "a", "length": 1, )" + tone +
              "}"),
       "/sounds/1/name: \"a\" is defined twice"},
      {Sounds(R"({"name": "a", "length": -1, )" + tone + "}"),
       "/sounds/0/length: must be above 0 and at most 60"},
      {Sounds(R"({"name": "a", "length": 1, "volume": "loud", )" + tone + "}"),
       "/sounds/0/volume: expected a number"},
      {Sounds(R"({"name": "a", "length": 1, "loop": 1, )" + tone + "}"),
       "/sounds/0/loop: expected true or false"},
      {Sounds(R"({"name": "a", "length": 1, "layers": []})"),
       "/sounds/0/layers: expected a non-empty list of layers"},
      {Sounds(R"({"name": "a", )" + tone + "}"),
       "/sounds/0/length: missing, and no layer has notes or a length to give one"},
      {Sounds(R"({"name": "a", "layers": [{"waveform": "sine", "frequency": 440, "length": 90}]})"),
       "/sounds/0/layers/0/length: must be above 0 and at most 60"},
      {Sounds(R"({"name": "a", "length": 1, "layers": [{"waveform": "sqare", "frequency": 1}]})"),
       "/sounds/0/layers/0/waveform: unknown waveform \"sqare\""},
      {Sounds(R"({"name": "a", "length": 1, "layers": [{"frequency": 1}]})"),
       "/sounds/0/layers/0/waveform: expected one of sine, square, triangle, saw, noise"},
      {Sounds(R"({"name": "a", "length": 1, "layers": [{"waveform": "saw"}]})"),
       "/sounds/0/layers/0: give either \"frequency\" or \"notes\""},
      {Sounds(R"({"name": "a", "layers": [{"waveform": "saw", "frequency": 1, "notes": ["C4"]}]})"),
       "/sounds/0/layers/0: give either \"frequency\" or \"notes\""},
      {Sounds(R"({"name": "a", "length": 1, "layers": [{"waveform": "saw", "frequency": 0}]})"),
       "/sounds/0/layers/0/frequency: must be above 0 and at most 20000"},
      {Sounds(
           R"({"name": "a", "length": 1, "layers": [{"waveform": "saw", "frequency": {"start": 1}}]})"),
       "/sounds/0/layers/0/frequency/end: missing"},
      {Sounds(
           R"({"name": "a", "length": 1, "layers": [{"waveform": "saw", "frequency": 9, "tempo": 90}]})"),
       "/sounds/0/layers/0/tempo: only a sequence of notes has it"},
      {Sounds(R"({"name": "a", "layers": [{"waveform": "saw", "notes": []}]})"),
       "/sounds/0/layers/0/notes: expected a non-empty list of notes"},
      {Sounds(R"({"name": "a", "layers": [{"waveform": "saw", "notes": ["C4", "H4"]}]})"),
       "/sounds/0/layers/0/notes/1: \"H4\": unknown pitch \"H4\""},
      {Sounds(R"({"name": "a", "layers": [{"waveform": "saw", "notes": ["C4:fast"]}]})"),
       "/sounds/0/layers/0/notes/0: \"C4:fast\": beats must be a number above 0, at most 64"},
      {Sounds(R"({"name": "a", "layers": [{"waveform": "saw", "notes": ["C4: 1"]}]})"),
       "/sounds/0/layers/0/notes/0: \"C4: 1\": beats must be a number above 0, at most 64"},
      {Sounds(R"({"name": "a", "layers": [{"waveform": "saw", "notes": ["C4:+1"]}]})"),
       "/sounds/0/layers/0/notes/0: \"C4:+1\": beats must be a number above 0, at most 64"},
      {Sounds(R"({"name": "a", "layers": [{"waveform": "saw", "notes": ["C4:1.5x"]}]})"),
       "/sounds/0/layers/0/notes/0: \"C4:1.5x\": beats must be a number above 0, at most 64"},
      {Sounds(R"({"name": "a", "layers": [{"waveform": "saw", "notes": ["C4:"]}]})"),
       "/sounds/0/layers/0/notes/0: \"C4:\": beats must be a number above 0, at most 64"},
      {Sounds(R"({"name": "a", "layers": [{"waveform": "saw", "notes": ["C4:1e400"]}]})"),
       "/sounds/0/layers/0/notes/0: \"C4:1e400\": beats must be a number above 0, at most 64"},
      {Sounds(R"({"name": "a", "layers": [{"waveform": "saw", "notes": ["C4:0x1"]}]})"),
       "/sounds/0/layers/0/notes/0: \"C4:0x1\": beats must be a number above 0, at most 64"},
      {Sounds(R"({"name": "a", "layers": [{"waveform": "saw", "notes": [60]}]})"),
       "/sounds/0/layers/0/notes/0: expected a note such as \"C5\" or \"G#4:0.5\""},
      {Sounds(R"({"name": "a", "layers": [{"waveform": "saw", "notes": ["C4"], "length": 2}]})"),
       "/sounds/0/layers/0/length: a sequence lasts as long as its notes"},
      {Sounds(R"({"name": "a", "layers": [{"waveform": "saw", "notes": ["C4"], "gate": 1.5}]})"),
       "/sounds/0/layers/0/gate: must be above 0 and at most 1"},
      {Sounds(R"({"name": "a", "length": 1, "layers": [{"waveform": "saw", "frequency": 9,
                  "envelope": {"attack": 0.1, "sustian": 0.5}}]})"),
       "/sounds/0/layers/0/envelope/sustian: unknown field"},
      {Sounds(R"({"name": "a", "length": 1, "layers": [{"waveform": "saw", "frequency": 9,
                  "envelope": {"sustain": 2}}]})"),
       "/sounds/0/layers/0/envelope/sustain: must be at least 0 and at most 1"},
      {Sounds(
           R"({"name": "a", "layers": [{"waveform": "saw", "tempo": 60, "notes": ["C4:64", "C4:1"]}]})"),
       "/sounds/0/length: the layers run past 60 s"},
  };
  for (const Case& c : cases) {
    std::string error = Refusal(c.text);
    // A substring match, so most cases can leave out the "sounds.json: " prefix that the first few
    // check.
    EXPECT_NE(error.find(c.message), std::string::npos)
        << "got: " << error << "\nwanted: " << c.message;
  }
}

// Equal temperament puts a pitch n semitones from A4 at 440 * 2^(n/12) Hz. C4 is 9 below, giving
// 261.63; Bb3 is 11 below, giving 233.08; F#5 and Gb5 are both 9 above, giving 739.99.
TEST(ClipDefinitionReader, PitchNamesGiveEqualTemperedFrequencies) {
  struct Case {
    const char* pitch;
    float hz;
  };
  for (Case c : {Case{"A4", 440}, Case{"A5", 880}, Case{"C4", 261.63f}, Case{"F#5", 739.99f},
                 Case{"Gb5", 739.99f}, Case{"Bb3", 233.08f}, Case{"C0", 16.35f}}) {
    auto hz = ClipDefinitionReader::PitchFrequency(c.pitch);
    // Fatal, because the next line dereferences the result.
    ASSERT_TRUE(hz) << c.pitch;
    EXPECT_NEAR(*hz, c.hz, 0.01f) << c.pitch;
  }
  // "C9" is well formed, so its refusal shows an upper limit on the octave. "-" is refused here
  // although it is valid in a list of notes: a rest is not a pitch.
  for (const char* bad : {"", "A", "a4", "H4", "C9", "C#", "Cx4", "C44", "-"}) {
    EXPECT_FALSE(ClipDefinitionReader::PitchFrequency(bad)) << bad;
  }
}

TEST(AudioSystem, LoadClipsSynthesisesAFileIntoTheLibraryOrAddsNothing) {
  TempDirectory dir;
  // The unnamed stream is destroyed at the end of its statement, which flushes and closes the file
  // before the path is returned for loading.
  auto write = [&](const char* name, const std::string& text) {
    std::ofstream(dir.Path() / name) << text;
    return dir.Path() / name;
  };
  Engine engine;
  std::string error;
  auto good = write("good.json", Sounds(R"({"name": "beep", "length": 0.25,
      "layers": [{"waveform": "triangle", "frequency": 660}]})"));
  ASSERT_TRUE(engine.Audio().LoadClips(good, error)) << error;
  auto beep = engine.Audio().FindClip("beep");
  ASSERT_NE(beep, nullptr);
  // 0.25 s at 44100 samples a second is 11025; a change of the synthesis rate changes this number.
  EXPECT_EQ(beep->SampleCount(), 11025u);

  // The first entry is valid and only the second is at fault, so finding no "boop" afterwards
  // shows that nothing is added until the whole file has been accepted.
  auto bad = write("bad.json", Sounds(R"({"name": "boop", "length": 0.25,
      "layers": [{"waveform": "triangle", "frequency": 660}]}, {"name": "boop"})"));
  EXPECT_FALSE(engine.Audio().LoadClips(bad, error));
  // `rfind` with position 0 can match only at the start, so the error has to begin with the file's
  // full path, followed by the path of the bad entry.
  EXPECT_EQ(error.rfind(bad.string() + ": /sounds/1", 0), 0u) << error;
  EXPECT_EQ(engine.Audio().FindClip("boop"), nullptr);
  EXPECT_FALSE(engine.Audio().LoadClips(dir.Path() / "missing.json", error));
  // The words in brackets are the system's own text for a missing file on POSIX platforms.
  EXPECT_NE(error.find("missing.json: cannot be opened (No such file or directory)"),
            std::string::npos)
      << error;
  // Only "beep" from the good file remains: the two failed loads neither added a clip nor removed
  // the one already there.
  EXPECT_EQ(engine.Audio().ClipCount(), 1u);
}

}  // namespace
}  // namespace engine
