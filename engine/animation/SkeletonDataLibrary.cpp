/*
 * Loads skeleton data by name and remembers each outcome, good or bad, so a name is read from disk
 * once until the directory changes. Get fills the cache through LoadEntry, and ErrorFor only looks
 * at what is already there.
 */
#include "engine/animation/SkeletonDataLibrary.h"

#include "engine/util/Log.h"

namespace engine {

namespace {

// A plain file stem: no separators, no parent steps, nothing hidden.
bool IsPlainName(const std::string& name) {
  // The empty test must come first, since name[0] is read last. Refusing a leading dot also
  // refuses "..".
  return !name.empty() && name.find_first_of("/\\") == std::string::npos && name[0] != '.';
}

}  // namespace

SkeletonDataLibrary::SkeletonDataLibrary(std::filesystem::path directory)
    : _directory(std::move(directory)) {}

SkeletonDataLibrary& SkeletonDataLibrary::Shared() {
  static SkeletonDataLibrary library;
  return library;
}

std::shared_ptr<const SkeletonData> SkeletonDataLibrary::Get(const std::string& name) {
  auto cached = _cache.find(name);
  if (cached == _cache.end()) {
    // Failures are stored too, so asking again neither reads the file nor logs a second time.
    cached = _cache.emplace(name, LoadEntry(name)).first;
    if (!cached->second.error.empty()) Log::Warning("skeletons: ", cached->second.error);
  }
  return cached->second.data;
}

std::string SkeletonDataLibrary::ErrorFor(const std::string& name) const {
  auto cached = _cache.find(name);
  return cached == _cache.end() ? std::string() : cached->second.error;
}

void SkeletonDataLibrary::SetDirectory(std::filesystem::path directory) {
  _directory = std::move(directory);
  // Figures already built keep their old data through their own shared_ptr.
  _cache.clear();
}

SkeletonDataLibrary::Entry SkeletonDataLibrary::LoadEntry(const std::string& name) const {
  Entry entry;
  if (!IsPlainName(name)) {
    entry.error = "\"" + name + "\": not a skeleton name";
    return entry;
  }
  entry.data = SkeletonData::Load(_directory / (name + ".json"), entry.error);
  return entry;
}

}  // namespace engine
