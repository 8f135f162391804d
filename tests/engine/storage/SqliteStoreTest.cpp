#include "engine/storage/SqliteStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/util/LogCapture.h"
#include "engine/util/TempDirectory.h"

namespace {

namespace fs = std::filesystem;
using engine::Log;
using engine::SqliteStore;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Garbage(unsigned seed, std::size_t size) {
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    seed = seed * 1103515245u + 12345u;
    byte = static_cast<char>(seed >> 16);
  }
  return bytes;
}

void ExecuteRaw(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// The copies a damaged store was moved to (without their journal companions).
std::vector<fs::path> DamagedCopies(const fs::path& directory) {
  const std::string prefix = std::string(SqliteStore::FILE_NAME) + ".damaged-";
  std::vector<fs::path> copies;
  for (const auto& entry : fs::directory_iterator(directory)) {
    const std::string name = entry.path().filename().string();
    const bool companion = name.ends_with("-wal") || name.ends_with("-shm");
    if (name.starts_with(prefix) && !companion) copies.push_back(entry.path());
  }
  return copies;
}

class SqliteStoreTest : public testing::Test {
 protected:
  [[nodiscard]] fs::path File() const { return _directory.Path() / SqliteStore::FILE_NAME; }
  [[nodiscard]] std::unique_ptr<SqliteStore> Open() const {
    return SqliteStore::OpenInDirectory(_directory.Path());
  }

  TempDirectory _directory;
};

struct Damage {
  const char* name;
  std::function<void(const fs::path& file)> make;
};

const std::vector<Damage> DAMAGES = {
    {"garbage", [](const fs::path& file) { WriteFile(file, Garbage(1, 3000)); }},
    {"header only",
     [](const fs::path& file) {
       WriteFile(file, std::string("SQLite format 3\0", 16) + Garbage(2, 84));
     }},
    {"another program's database",
     [](const fs::path& file) {
       ExecuteRaw(file,
                  "CREATE TABLE scores(name TEXT, points INTEGER);"
                  "INSERT INTO scores VALUES('someone', 3);");
     }},
    {"our id with other columns",
     [](const fs::path& file) {
       ExecuteRaw(file,
                  "PRAGMA application_id = 1263948628;"
                  "CREATE TABLE kv(key TEXT PRIMARY KEY, val);");
     }},
    {"damaged pages",
     [](const fs::path& file) {
       {
         SqliteStore store(file);
         for (int i = 0; i < 300; ++i) ASSERT_TRUE(store.SetInt("key_" + std::to_string(i), i));
       }
       std::string bytes = ReadFile(file);
       ASSERT_GT(bytes.size(), 8192u);
       bytes.replace(4096, 4096, Garbage(3, 4096));
       WriteFile(file, bytes);
     }},
};

TEST_F(SqliteStoreTest, ADamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
  for (const Damage& damage : DAMAGES) {
    SCOPED_TRACE(damage.name);
    TempDirectory directory;
    const fs::path file = directory.Path() / SqliteStore::FILE_NAME;
    damage.make(file);
    const std::string damagedBytes = ReadFile(file);
    LogCapture log;
    {
      SqliteStore store(file);
      ASSERT_TRUE(store.IsOpen());
      EXPECT_FALSE(store.HasKey("key_1"));
      EXPECT_TRUE(store.SetInt("fresh", 1));
    }
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count(Log::Level::Warning), 1u);
    const auto copies = DamagedCopies(directory.Path());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_TRUE(ReadFile(copies[0]) == damagedBytes) << "the copy differs from the damaged file";

    log.Clear();
    SqliteStore reopened(file);
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(DamagedCopies(directory.Path()).size(), 1u);
  }
}

TEST_F(SqliteStoreTest, ASecondDamagedFileDoesNotReplaceTheFirstCopy) {
  LogCapture log;
  WriteFile(File(), Garbage(4, 500));
  EXPECT_TRUE(Open()->IsOpen());
  WriteFile(File(), Garbage(5, 700));
  EXPECT_TRUE(Open()->IsOpen());
  const auto copies = DamagedCopies(_directory.Path());
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_TRUE(ReadFile(copies[0]) != ReadFile(copies[1]));
}

struct Disturbance {
  const char* name;
  std::function<void(const fs::path& file)> apply;
};

// SQLite keeps writing to a file unlinked or renamed over while it is open, and would report
// success for values that vanish at exit.
const std::vector<Disturbance> DISTURBANCES = {
    {"removed", [](const fs::path& file) { fs::remove(file); }},
    {"replaced",
     [](const fs::path& file) {
       const fs::path other = file.string() + ".other";
       WriteFile(other, "someone else's file");
       fs::rename(other, file);
     }},
};

TEST_F(SqliteStoreTest, WritesFailOnceTheFileIsGoneButOldValuesStayReadable) {
  for (const Disturbance& disturbance : DISTURBANCES) {
    SCOPED_TRACE(disturbance.name);
    TempDirectory directory;
    const fs::path file = directory.Path() / SqliteStore::FILE_NAME;
    SqliteStore store(file);
    ASSERT_TRUE(store.SetInt("k", 1));
    disturbance.apply(file);
    LogCapture log;
    EXPECT_FALSE(store.SetInt("k", 2));
    EXPECT_FALSE(store.DeleteAll());
    EXPECT_FALSE(store.Transaction([&store] { store.SetInt("k", 3); }));
    EXPECT_EQ(log.Count(Log::Level::Error), 3u);
    EXPECT_EQ(store.GetInt("k"), 1);
  }
}

// What a fresh connection finds committed in the file under `key`, or -1.
std::int64_t Committed(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &select, nullptr);
  sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  const std::int64_t value =
      sqlite3_step(select) == SQLITE_ROW ? sqlite3_column_int64(select, 0) : -1;
  sqlite3_finalize(select);
  sqlite3_close(db);
  return value;
}

// Waits (boundedly) for the store's worker to commit what waited; the wait is no assertion of
// time, only a guard against a test that would otherwise never end.
bool CommittedSoon(const fs::path& file, const std::string& key, std::int64_t value) {
  for (int attempt = 0; attempt < 2000; ++attempt) {
    if (Committed(file, key) == value) return true;
    usleep(5000);
  }
  return false;
}

// Runs `body` in a forked child and returns its exit code (or 128 + the signal that ended it).
int RunInChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// A file-size limit makes the kernel refuse the store's writes with EFBIG, which even root
// cannot ignore: the nearest thing to a full disk without mounting one. It applies to the whole
// process, so it runs in a child; the exit code is a bit set of the checks that failed.
class RefusingDisk {
 public:
  RefusingDisk() {
    signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &_original);
    rlimit tiny = _original;
    tiny.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &tiny);
  }
  ~RefusingDisk() { TakesWritesAgain(); }
  RefusingDisk(const RefusingDisk&) = delete;
  RefusingDisk& operator=(const RefusingDisk&) = delete;
  void TakesWritesAgain() { setrlimit(RLIMIT_FSIZE, &_original); }

 private:
  rlimit _original{};
};

bool Logged(const LogCapture& log, const std::string& text) {
  return std::any_of(log.Lines().begin(), log.Lines().end(), [&text](const auto& line) {
    return line.message.find(text) != std::string::npos;
  });
}

// A win on a full disk is not lost: the refused writes read back, wait, keep a transaction
// whole, and are committed once the disk takes writes again.
TEST_F(SqliteStoreTest, WritesTheDiskRefusesWaitReadableAndAreCommittedWhenItTakesThemAgain) {
  const fs::path directory = _directory.Path();
  const fs::path file = File();
  const int failedChecks = RunInChild([&directory, &file] {
    int failed = 0;
    auto store = SqliteStore::OpenInDirectory(directory);
    if (!store->SetInt("k", 1)) failed |= 1;
    LogCapture log;
    RefusingDisk disk;
    if (!store->SetInt("k", 2)) failed |= 2;
    if (!store->Transaction([&store] {
          store->SetInt("k", 3);
          store->SetString("j", std::string(10000, 'j'));
        })) {
      failed |= 4;
    }
    if (store->GetInt("k") != 3 || store->GetString("j").size() != 10000) failed |= 8;
    if (Committed(file, "k") != 1) failed |= 16;
    disk.TakesWritesAgain();
    if (!CommittedSoon(file, "k", 3)) failed |= 32;
    if (!store->SetInt("k", 4) || Committed(file, "k") != 4) failed |= 64;
    store.reset();  // the log is read once the queue's worker has stopped writing to it
    if (!Logged(log, "refused a write")) failed |= 128;
    return failed;
  });
  EXPECT_EQ(failedChecks, 0);
  auto store = Open();
  EXPECT_EQ(store->GetInt("k"), 4);
  EXPECT_EQ(store->GetString("j").size(), 10000u);
}

// Closing while the disk still refuses them names the keys that were not committed.
TEST_F(SqliteStoreTest, ClosingWithWritesTheDiskRefusesNamesTheirKeys) {
  const fs::path directory = _directory.Path();
  const int failedChecks = RunInChild([&directory] {
    auto store = SqliteStore::OpenInDirectory(directory);
    if (!store->SetInt("level", 1)) return 1;
    LogCapture log;
    RefusingDisk disk;
    store->SetInt("level", 2);
    store->SetBool("skin_3", true);
    store.reset();
    return Logged(log, "closing with 2 writes not committed to " +
                           (directory / SqliteStore::FILE_NAME).string() + ": level, skin_3")
               ? 0
               : 2;
  });
  EXPECT_EQ(failedChecks, 0);
  EXPECT_EQ(Open()->GetInt("level"), 1);
}

// Root may write anywhere, so when the tests run as root the child gives up root (for the
// "nobody" account) before it opens the store.
TEST_F(SqliteStoreTest, AReadOnlyDirectoryShowsTheSavedValuesAndRefusesWrites) {
  const fs::path directory = _directory.Path() / "locked";
  {
    auto store = SqliteStore::OpenInDirectory(directory);
    ASSERT_TRUE(store->SetInt("k", 1));
    ASSERT_TRUE(store->SetString("s", "saved"));
  }
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const fs::perms search = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  fs::permissions(_directory.Path(), readOnly | search | fs::perms::owner_write);
  fs::permissions(directory / SqliteStore::FILE_NAME, readOnly);
  fs::permissions(directory, readOnly | search);
  const int failedChecks = RunInChild([&directory] {
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 64;
    int failed = 0;
    LogCapture log;
    auto store = SqliteStore::OpenInDirectory(directory);
    if (store->GetInt("k") != 1 || store->GetString("s") != "saved") failed |= 1;
    if (store->SetInt("k", 2) || store->DeleteAll()) failed |= 2;
    if (store->GetInt("k") != 1 || !store->HasKey("s")) failed |= 4;
    if (log.Count(Log::Level::Error) < 3) failed |= 8;
    return failed;
  });
  fs::permissions(directory, fs::perms::owner_all);
  EXPECT_EQ(failedChecks, 0);
}

TEST_F(SqliteStoreTest, AStoreThatCannotBeOpenedRefusesWritesAndReadsDefaults) {
  const fs::path blocker = _directory.Path() / "a file";
  WriteFile(blocker, "not a directory");
  LogCapture log;
  const auto store = SqliteStore::OpenInDirectory(blocker / "data");
  EXPECT_FALSE(store->IsOpen());
  EXPECT_EQ(log.Count(Log::Level::Error), 1u);
  EXPECT_FALSE(store->SetInt("k", 1));
  EXPECT_FALSE(store->DeleteAll());
  bool ran = false;
  EXPECT_FALSE(store->Transaction([&ran] { ran = true; }));
  EXPECT_FALSE(ran);
  EXPECT_EQ(store->GetInt("k", 9), 9);
  EXPECT_FALSE(store->HasKey("k"));
}

TEST_F(SqliteStoreTest, ALoopOfSymbolicLinksIsNamedAsSuch) {
  fs::create_symlink(SqliteStore::FILE_NAME, File());
  LogCapture log;
  const auto store = Open();
  EXPECT_FALSE(store->IsOpen());
  ASSERT_EQ(log.Count(Log::Level::Error), 1u);
  EXPECT_EQ(log.Lines()[0].message,
            "storage: cannot open " + File().string() +
                ": Too many levels of symbolic links; nothing will be saved");
}

TEST_F(SqliteStoreTest, OpeningCreatesMissingDirectories) {
  const fs::path nested = _directory.Path() / "a" / "b";
  ASSERT_TRUE(SqliteStore::OpenInDirectory(nested)->SetInt("k", 1));
  EXPECT_EQ(SqliteStore::OpenInDirectory(nested)->GetInt("k"), 1);
  EXPECT_TRUE(fs::is_regular_file(nested / SqliteStore::FILE_NAME));
}

// Sets an environment variable (or removes it, for nullopt) and puts the old value back.
class EnvironmentVariable {
 public:
  EnvironmentVariable(const char* name, std::optional<std::string> value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    Apply(value);
  }
  ~EnvironmentVariable() { Apply(_old); }
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
  void Apply(const std::optional<std::string>& value) {
    if (value)
      setenv(_name, value->c_str(), 1);
    else
      unsetenv(_name);
  }
  const char* _name;
  std::optional<std::string> _old;
};

TEST(SqliteStoreDataDirTest, FollowsXdgDataHomeElseHome) {
  struct Case {
    std::optional<std::string> dataHome;
    fs::path expected;
  };
  const std::vector<Case> cases = {
      {"/data/xdg", "/data/xdg/kavelo"},
      {std::nullopt, "/home/player/.local/share/kavelo"},
      {"", "/home/player/.local/share/kavelo"},
      {"relative/dir", "/home/player/.local/share/kavelo"},
  };
  EnvironmentVariable home("HOME", "/home/player");
  for (const Case& c : cases) {
    EnvironmentVariable dataHome("XDG_DATA_HOME", c.dataHome);
    EXPECT_EQ(SqliteStore::DefaultDataDir(), c.expected) << c.dataHome.value_or("(unset)");
  }
}

// Another process holding the store's write lock, as a sqlite3 shell in a transaction does;
// or, with EXCLUSIVE_SQL, the whole file, readers shut out too.
class LockHolder {
 public:
  static constexpr const char* EXCLUSIVE_SQL =
      "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM kv;";

  explicit LockHolder(const fs::path& file, const char* sql = "BEGIN IMMEDIATE") {
    sqlite3_open(file.c_str(), &_db);
    _held = sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~LockHolder() { Release(); }
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  [[nodiscard]] bool Held() const { return _held; }
  void Release() {
    sqlite3_close(_db);
    _db = nullptr;
    _held = false;
  }

 private:
  sqlite3* _db = nullptr;
  bool _held = false;
};

// A lock held by another process must not cost the frame a second per write, nor lose the win:
// the setter returns at once with the value readable, later writes keep their order behind it,
// a transaction stays one, and all of it is committed as soon as the lock is let go.
TEST_F(SqliteStoreTest, WritesMadeWhileAnotherProcessHoldsTheLockWaitReadableAndAreCommitted) {
  auto store = Open();
  ASSERT_TRUE(store->SetInt("level", 4));
  LockHolder other(File());
  ASSERT_TRUE(other.Held());
  LogCapture log;
  EXPECT_TRUE(store->SetInt("level", 5));
  EXPECT_TRUE(store->Transaction([&store] {
    store->SetInt("coins", 30);
    store->SetBool("won", true);
  }));
  EXPECT_TRUE(store->SetInt("level", 6));
  EXPECT_EQ(store->GetInt("level"), 6);
  EXPECT_EQ(store->GetInt("coins"), 30);
  EXPECT_TRUE(store->HasKey("won"));
  EXPECT_EQ(Committed(File(), "level"), 4) << "nothing is committed while the lock is held";
  EXPECT_EQ(log.Count(Log::Level::Warning), 1u) << "one line says the writes wait";

  other.Release();
  EXPECT_TRUE(CommittedSoon(File(), "level", 6));
  EXPECT_EQ(Committed(File(), "coins"), 30);
  EXPECT_EQ(Committed(File(), "won"), 1);
  EXPECT_TRUE(store->SetInt("level", 7));
  EXPECT_EQ(Committed(File(), "level"), 7) << "with nothing waiting, a write commits at once";
}

// A delete-all that waits hides what the file holds and goes before the writes made after it;
// writes still waiting when the store closes get a last attempt.
TEST_F(SqliteStoreTest, ADeleteAllThatWaitsHidesTheOldValuesAndClosingCommitsWhatWaits) {
  {
    auto store = Open();
    ASSERT_TRUE(store->SetInt("old", 1));
    LockHolder other(File());
    ASSERT_TRUE(other.Held());
    LogCapture log;
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_FALSE(store->HasKey("old"));
    EXPECT_EQ(store->GetInt("old", -5), -5);
    EXPECT_TRUE(store->SetInt("new", 2));
    other.Release();
  }
  EXPECT_EQ(Committed(File(), "old"), -1);
  EXPECT_EQ(Committed(File(), "new"), 2);
}

// A store another process holds when the game starts is not opened read-only: its values show,
// and the run's writes, a transaction among them, are committed once the lock is let go.
TEST_F(SqliteStoreTest, AStoreHeldByAnotherProcessAtStartKeepsTheRunsWrites) {
  Open()->SetInt("level", 30);
  LockHolder other(File(), LockHolder::EXCLUSIVE_SQL);
  ASSERT_TRUE(other.Held());
  LogCapture log;
  auto store = Open();
  EXPECT_TRUE(store->IsOpen());
  EXPECT_EQ(store->GetInt("level"), 30);
  EXPECT_TRUE(store->SetInt("level", 31));
  EXPECT_TRUE(store->Transaction([&store] {
    store->DeleteAll();
    store->SetInt("level", 32);
    store->SetBool("won", true);
  }));
  EXPECT_EQ(store->GetInt("level"), 32);
  EXPECT_TRUE(store->GetBool("won"));
  other.Release();
  EXPECT_TRUE(CommittedSoon(File(), "level", 32));
  EXPECT_EQ(Committed(File(), "won"), 1);
  EXPECT_TRUE(store->SetInt("level", 33));
  EXPECT_EQ(store->GetInt("level"), 33);
  EXPECT_TRUE(CommittedSoon(File(), "level", 33));
  store.reset();  // the log is read once the queue's worker has stopped writing to it
  EXPECT_FALSE(Logged(log, "nothing will be saved"));
}

// A run killed after its last commits leaves them in the WAL, which a read of the main file alone
// misses: a store held by another process at the next start still shows them.
TEST_F(SqliteStoreTest, AStoreHeldAtStartShowsWhatAKilledRunLeftInItsWal) {
  Open()->SetInt("level", 30);
  const pid_t child = fork();
  if (child == 0) {
    SqliteStore killed(File());
    _exit(killed.SetInt("level", 31) && killed.SetBool("won", true) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  LockHolder other(File(), LockHolder::EXCLUSIVE_SQL);
  ASSERT_TRUE(other.Held());
  auto store = Open();
  EXPECT_EQ(store->GetInt("level"), 31);
  EXPECT_TRUE(store->GetBool("won"));
  other.Release();
}

}  // namespace
