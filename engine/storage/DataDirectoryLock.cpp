/*
 * Takes an exclusive flock on the data directory, then on a file in it, and hands both to one
 * object whose destructor closes them. A refused flock ends the attempt with null and a message,
 * while a failed open is tolerated and leaves whatever lock was already taken.
 */
#include "engine/storage/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/util/Log.h"

namespace engine {

namespace {

// flock without waiting; 0, or the errno of the refusal.
int LockWithoutWaiting(int fd) {
  int locked = 0;
  // A signal can interrupt flock, which is no refusal, so the call is repeated.
  do {
    locked = flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  return locked == 0 ? 0 : errno;
}

std::string Refusal(int failure, const std::filesystem::path& directory,
                    const std::filesystem::path& locked) {
  return failure == EWOULDBLOCK
             ? "the game is already running on the data directory " + directory.string()
             : locked.string() + ": cannot be locked (" + std::strerror(failure) + ")";
}

}  // namespace

std::unique_ptr<DataDirectoryLock> DataDirectoryLock::Acquire(
    const std::filesystem::path& directory, std::string& error) {
  // A failure here is not reported; the opens below show whether the directory is usable.
  std::error_code ignored;
  std::filesystem::create_directories(directory, ignored);
  std::unique_ptr<DataDirectoryLock> lock(new DataDirectoryLock());
  // Close-on-exec keeps a program started by the game from inheriting the descriptor, which could
  // hold the lock after the game has closed its own.
  lock->_directoryFd = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (lock->_directoryFd >= 0) {
    if (int failure = LockWithoutWaiting(lock->_directoryFd)) {
      error = Refusal(failure, directory, directory);
      return nullptr;
    }
  }
  const std::filesystem::path file = directory / FILE_NAME;
  lock->_fileFd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock->_fileFd < 0) {
    if (lock->_directoryFd < 0) {
      Log::Info("storage: no lock on ", directory.string(), " (", std::strerror(errno),
                "); another copy of the game could use it at the same time");
    }
    return lock;
  }
  if (int failure = LockWithoutWaiting(lock->_fileFd)) {
    error = Refusal(failure, directory, file);
    // Returning null destroys the half-built lock, which closes the directory and so releases it.
    return nullptr;
  }
  return lock;
}

DataDirectoryLock::~DataDirectoryLock() {
  if (_fileFd >= 0) close(_fileFd);
  if (_directoryFd >= 0) close(_directoryFd);
}

}  // namespace engine
