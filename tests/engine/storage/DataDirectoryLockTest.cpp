/*
 * Checks that a data directory has one lock holder at a time, that a refused attempt explains
 * itself through the error string, and that the lock ends with the object returned by Acquire.
 */
#include "engine/storage/DataDirectoryLock.h"

#include <gtest/gtest.h>

#include "engine/util/TempDirectory.h"

namespace engine {
namespace {

TEST(DataDirectoryLock, OneHolderAtATime) {
  TempDirectory dir;
  // Neither level exists yet, so acquiring the lock must also create the missing directories.
  const std::filesystem::path data = dir.Path() / "new" / "data";
  std::string error;
  auto first = DataDirectoryLock::Acquire(data, error);
  ASSERT_TRUE(first) << error;
  EXPECT_TRUE(std::filesystem::exists(data / DataDirectoryLock::FILE_NAME));
  // The second attempt comes from the same process, so the lock must also exclude holders within
  // one process.
  EXPECT_FALSE(DataDirectoryLock::Acquire(data, error));
  EXPECT_EQ(error, "the game is already running on the data directory " + data.string());
  first.reset();
  EXPECT_TRUE(DataDirectoryLock::Acquire(data, error)) << "released with its holder";
}

// The lock is the directory's own: removing the lock file by hand, or a directory in its way,
// lets no second holder in.
TEST(DataDirectoryLock, HoldsWithoutItsLockFile) {
  struct Case {
    const char* what;
    void (*change)(const std::filesystem::path& file);
  };
  const Case cases[] = {
      {"the lock file removed",
       [](const std::filesystem::path& file) { std::filesystem::remove(file); }},
      {"a directory in place of the lock file",
       [](const std::filesystem::path& file) {
         // The file has to go first, as a directory cannot be created over an existing regular
         // file.
         std::filesystem::remove(file);
         std::filesystem::create_directory(file);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDirectory dir;
    std::string error;
    auto first = DataDirectoryLock::Acquire(dir.Path(), error);
    ASSERT_TRUE(first) << error;
    // The change is made while the first lock is still held.
    c.change(dir.Path() / DataDirectoryLock::FILE_NAME);
    EXPECT_FALSE(DataDirectoryLock::Acquire(dir.Path(), error));
    EXPECT_EQ(error, "the game is already running on the data directory " + dir.Path().string());
  }
}

}  // namespace
}  // namespace engine
