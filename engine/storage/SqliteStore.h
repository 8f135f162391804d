#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/storage/KeyValueStore.h"
#include "engine/storage/StoreWriteQueue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The persistent key-value store: one SQLite file, in WAL mode with synchronous=FULL, so each
// committed write survives the process being killed (and the machine losing power) right after
// the setter returns. A single write costs about a third of a millisecond: write on user actions
// and transitions, never per frame, and group related keys in one Transaction.
//
// Opening never fails outright. A file that is not a store (garbage, another database, damaged
// pages) is renamed to "<file>.damaged-<UTC time>" — kept, never deleted — and the store starts
// empty, with one log line. A file that can be read but not written (a read-only directory) is
// opened for reading: its values show, and every write returns false. When the file cannot be
// opened at all (e.g. its directory cannot be created) the store is unavailable: reads give the
// defaults and every write returns false.
//
// A write fails, leaving the previous value readable, when the file has been removed or
// replaced since it was opened (SQLite would otherwise keep writing to the orphaned file and
// report success).
//
// A write never waits for another process that holds the file's lock, and is not lost when the
// disk refuses it (full, or over a file-size limit): it goes to a StoreWriteQueue, reads back at
// once, and is committed from a worker thread as soon as the lock is let go or the disk takes it
// again; the setter returns true. Writes made while some wait join them, in order. Opening never
// waits either: a file that another process holds at start-up, or that the disk will not let
// be opened for writing, is read once, into memory, and the whole run's writes are kept there
// and committed through the queue.
class SqliteStore final : public KeyValueStore {
 public:
  static constexpr const char* FILE_NAME = "store.sqlite3";
  // The statements that write, shared with the queue that commits what waited for the lock.
  static constexpr const char* UPSERT_SQL =
      "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
      "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value";
  static constexpr const char* CLEAR_SQL = "DELETE FROM kv";
  // Binds `key` and `value` to an UPSERT_SQL statement; both must outlive its step.
  static void BindWrite(sqlite3_stmt* upsert, const std::string& key, const Value& value);

  // $XDG_DATA_HOME/kavelo, or ~/.local/share/kavelo when XDG_DATA_HOME is unset, empty or
  // relative (as the XDG base directory rules ask).
  [[nodiscard]] static std::filesystem::path DefaultDataDir();
  // The store in `directory`/FILE_NAME.
  [[nodiscard]] static std::unique_ptr<SqliteStore> OpenInDirectory(
      const std::filesystem::path& directory);

  // Opens or creates the store in `file`, creating the directories leading to it.
  explicit SqliteStore(std::filesystem::path file);
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  [[nodiscard]] bool IsOpen() const { return _db != nullptr || _heldAtOpen; }
  [[nodiscard]] const std::filesystem::path& File() const { return _file; }

  [[nodiscard]] bool HasKey(const std::string& key) const override;

 private:
  enum class OpenResult { Opened, Damaged, Deferred, Failed };
  struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
  };

  bool Write(const std::string& key, const Value& value) override;
  // What the run's own writes say of `key` (staged, waiting, or read while locked): a value or
  // its absence; nothing when the file has the say.
  [[nodiscard]] std::optional<std::optional<Value>> Overlay(const std::string& key) const;
  // Commits `group` now, or queues it when the lock or the disk refuses it for now.
  bool Commit(StoreWriteQueue::Group group, const std::string& what);
  // The SQLite result of committing `group` without waiting: SQLITE_DONE when it is committed.
  int CommitNow(const StoreWriteQueue::Group& group);
  [[nodiscard]] std::optional<Value> Read(const std::string& key) const override;
  bool Clear() override;
  bool BeginBatch() override;
  bool CommitBatch() override;
  void RollbackBatch() override;

  [[nodiscard]] static std::optional<Value> DecodeRow(sqlite3_stmt* row);

  void Open();
  void ReplaceDamagedFile(const std::string& damage);
  OpenResult TryOpen(std::string& reason);
  bool OpenForReading();
  bool ReadWhileRefused();
  bool ReadThroughCopy(std::map<std::string, Value>& values);
  // Opens `name` with `flags`, reads every value of a store there, and closes it.
  bool ReadValues(const std::string& name, int flags, std::map<std::string, Value>& values);
  bool ReadAll(std::map<std::string, Value>& values) const;
  OpenResult Failure(int code, const std::string& what, std::string& reason) const;
  OpenResult CheckContents(bool& empty, std::string& reason) const;
  bool CreateSchema(std::string& reason) const;
  [[nodiscard]] bool HasExpectedSchema() const;
  bool PrepareStatements(std::string& reason);
  void Close();
  [[nodiscard]] std::optional<std::filesystem::path> MoveAside(std::string& error) const;
  [[nodiscard]] std::filesystem::path UnusedDamagedName() const;
  [[nodiscard]] std::optional<FileIdentity> CurrentFileIdentity() const;

  [[nodiscard]] bool CanWrite(const std::string& what) const;
  // Steps `statement` without waiting for another process's lock; the SQLite result code.
  int StepWithoutWaiting(sqlite3_stmt* statement) const;
  bool Report(int code, const std::string& what) const;
  [[nodiscard]] bool Waiting() const;
  StoreWriteQueue& Queue();
  // Runs `sql` and gives the first column of its first row; returns the SQLite result code.
  int QueryText(const char* sql, std::string& text) const;

  std::filesystem::path _file;
  FileIdentity _identity;
  sqlite3* _db = nullptr;
  sqlite3_stmt* _select = nullptr;
  sqlite3_stmt* _exists = nullptr;
  sqlite3_stmt* _upsert = nullptr;
  sqlite3_stmt* _clear = nullptr;
  sqlite3_stmt* _begin = nullptr;
  sqlite3_stmt* _commit = nullptr;
  sqlite3_stmt* _rollback = nullptr;
  // Writes that wait for another process's lock; made the first time one has to.
  std::unique_ptr<StoreWriteQueue> _queue;
  // The writes of the transaction under way, committed (or queued) together.
  std::optional<StoreWriteQueue::Group> _staged;
  // Every value, when another process held the file at start-up: what it held then, and each
  // write of this run since.
  std::optional<std::map<std::string, Value>> _heldAtOpen;
};

}  // namespace engine
