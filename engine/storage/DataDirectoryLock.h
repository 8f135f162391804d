#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Keeps a second copy of the game off a data directory while one plays on it: two runs would
// mix their progress and analytics. An advisory lock (flock) on the directory itself, which a
// player does not remove by hand while the game runs (a lock file can be, and then a second copy
// would lock a new one), and on the file kavelo.lock in it, which is what earlier versions of the
// game lock. Both are held for as long as the object lives; the kernel lets go of them when the
// process ends, however it ends, so a crash never leaves the directory locked.
class DataDirectoryLock {
 public:
  static constexpr const char* FILE_NAME = "kavelo.lock";

  // The lock on `directory` (created if missing); or null when another process holds it, with
  // `error` saying so. Where nothing can be locked (a directory that cannot be opened and no
  // lock file) the lock holds nothing, and says so once.
  static std::unique_ptr<DataDirectoryLock> Acquire(const std::filesystem::path& directory,
                                                    std::string& error);
  ~DataDirectoryLock();
  DataDirectoryLock(const DataDirectoryLock&) = delete;
  DataDirectoryLock& operator=(const DataDirectoryLock&) = delete;

 private:
  DataDirectoryLock() = default;

  int _directoryFd = -1;
  int _fileFd = -1;
};

}  // namespace engine
