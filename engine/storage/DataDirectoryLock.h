#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Keeps a second copy of the game off a data directory while one plays on it: two runs would
// mix their progress and analytics. An advisory lock (flock) on a file in the directory, held
// for as long as the object lives; the kernel lets go of it when the process ends, however it
// ends, so a crash never leaves the directory locked.
class DataDirectoryLock {
 public:
  static constexpr const char* FILE_NAME = "kavelo.lock";

  // The lock on `directory` (created if missing); or null when another process holds it, with
  // `error` saying so. A directory where no lock file can be made (read-only) gets a lock that
  // holds nothing: nothing can be written there to mix up.
  static std::unique_ptr<DataDirectoryLock> Acquire(const std::filesystem::path& directory,
                                                    std::string& error);
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

 private:
  explicit DataDirectoryLock(int fd) : _fd(fd) {}

  int _fd;
};

}  // namespace engine
