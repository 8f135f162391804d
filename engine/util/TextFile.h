#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The one way the game reads a file from disk (content, strings, sounds, settings, scripts, the
// saved notification list, a remote-config file). Whatever lies at the path is outside input:
// only a regular file is read (a directory, pipe or device is refused before any byte is read),
// only up to a size cap, and a refusal never throws: it comes back as one message naming the
// file and the reason.
class TextFile {
 public:
  // Far above any file the game ships; a file this large is a mistake, not content.
  static constexpr std::uintmax_t DEFAULT_MAX_BYTES = 16 * 1024 * 1024;

  // The whole file; or nothing, with `error` set to "<file>: <reason>".
  [[nodiscard]] static std::optional<std::string> Read(const std::filesystem::path& file,
                                                       std::string& error,
                                                       std::uintmax_t maxBytes = DEFAULT_MAX_BYTES);
};

}  // namespace engine
