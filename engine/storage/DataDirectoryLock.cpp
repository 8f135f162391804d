/*
 * Takes an exclusive lock on a file in the data directory and ties it to an open descriptor, which
 * the returned object owns and closes.
 */
#include "engine/storage/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/util/Log.h"

namespace engine {

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::Acquire(
    const std::filesystem::path& directory, std::string& error) {
  std::error_code ignored;
  std::filesystem::create_directories(directory, ignored);
  const std::filesystem::path file = directory / FILE_NAME;
  // O_CLOEXEC keeps the descriptor out of programs started with exec, which would otherwise hold
  // the lock on after this process ends.
  int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    Log::Info("storage: no lock file in ", directory.string(), " (", std::strerror(errno),
              "); another copy of the game could use it at the same time");
    // The result is not null, so the caller carries on; the destructor skips closing -1.
    return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(-1));
  }
  int locked = 0;
  do {
    // LOCK_NB fails at once instead of waiting for the other holder.
    locked = flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    // Saved first, because close may overwrite errno.
    int failure = errno;
    close(fd);
    error = failure == EWOULDBLOCK
                ? "the game is already running on the data directory " + directory.string()
                : file.string() + ": cannot be locked (" + std::strerror(failure) + ")";
    return nullptr;
  }
  return std::unique_ptr<DataDirectoryLock>(new DataDirectoryLock(fd));
}

DataDirectoryLock::~DataDirectoryLock() {
  if (_fd >= 0) close(_fd);
}

}  // namespace engine
