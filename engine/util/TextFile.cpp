#include "engine/util/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

std::string Refusal(const std::filesystem::path& file, const std::string& reason) {
  return file.string() + ": " + reason;
}

std::string Failed(const std::filesystem::path& file, const char* what, int failure) {
  return Refusal(file, std::string(what) + " (" + std::strerror(failure) + ")");
}

std::string TooLarge(const std::filesystem::path& file, std::uintmax_t maxBytes) {
  return Refusal(file, "is larger than " + std::to_string(maxBytes) + " bytes");
}

// Reads to the end, but never more than `maxBytes` + 1 bytes: a file that grew after fstat is
// caught by the caller's size check instead of filling memory.
bool ReadAll(int fd, std::uintmax_t maxBytes, std::string& text, int& failure) {
  char buffer[64 * 1024];
  while (text.size() <= maxBytes) {
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      failure = errno;
      return false;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return true;
}

// Checks what the descriptor is before reading a byte: fstat on the open descriptor, not a
// stat of the path, so the file cannot be swapped for something else in between.
std::optional<std::string> ReadOpened(int fd, const std::filesystem::path& file,
                                      std::uintmax_t maxBytes, std::string& error) {
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    error = Failed(file, "cannot be examined", errno);
    return std::nullopt;
  }
  if (!S_ISREG(info.st_mode)) {
    error = Refusal(file,
                    S_ISDIR(info.st_mode) ? "is a directory, not a file" : "is not a regular file");
    return std::nullopt;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
    error = TooLarge(file, maxBytes);
    return std::nullopt;
  }
  std::string text;
  text.reserve(static_cast<std::size_t>(info.st_size));
  int failure = 0;
  if (!ReadAll(fd, maxBytes, text, failure)) {
    error = Failed(file, "cannot be read", failure);
    return std::nullopt;
  }
  if (text.size() > maxBytes) {
    error = TooLarge(file, maxBytes);
    return std::nullopt;
  }
  return text;
}

}  // namespace

std::optional<std::string> TextFile::Read(const std::filesystem::path& file, std::string& error,
                                          std::uintmax_t maxBytes) {
  // Non-blocking, so that opening a pipe nobody writes to returns at once (and is then refused
  // as no regular file); it changes nothing for a regular file.
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = Failed(file, "cannot be opened", errno);
    return std::nullopt;
  }
  std::optional<std::string> text = ReadOpened(fd, file, maxBytes, error);
  close(fd);
  return text;
}

}  // namespace engine
