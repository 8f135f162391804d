#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/ClipDefinition.h"

namespace engine {

// Reads clip definitions from a JSON document, refusing anything malformed with the file, the
// JSON path and the reason ("content/sounds.json: /sounds/2/layers/0/waveform: unknown
// waveform \"sqare\""). The document:
//
//   {"sounds": [{"name": "hole", "length": 0.5, "volume": 0.8, "loop": false,
//                "layers": [{"waveform": "sine", "frequency": {"start": 700, "end": 90},
//                            "envelope": {"attack": 0.01, "decay": 0.1, "sustain": 0.6,
//                                         "release": 0.2}},
//                           {"waveform": "square", "tempo": 150, "gate": 0.8,
//                            "notes": ["C5", "E5:0.5", "-:0.5", "G5:2"]}]}]}
//
// Waveforms: sine, square, triangle, saw, noise. A layer is a tone (`frequency`, a number or a
// start/end sweep, optional `length`) or a sequence (`notes`, each "<pitch>[:<beats>]" with a
// pitch such as "C4", "F#5" or "Bb3", or "-" for a rest). Unknown fields are refused, so a typo
// never passes silently.
class ClipDefinitionReader {
 public:
  static constexpr float MAX_LENGTH = 60;
  static constexpr float MAX_FREQUENCY = 20000;

  static bool Read(const std::filesystem::path& file, std::vector<ClipDefinition>& definitions,
                   std::string& error);
  // `source` names the document in messages.
  static bool Parse(std::string_view text, const std::string& source,
                    std::vector<ClipDefinition>& definitions, std::string& error);

  // Hz of a pitch name ("A4" is 440); nullopt when it is not one.
  [[nodiscard]] static std::optional<float> PitchFrequency(std::string_view pitch);
};

}  // namespace engine
