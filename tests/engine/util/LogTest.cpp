/*
 * Checks how the log joins its parts, obeys its on/off switch, writes to a file and behaves when
 * several threads use it. Most checks read the lines back through a LogCapture, while those on
 * file output read the file itself from a temporary directory. SetFile takes the place of the
 * capture's sink, so from that call on the lines go to the file and no longer to the capture.
 */
#include "engine/util/Log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/util/LogCapture.h"
#include "engine/util/TempDirectory.h"

namespace {

using engine::Log;

// Counts how often it is formatted, to show that a silenced log does no formatting work.
struct Counted {
  int* formatted;
};
std::ostream& operator<<(std::ostream& out, const Counted& counted) {
  // The counter is reached through a pointer because the log may take its parts as const.
  ++*counted.formatted;
  return out << "counted";
}

std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LogTest, PartsAreJoinedIntoOneLineWithItsLevel) {
  LogCapture log;
  Log::Info("loaded ", 3, " levels in ", 1.5, "s");
  Log::Warning("w");
  Log::Error("e");
  ASSERT_EQ(log.Lines().size(), 3u);
  EXPECT_EQ(log.Lines()[0].message, "loaded 3 levels in 1.5s");
  EXPECT_EQ(log.Lines()[0].level, Log::Level::Info);
  EXPECT_EQ(log.Lines()[1].level, Log::Level::Warning);
  EXPECT_EQ(log.Lines()[2].level, Log::Level::Error);
}

TEST(LogTest, TheSwitchSilencesEveryLevelAndEveryDestination) {
  LogCapture log;
  int formatted = 0;
  Log::SetEnabled(false);
  Log::Info(Counted{&formatted});
  Log::Warning(Counted{&formatted});
  Log::Error(Counted{&formatted});
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(formatted, 0);

  TempDirectory directory;
  const auto file = directory.Path() / "log.txt";
  ASSERT_TRUE(Log::SetFile(file));
  Log::Error("silenced");
  // SetFile succeeded, so the file can be read, but nothing may have been put in it while the
  // switch was off.
  EXPECT_EQ(ReadFile(file), "");

  Log::SetEnabled(true);
  Log::Error("heard");
  EXPECT_EQ(ReadFile(file), "error: heard\n");
}

TEST(LogTest, FileOutputAppendsAndAnUnopenableFileKeepsTheCurrentOutput) {
  TempDirectory directory;
  const auto file = directory.Path() / "log.txt";
  { std::ofstream(file) << "earlier run\n"; }
  // Declared after the directory and so destroyed first, which sends the log back to stderr before
  // the file's directory is removed.
  LogCapture log;
  ASSERT_TRUE(Log::SetFile(file));
  Log::Info("one");
  Log::Warning("two");
  EXPECT_EQ(ReadFile(file), "earlier run\ninfo: one\nwarning: two\n");

  EXPECT_FALSE(Log::SetFile(directory.Path() / "missing" / "log.txt"));
  Log::Info("three");
  // The failed SetFile reports itself as a warning through the output still in use, so that line
  // stands in the file ahead of "three".
  EXPECT_EQ(ReadFile(file),
            "earlier run\ninfo: one\nwarning: two\n"
            "warning: log: cannot open " +
                (directory.Path() / "missing" / "log.txt").string() +
                " for appending; keeping the current output\ninfo: three\n");
  EXPECT_TRUE(log.Lines().empty());
}

TEST(LogTest, LinesFromSeveralThreadsArriveWhole) {
  LogCapture log;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    // Copies t, since the loop goes on changing it while the thread runs.
    threads.emplace_back([t] {
      for (int i = 0; i < 200; ++i) Log::Info("thread ", t, " line ", i);
    });
  }
  for (auto& thread : threads) thread.join();
  // 4 threads times 200 lines. The capture's sink takes no lock of its own, so a full count
  // depends on the log calling it for one line at a time.
  ASSERT_EQ(log.Lines().size(), 800u);
  for (const auto& line : log.Lines())
    EXPECT_TRUE(line.message.starts_with("thread ")) << line.message;
}

}  // namespace
