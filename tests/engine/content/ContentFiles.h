/*
 * Maps content references such as "levels/a.json" to files below a temporary folder, so that tests
 * can load real files.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "../util/TempDirectory.h"

// A throw-away content root that tests fill with files by reference.
class ContentFiles {
 public:
  [[nodiscard]] const std::filesystem::path& Root() const { return _directory.Path(); }
  [[nodiscard]] std::filesystem::path PathOf(std::string_view reference) const {
    return Root() / std::string(reference);
  }

  void Write(std::string_view reference, std::string_view text) const {
    std::filesystem::path file = PathOf(reference);
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps newlines as given, so byte offsets in error messages match the text; the
    // temporary stream closes the file before Write returns.
    std::ofstream(file, std::ios::binary) << text;
  }
  void Remove(std::string_view reference) const { std::filesystem::remove(PathOf(reference)); }

 private:
  TempDirectory _directory;
};
