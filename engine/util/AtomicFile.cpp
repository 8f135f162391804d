/*
 * Writes text to a uniquely named neighbour and renames it over the target, so readers of the
 * target never meet a half-written file. Write creates the neighbour, Fill and WriteAll put the
 * text on disk, and the rename commits it; the reason for a failure travels up in errno, so each
 * step saves it before a later call can overwrite it. RemoveLeftovers finds stray neighbours
 * through IsNeighbourOf, which must match the names Write makes.
 */
#include "engine/util/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/storage/SaveFileSync.h"

namespace engine {

namespace {

constexpr std::string_view NEIGHBOUR_MARK = ".tmp-";
// mkostemp's six letters and digits.
constexpr std::size_t NEIGHBOUR_UNIQUE = 6;

// For base "save.json" this accepts "save.json.tmp-a1B2c3" (9 + 5 + 6 = 20 characters). The length
// is checked first, which keeps the later offsets within the name.
bool IsNeighbourOf(const std::string& name, const std::string& base) {
  if (name.size() != base.size() + NEIGHBOUR_MARK.size() + NEIGHBOUR_UNIQUE) return false;
  if (!name.starts_with(base) ||
      name.compare(base.size(), NEIGHBOUR_MARK.size(), NEIGHBOUR_MARK) != 0) {
    return false;
  }
  return std::all_of(name.end() - NEIGHBOUR_UNIQUE, name.end(),
                     [](unsigned char c) { return std::isalnum(c) != 0; });
}

// A write may take only part of the text, so the loop drops what was taken and goes on. A write of
// zero bytes counts as failure, or the loop could spin forever.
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
  std::string pattern = file.string() + std::string(NEIGHBOUR_MARK) + "XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    error = file.string() + ": cannot write a neighbour (" + std::strerror(errno) + ")";
    return false;
  }
  bool filled = Fill(fd, text);
  int failure = errno;
  // The neighbour sits in the target's own directory, which keeps the rename within one file
  // system.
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

std::size_t AtomicFile::RemoveLeftovers(const std::filesystem::path& file) {
  const std::string base = file.filename().string();
  std::error_code error;
  std::filesystem::directory_iterator entries(
      file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path(), error);
  // Names are collected before anything is removed, because changing a directory during iteration
  // leaves it unspecified what the iterator still sees.
  std::vector<std::filesystem::path> leftovers;
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const auto& entry = *entries;
    std::error_code kind;
    if (IsNeighbourOf(entry.path().filename().string(), base) && !entry.is_directory(kind) &&
        (entry.is_regular_file(kind) || entry.is_symlink(kind))) {
      leftovers.push_back(entry.path());
    }
  }
  std::size_t removed = 0;
  for (const auto& leftover : leftovers) removed += std::filesystem::remove(leftover, error);
  return removed;
}

}  // namespace engine
