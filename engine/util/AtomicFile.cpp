#include "engine/util/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/storage/SaveFileSync.h"

namespace engine {

namespace {

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t wrote = write(fd, text.data(), text.size());
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) return false;
    text.remove_prefix(static_cast<std::size_t>(wrote));
  }
  return true;
}

// Writes, syncs and closes: a failure in any step (ENOSPC often shows only at the sync or the
// close) means the neighbour cannot be trusted.
bool Fill(int fd, std::string_view text) {
  bool written = WriteAll(fd, text) && fsync(fd) == 0;
  int failure = errno;
  bool closed = close(fd) == 0;
  if (written && !closed) failure = errno;
  errno = failure;
  return written && closed;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view text,
                       std::string& error) {
  std::string pattern = file.string() + ".tmp-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    error = file.string() + ": cannot write a neighbour (" + std::strerror(errno) + ")";
    return false;
  }
  bool filled = Fill(fd, text);
  int failure = errno;
  if (filled && std::rename(name.data(), file.c_str()) == 0) {
    SaveFileSync::Committed();
    return true;
  }
  if (filled) failure = errno;
  std::remove(name.data());
  error = file.string() + ": " + (filled ? "cannot be replaced" : "cannot be written") + " (" +
          std::strerror(failure) + ")";
  return false;
}

}  // namespace engine
