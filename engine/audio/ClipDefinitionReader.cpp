/*
 * Turns a JSON document of sounds into clip definitions, or refuses all of it at the first
 * problem. Read fetches the text and Parse builds the JSON tree, which DocumentReader walks from
 * sounds to layers to notes, carrying the JSON path down for its messages. Each step returns false
 * through Fail, so the chains of && stop there and the first reason is the one reported. Optional
 * fields that are absent keep the defaults of ClipDefinition, and the caller's list is replaced
 * only once the whole document has passed.
 */
#include "engine/audio/ClipDefinitionReader.h"

#include <array>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <locale>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/audio/ClipSynth.h"
#include "engine/util/JsonText.h"
#include "engine/util/TextFile.h"

namespace engine {

namespace {

using Json = nlohmann::json;
using Waveform = ClipDefinition::Waveform;

// A plain decimal number, digits first, the whole text: what std::from_chars takes for a float,
// which the browser build's C++ library lacks.
// `numbers` reads in the C locale, whatever the machine's; one stream serves every note, as
// making one costs more than reading the number.
bool ParseBeats(std::string_view text, std::istringstream& numbers, float& beats) {
  // Stream extraction would take a leading sign, so "+1" and "-1" are turned away here; an empty
  // text is refused before front() is called on it.
  if (text.empty() ||
      !(std::isdigit(static_cast<unsigned char>(text.front())) || text.front() == '.')) {
    return false;
  }
  // Reading the previous note to its end left the stream's end flag set, and str() does not reset
  // it; without clear() every note after the first would fail.
  numbers.clear();
  numbers.str(std::string(text));
  numbers >> std::noskipws >> beats;
  // The peek refuses trailing text: "0.5 " reads as 0.5 but leaves a space behind. fail() has to
  // be asked first, because peeking at a stream already at its end can itself set the fail flag.
  return !numbers.fail() && numbers.peek() == std::char_traits<char>::eof();
}

constexpr float MAX_SECONDS = ClipDefinitionReader::MAX_LENGTH;
constexpr float MAX_BEATS = 64;
constexpr float MAX_TEMPO = 1000;

// Names match exactly, in lower case. WaveformOf also spells the list out in its message, so a
// waveform added here needs adding there.
constexpr std::array<std::pair<std::string_view, Waveform>, 5> WAVEFORMS{{
    {"sine", Waveform::Sine},
    {"square", Waveform::Square},
    {"triangle", Waveform::Triangle},
    {"saw", Waveform::Saw},
    {"noise", Waveform::Noise},
}};

// Built by appending: g++ 12 at -O3 mistakes `"\"" + std::string(...)` for an overlapping copy.
std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.push_back('"');
  quoted.append(text);
  quoted.push_back('"');
  return quoted;
}

// Walks one document, keeping the first problem as "<source>: <JSON path>: <reason>".
class DocumentReader {
 public:
  explicit DocumentReader(const std::string& source) : _source(source) {
    _numbers.imbue(std::locale::classic());
  }

  [[nodiscard]] const std::string& Error() const { return _error; }

  // Returns false in every case, so a caller can refuse with a single return. An empty path stands
  // for the document root and is shown as "/"; a missing name in the first sound of a.json reads
  // "a.json: /sounds/0/name: expected a clip name".
  bool Fail(const std::string& path, const std::string& reason) {
    if (_error.empty()) _error = _source + ": " + (path.empty() ? "/" : path) + ": " + reason;
    return false;
  }

  bool Sounds(const Json& document, std::vector<ClipDefinition>& definitions) {
    if (!document.is_object()) return Fail("", "expected an object");
    if (!OnlyFields(document, "", {"sounds"})) return false;
    auto sounds = document.find("sounds");
    if (sounds == document.end() || !sounds->is_array() || sounds->empty()) {
      return Fail("/sounds", "expected a non-empty list of sounds");
    }
    std::set<std::string, std::less<>> names;
    for (std::size_t i = 0; i < sounds->size(); ++i) {
      std::string path = "/sounds/" + std::to_string(i);
      ClipDefinition definition;
      if (!Sound((*sounds)[i], path, definition)) return false;
      // insert reports false for a name already in the set, so the second of two equal names is
      // the one refused, under its own index.
      if (!names.insert(definition.name).second) {
        return Fail(path + "/name", Quoted(definition.name) + " is defined twice");
      }
      definitions.push_back(std::move(definition));
    }
    return true;
  }

 private:
  bool Sound(const Json& sound, const std::string& path, ClipDefinition& definition) {
    if (!sound.is_object()) return Fail(path, "expected an object");
    if (!OnlyFields(sound, path, {"name", "length", "volume", "loop", "layers"})) return false;
    auto name = sound.find("name");
    // The order of these tests matters: the iterator may be read only once it is known not to be
    // the end, and get<std::string> throws on a value that is not a string.
    if (name == sound.end() || !name->is_string() || name->get<std::string>().empty()) {
      return Fail(path + "/name", "expected a clip name");
    }
    definition.name = name->get<std::string>();
    // A length of 0 cannot be written out, since in the definition 0 means "take it from the
    // layers"; leaving the field out asks for that. A volume of 0 is allowed.
    bool read = Number(sound, path, "length", 0, MAX_SECONDS, false, definition.length) &&
                Number(sound, path, "volume", 0, 1, true, definition.volume) &&
                Bool(sound, path, "loop", definition.loop) && Layers(sound, path, definition);
    if (!read) return false;
    // Measured only after the layers are read, as the length may come from them. The range checks
    // on single fields are not enough: a start and a length each within MAX_SECONDS can add up to
    // more.
    float length = ClipSynth::LengthOf(definition);
    if (length <= 0) {
      return Fail(path + "/length", "missing, and no layer has notes or a length to give one");
    }
    if (length > MAX_SECONDS) {
      return Fail(path + "/length", "the layers run past " + Seconds(MAX_SECONDS));
    }
    return true;
  }

  bool Layers(const Json& sound, const std::string& path, ClipDefinition& definition) {
    auto layers = sound.find("layers");
    if (layers == sound.end() || !layers->is_array() || layers->empty()) {
      return Fail(path + "/layers", "expected a non-empty list of layers");
    }
    for (std::size_t i = 0; i < layers->size(); ++i) {
      ClipDefinition::Layer layer;
      if (!Layer((*layers)[i], path + "/layers/" + std::to_string(i), layer)) return false;
      definition.layers.push_back(std::move(layer));
    }
    return true;
  }

  bool Layer(const Json& layer, const std::string& path, ClipDefinition::Layer& out) {
    if (!layer.is_object()) return Fail(path, "expected an object");
    if (!OnlyFields(layer, path,
                    {"waveform", "volume", "start", "envelope", "frequency", "length", "tempo",
                     "gate", "notes"})) {
      return false;
    }
    bool read = WaveformOf(layer, path, out.waveform) &&
                Number(layer, path, "volume", 0, 1, true, out.volume) &&
                Number(layer, path, "start", 0, MAX_SECONDS, true, out.start) &&
                Envelope(layer, path, out.envelope);
    if (!read) return false;
    bool tone = layer.contains("frequency");
    bool sequence = layer.contains("notes");
    // Equal flags mean that both fields are present or neither is; a layer must be exactly one of
    // the two kinds.
    if (tone == sequence) return Fail(path, "give either \"frequency\" or \"notes\"");
    return tone ? Tone(layer, path, out) : Sequence(layer, path, out);
  }

  bool Tone(const Json& layer, const std::string& path, ClipDefinition::Layer& out) {
    // These fields would have no effect on a tone, so they are refused instead of being silently
    // dropped.
    for (const char* field : {"tempo", "gate"}) {
      if (layer.contains(field)) return Fail(path + "/" + field, "only a sequence of notes has it");
    }
    return Frequency(layer, path, out) &&
           Number(layer, path, "length", 0, MAX_SECONDS, false, out.length);
  }

  bool Frequency(const Json& layer, const std::string& path, ClipDefinition::Layer& out) {
    // at() throws on a missing key; Layer comes here only after finding "frequency". A plain
    // number sets both ends of the sweep, so 440 stays at 440 throughout.
    const Json& frequency = layer.at("frequency");
    std::string at = path + "/frequency";
    if (frequency.is_number()) {
      if (!InRange(frequency, at, 0, ClipDefinitionReader::MAX_FREQUENCY, false)) return false;
      out.frequencyStart = out.frequencyEnd = frequency.get<float>();
      return true;
    }
    if (!frequency.is_object()) return Fail(at, "expected Hz, or a sweep {\"start\", \"end\"}");
    if (!OnlyFields(frequency, at, {"start", "end"})) return false;
    // Number accepts an absent field, so both ends are demanded here. Otherwise {"start": 880}
    // would quietly sweep down to the default end of 440.
    for (const char* field : {"start", "end"}) {
      if (!frequency.contains(field)) return Fail(at + "/" + field, "missing");
    }
    return Number(frequency, at, "start", 0, ClipDefinitionReader::MAX_FREQUENCY, false,
                  out.frequencyStart) &&
           Number(frequency, at, "end", 0, ClipDefinitionReader::MAX_FREQUENCY, false,
                  out.frequencyEnd);
  }

  bool Sequence(const Json& layer, const std::string& path, ClipDefinition::Layer& out) {
    if (layer.contains("length")) {
      return Fail(path + "/length", "a sequence lasts as long as its notes");
    }
    if (!Number(layer, path, "tempo", 0, MAX_TEMPO, false, out.tempo) ||
        !Number(layer, path, "gate", 0, 1, false, out.gate)) {
      return false;
    }
    const Json& notes = layer.at("notes");
    if (!notes.is_array() || notes.empty()) {
      return Fail(path + "/notes", "expected a non-empty list of notes");
    }
    out.notes.reserve(notes.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
      ClipDefinition::Note note;
      if (!Note(notes[i], path, i, note)) return false;
      out.notes.push_back(note);
    }
    return true;
  }

  // "<pitch>" or "<pitch>:<beats>"; the pitch "-" is a rest. The note's path is put together
  // only for a refusal: the music holds hundreds of notes.
  bool Note(const Json& note, const std::string& layerPath, std::size_t index,
            ClipDefinition::Note& out) {
    auto path = [&] { return layerPath + "/notes/" + std::to_string(index); };
    if (!note.is_string()) return Fail(path(), "expected a note such as \"C5\" or \"G#4:0.5\"");
    const std::string& text = note.get_ref<const std::string&>();
    const std::size_t colon = text.find(':');
    // For "G#4:0.5" the colon is at 3, giving the pitch "G#4" and the beats "0.5". Without a
    // colon, find gives npos and substr takes the whole text.
    const std::string_view pitch = std::string_view(text).substr(0, colon);
    // A rest skips the lookup and keeps the note's default frequency of 0, which is what marks it
    // as a rest.
    if (pitch != "-") {
      std::optional<float> frequency = ClipDefinitionReader::PitchFrequency(pitch);
      if (!frequency) return Fail(path(), Quoted(text) + ": unknown pitch " + Quoted(pitch));
      out.frequency = *frequency;
    }
    // No colon leaves the default of one beat. A colon with nothing after it, as in "C5:", goes on
    // to ParseBeats and is refused there.
    if (colon == std::string::npos) return true;
    if (!ParseBeats(std::string_view(text).substr(colon + 1), _numbers, out.beats) ||
        !(out.beats > 0 && out.beats <= MAX_BEATS)) {
      return Fail(path(), Quoted(text) + ": beats must be a number above 0, at most " +
                              std::to_string(static_cast<int>(MAX_BEATS)));
    }
    return true;
  }

  bool Envelope(const Json& layer, const std::string& path, ClipDefinition::Envelope& out) {
    auto envelope = layer.find("envelope");
    // The whole envelope is optional, and so is each field in it: giving only "decay" keeps the
    // default attack, sustain and release.
    if (envelope == layer.end()) return true;
    std::string at = path + "/envelope";
    if (!envelope->is_object()) return Fail(at, "expected an object");
    return OnlyFields(*envelope, at, {"attack", "decay", "sustain", "release"}) &&
           Number(*envelope, at, "attack", 0, MAX_SECONDS, true, out.attack) &&
           Number(*envelope, at, "decay", 0, MAX_SECONDS, true, out.decay) &&
           Number(*envelope, at, "sustain", 0, 1, true, out.sustain) &&
           Number(*envelope, at, "release", 0, MAX_SECONDS, true, out.release);
  }

  bool WaveformOf(const Json& layer, const std::string& path, Waveform& out) {
    auto waveform = layer.find("waveform");
    std::string at = path + "/waveform";
    // Unlike most layer fields the waveform has no silent default: leaving it out is an error.
    if (waveform == layer.end() || !waveform->is_string()) {
      return Fail(at, "expected one of sine, square, triangle, saw, noise");
    }
    const std::string name = waveform->get<std::string>();
    for (const auto& [known, value] : WAVEFORMS) {
      if (name == known) {
        out = value;
        return true;
      }
    }
    return Fail(at, "unknown waveform " + Quoted(name));
  }

  // An optional number in (low, high], or [low, high] when `lowIncluded`.
  bool Number(const Json& object, const std::string& path, const char* key, float low, float high,
              bool lowIncluded, float& out) {
    auto found = object.find(key);
    // An absent field counts as success and leaves `out` untouched, so callers pass in a variable
    // that already holds the default.
    if (found == object.end()) return true;
    if (!InRange(*found, path + "/" + key, low, high, lowIncluded)) return false;
    out = found->get<float>();
    return true;
  }

  bool InRange(const Json& value, const std::string& path, float low, float high,
               bool lowIncluded) {
    if (!value.is_number()) return Fail(path, "expected a number");
    // Compared as a double, before narrowing: 1.00000001 is refused against a limit of 1, although
    // as a float it would round to exactly 1.
    double number = value.get<double>();
    bool aboveLow = lowIncluded ? number >= low : number > low;
    if (!aboveLow || number > high) {
      return Fail(path, "must be " + std::string(lowIncluded ? "at least " : "above ") +
                            Format(low) + " and at most " + Format(high));
    }
    return true;
  }

  bool Bool(const Json& object, const std::string& path, const char* key, bool& out) {
    auto found = object.find(key);
    if (found == object.end()) return true;
    if (!found->is_boolean()) return Fail(path + "/" + key, "expected true or false");
    out = found->get<bool>();
    return true;
  }

  bool OnlyFields(const Json& object, const std::string& path,
                  std::initializer_list<std::string_view> known) {
    // Catches misspelt optional fields: "volum" would otherwise be ignored and the default volume
    // used. Callers check for an object first, as items() on an array would hand out its indices
    // as keys.
    for (const auto& [key, value] : object.items()) {
      bool listed = false;
      for (std::string_view field : known) listed = listed || key == field;
      if (!listed) return Fail(path + "/" + key, "unknown field");
    }
    return true;
  }

  static std::string Format(float value) {
    std::ostringstream text;
    // Stream output keeps limits short in messages: 64 prints as "64", where std::to_string would
    // give "64.000000".
    text << value;
    return text.str();
  }
  static std::string Seconds(float value) { return Format(value) + " s"; }

  // Held by reference, so the source string must outlive the reader.
  const std::string& _source;
  std::string _error;
  std::istringstream _numbers;
};

}  // namespace

std::optional<float> ClipDefinitionReader::PitchFrequency(std::string_view pitch) {
  // Semitones above C of the natural notes A to G.
  constexpr std::array<int, 7> NATURALS{9, 11, 0, 2, 4, 5, 7};
  // The length is tested before any character is indexed. Three characters are valid only with an
  // accidental in the middle, so "C10" is refused at its '1'.
  if (pitch.size() < 2 || pitch.size() > 3 || pitch[0] < 'A' || pitch[0] > 'G') return std::nullopt;
  int semitone = NATURALS[static_cast<std::size_t>(pitch[0] - 'A')];
  std::size_t next = 1;
  if (pitch.size() == 3) {
    if (pitch[1] == '#') {
      ++semitone;
    } else if (pitch[1] == 'b') {
      // The semitone may leave 0 to 11 and still come out right: "Cb4" gives -1 and so number 59,
      // the same as "B3", and "B#3" gives 12 and so 60, the same as "C4".
      --semitone;
    } else {
      return std::nullopt;
    }
    next = 2;
  }
  char octave = pitch[next];
  if (octave < '0' || octave > '8') return std::nullopt;
  // Number 69 is A4 at 440 Hz, and each 12 steps double the frequency. "A4" gives 12 * 5 + 9 = 69;
  // "C5" gives 12 * 6 + 0 = 72, three semitones higher, about 523.25 Hz.
  int midi = 12 * (octave - '0' + 1) + semitone;
  return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

bool ClipDefinitionReader::Parse(std::string_view text, const std::string& source,
                                 std::vector<ClipDefinition>& definitions, std::string& error) {
  DocumentReader reader(source);
  std::string parseError;
  std::optional<Json> document = JsonText::Parse<Json>(text, parseError);
  std::vector<ClipDefinition> read;
  // Fail returns false, so the && never reaches *document when parsing gave none. Sounds fills a
  // local list, which leaves `definitions` as it was if a later sound is refused.
  bool ok = (document || reader.Fail("", parseError)) && reader.Sounds(*document, read);
  if (!ok) {
    error = reader.Error();
    return false;
  }
  definitions = std::move(read);
  return true;
}

bool ClipDefinitionReader::Read(const std::filesystem::path& file,
                                std::vector<ClipDefinition>& definitions, std::string& error) {
  std::optional<std::string> text = TextFile::Read(file, error);
  // The file's path becomes the source named at the front of Parse's messages. Parse is skipped
  // when no text could be read.
  return text && Parse(*text, file.string(), definitions, error);
}

}  // namespace engine
