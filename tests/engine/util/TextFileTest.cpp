/*
 * Checks that a text file is read whole, byte for byte, if it is a regular file within the size
 * cap, and is otherwise refused with its path and a reason. The files, the directory and the pipe
 * it needs are made in a temporary directory for each test.
 */
#include "engine/util/TextFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "engine/util/TempDirectory.h"

namespace {

using engine::TextFile;

void Write(const std::filesystem::path& file, const std::string& text) {
  // The stream is a temporary, closed at the end of the statement, so the text is in the file
  // before a test reads it.
  std::ofstream(file, std::ios::binary) << text;
}

TEST(TextFileTest, ReadsARegularFileWholeUpToAndIncludingTheCap) {
  TempDirectory dir;
  // The length is given because the text holds a zero byte, where a plain C string would end.
  const std::string bytes("{\"a\":\0\xff}\n", 9);
  Write(dir.Path() / "doc.json", bytes);
  Write(dir.Path() / "empty.json", "");
  std::string error;
  EXPECT_EQ(TextFile::Read(dir.Path() / "doc.json", error), bytes) << error;
  EXPECT_EQ(TextFile::Read(dir.Path() / "doc.json", error, bytes.size()), bytes) << error;
  EXPECT_EQ(TextFile::Read(dir.Path() / "empty.json", error), "") << error;
}

// Each thing that may lie where a file is expected, with the refusal naming it.
TEST(TextFileTest, RefusesWhatIsNoReadableRegularFileWithTheFileAndTheReason) {
  TempDirectory dir;
  const std::filesystem::path root = dir.Path();
  // Five bytes, read below with a cap of 4.
  Write(root / "big.json", "12345");
  std::filesystem::create_directory(root / "notifications.json");
  // An ordinary blocking open of a pipe for reading waits for a writer, and none ever comes, so a
  // Read that waited would hang the test.
  ASSERT_EQ(mkfifo((root / "pipe.json").c_str(), 0600), 0);
  struct Case {
    const char* what;
    std::filesystem::path file;
    std::uintmax_t maxBytes;
    std::string reason;
  } cases[] = {
      {"a missing file", root / "absent.json", TextFile::DEFAULT_MAX_BYTES,
       "cannot be opened (No such file or directory)"},
      {"a directory", root / "notifications.json", TextFile::DEFAULT_MAX_BYTES,
       "is a directory, not a file"},
      {"a pipe nobody writes to", root / "pipe.json", TextFile::DEFAULT_MAX_BYTES,
       "is not a regular file"},
      {"a file one byte over the cap", root / "big.json", 4, "is larger than 4 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(TextFile::Read(c.file, error, c.maxBytes));
    EXPECT_EQ(error, c.file.string() + ": " + c.reason);
  }
}

}  // namespace
