#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The one way the game turns outside text (content, settings, scripts, the saved notification
// list, a remote-config reply) into a JSON document. Nesting is bounded before the library sees
// the text, so no reader that walks the document, and no copy or dump of it, can run out of
// stack; and nothing the text holds (a syntax error, a number like 1e400) raises an exception.
class JsonText {
 public:
  // Far deeper than any document the game writes or ships (content nests under 10), and deep
  // enough that the content loader's own, better-placed limit on nested objects (two levels
  // each) is the one that speaks for object trees.
  static constexpr std::size_t MAX_DEPTH = 256;

  // Why a text is no document, and the byte (counted from 1) where that showed. The reason is
  // the parser's wording alone: it never quotes the text (a settings file holds secrets).
  struct Failure {
    std::size_t byte = 0;
    std::string reason;
    // "not valid JSON at byte N: <reason>"
    [[nodiscard]] std::string Describe() const;
  };

  // Json is nlohmann::json, or nlohmann::ordered_json where members keep the file's order.
  template <class Json = nlohmann::json>
  [[nodiscard]] static std::optional<Json> Parse(std::string_view text, Failure& failure);
  // The same, with a refusal described in `error`.
  template <class Json = nlohmann::json>
  [[nodiscard]] static std::optional<Json> Parse(std::string_view text, std::string& error);
};

}  // namespace engine
