#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Replaces a file's whole text so that, whatever happens (a full disk, a crash, another process
// writing the same file), the file holds either its old text or the new one. The text goes to a
// neighbour of a name no other writer uses; every write, the flush to the disk and the close are
// checked, and only a neighbour known to hold all of it is renamed over the file.
class AtomicFile {
 public:
  // True when `file` now holds `text`; else false with "<file>: <reason>" in `error`, the file
  // untouched and no neighbour left behind.
  static bool Write(const std::filesystem::path& file, std::string_view text, std::string& error);
  // Removes the neighbours a Write killed half-way left behind ("<file>.tmp-" and six letters or
  // digits, and nothing else: not a directory, not another name); the number removed. Only for
  // a file no other process writes at the same time (the game holds its data directory).
  static std::size_t RemoveLeftovers(const std::filesystem::path& file);
};

}  // namespace engine
