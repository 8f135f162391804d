// Kills a writing process at arbitrary points and checks that no committed write is ever lost
// and that the file always opens intact.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <thread>

#include "engine/storage/SqliteStore.h"
#include "engine/util/LogCapture.h"
#include "engine/util/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteStore;

// At most 40 * 60 ms = 2.4 s is spent waiting for writers.
constexpr int ROUNDS = 40;
constexpr int MAX_RUN_MILLISECONDS = 60;

// Writes counter and mirror together, ever higher, reporting each committed value on `report`.
[[noreturn]] void WriteForever(const fs::path& directory, int report) {
  engine::Log::SetEnabled(false);
  auto store = SqliteStore::OpenInDirectory(directory);
  // Continues from the value the last killed writer left, so the counter rises across rounds.
  for (std::int32_t value = store->GetInt("counter") + 1;; ++value) {
    const bool committed = store->Transaction([&store, value] {
      store->SetInt("counter", value);
      store->SetInt("mirror", value);
    });
    // Reported only after the commit, so a kill between the two leaves the file ahead of the
    // report, never behind it.
    if (committed && write(report, &value, sizeof value) != sizeof value) _exit(1);
  }
}

// Starts a writer, kills it after `runFor`, and returns the last value it reported committed.
std::int32_t KillWriterAfter(const fs::path& directory, std::chrono::microseconds runFor) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    WriteForever(directory, pipeEnds[1]);
  }
  // The parent's copy of the write end must be closed, or the read loop below would never see end
  // of file.
  close(pipeEnds[1]);
  std::this_thread::sleep_for(runFor);
  kill(child, SIGKILL);
  // Waits until the writer is really gone before its reports are drained and its file is examined.
  waitpid(child, nullptr, 0);
  std::int32_t last = 0;
  std::int32_t value = 0;
  while (read(pipeEnds[0], &value, sizeof value) == sizeof value) last = value;
  close(pipeEnds[0]);
  return last;
}

std::string IntegrityOf(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string result = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    if (sqlite3_step(check) == SQLITE_ROW) {
      // Copied into the string here because finalizing the statement frees the text.
      result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    } else {
      result = sqlite3_errmsg(db);
    }
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  return result;
}

TEST(SqliteStoreCrashTest, KilledWritersNeverLoseACommittedValue) {
  TempDirectory directory;
  const fs::path file = directory.Path() / SqliteStore::FILE_NAME;
  // A fixed seed repeats the same delays on each run, though where the kill lands still varies.
  std::mt19937 delays(20240601u);
  std::uniform_int_distribution<int> runMicroseconds(0, MAX_RUN_MILLISECONDS * 1000);
  std::int32_t stored = 0;
  for (int round = 0; round < ROUNDS; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const std::int32_t reported =
        KillWriterAfter(directory.Path(), std::chrono::microseconds(runMicroseconds(delays)));
    ASSERT_GE(reported, 0);
    // The writer may be killed before it creates the file, which leaves nothing to check this
    // round.
    if (!fs::exists(file)) continue;
    ASSERT_EQ(IntegrityOf(file), "ok");
    LogCapture log;
    const auto store = SqliteStore::OpenInDirectory(directory.Path());
    EXPECT_TRUE(log.Lines().empty());
    const std::int32_t counter = store->GetInt("counter");
    // Greater is allowed: if 57 was reported and the kill came just after 58 was committed, the
    // file holds 58.
    EXPECT_GE(counter, reported);
    EXPECT_GE(counter, stored);
    // Both keys are written in one transaction, so a difference would mean that half of it was
    // kept.
    EXPECT_EQ(store->GetInt("mirror"), counter);
    stored = counter;
  }
  // Fails if no round got as far as a commit, when the checks above would have passed without
  // testing anything.
  EXPECT_GT(stored, 0);
}

}  // namespace
