#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Parses well-formed JSON several times faster than the library's own parser, which reads a
// character at a time through an input adapter: start-up reads all its content this way. It
// only ever says yes or "not mine": anything it does not accept (any fault, a byte-order mark, a
// duplicate key, a whole number past 64 bits, a number a double cannot hold, nesting deeper than
// `maxDepth`) is left to the library, which either reads it or says what is wrong. What it
// accepts is the same document, value for value and type for type, that the library would build.
template <class Json>
class FastJsonParser {
 public:
  [[nodiscard]] static std::optional<Json> Parse(std::string_view text, std::size_t maxDepth);
  // The strings of a document that is one object with the one member `member`, an array of
  // strings, in order; nothing for any other document. Read without building the document, for
  // lists so long that building one would cost more than what they list.
  [[nodiscard]] static std::optional<std::vector<std::string>> StringList(std::string_view text,
                                                                          std::string_view member);
};

}  // namespace engine
