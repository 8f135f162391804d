#include "engine/storage/DataDirectoryLock.h"

#include <gtest/gtest.h>

#include "engine/util/LogCapture.h"
#include "engine/util/TempDirectory.h"

namespace engine {
namespace {

TEST(DataDirectoryLock, OneHolderAtATime) {
  TempDirectory dir;
  const std::filesystem::path data = dir.Path() / "new" / "data";
  std::string error;
  auto first = DataDirectoryLock::Acquire(data, error);
  ASSERT_TRUE(first) << error;
  EXPECT_TRUE(std::filesystem::exists(data / DataDirectoryLock::FILE_NAME));
  EXPECT_FALSE(DataDirectoryLock::Acquire(data, error));
  EXPECT_EQ(error, "the game is already running on the data directory " + data.string());
  first.reset();
  EXPECT_TRUE(DataDirectoryLock::Acquire(data, error)) << "released with its holder";
}

// Where no lock file can be made (here a directory is in its way; a read-only directory is the
// same) the game still starts: it says so once and holds nothing.
TEST(DataDirectoryLock, NoLockFileStartsWithoutALock) {
  TempDirectory dir;
  std::filesystem::create_directory(dir.Path() / DataDirectoryLock::FILE_NAME);
  LogCapture log;
  std::string error;
  auto first = DataDirectoryLock::Acquire(dir.Path(), error);
  EXPECT_TRUE(first);
  EXPECT_TRUE(DataDirectoryLock::Acquire(dir.Path(), error));
  EXPECT_EQ(log.Count(Log::Level::Info), 2u);
}

}  // namespace
}  // namespace engine
