#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/animation/SkeletonData.h"

namespace engine {

// Skeleton data by name, read from <directory>/<name>.json on first use and kept. A file that
// is missing or malformed is reported once in the log (file, JSON path, reason) and reads as
// null from then on. Main thread only.
class SkeletonDataLibrary {
 public:
  static constexpr const char* DEFAULT_DIRECTORY = KAVELO_CONTENT_DIR "/skeletons";

  explicit SkeletonDataLibrary(std::filesystem::path directory = DEFAULT_DIRECTORY);

  // The library SkeletonAnimation components resolve their data from.
  static SkeletonDataLibrary& Shared();

  // Null (after one log line) when the data cannot be loaded. Names are plain file stems: a
  // name with a path separator or ".." is refused, so content cannot reach outside the folder.
  [[nodiscard]] std::shared_ptr<const SkeletonData> Get(const std::string& name);
  // Why `name` failed to load, or "" if it loaded or was never asked for.
  [[nodiscard]] std::string ErrorFor(const std::string& name) const;

  [[nodiscard]] const std::filesystem::path& Directory() const { return _directory; }
  // Points the library at another folder and forgets everything cached.
  void SetDirectory(std::filesystem::path directory);

 private:
  struct Entry {
    std::shared_ptr<const SkeletonData> data;
    std::string error;
  };
  Entry LoadEntry(const std::string& name) const;

  std::filesystem::path _directory;
  std::map<std::string, Entry, std::less<>> _cache;
};

}  // namespace engine
