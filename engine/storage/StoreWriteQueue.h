#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/storage/KeyValueStore.h"

struct sqlite3;

namespace engine {

// The writes a SqliteStore could not commit now: another process held the file's lock, or the
// disk refused them (full, or over the process's file-size limit). The main thread never waits:
// it hands the writes here, where they stay readable, and a worker thread with a connection of
// its own commits them, all together in one transaction (so a group written as one stays one),
// retrying with a pause that grows to LONGEST_PAUSE until they are taken. Later writes join the
// queue behind them, keeping their order. The queue holds one value per key, so it is never
// larger than the set of keys written.
class StoreWriteQueue {
 public:
  using Value = KeyValueStore::Value;

  // What the queue says about a key: `decided` when it holds a newer truth than the file (the
  // waiting value, or absence after a waiting delete-all); else the file has the say.
  struct Seen {
    bool decided = false;
    std::optional<Value> value;
  };

  // Writes that belong together: a delete-all (when `clear`) and then `values`.
  struct Group {
    bool clear = false;
    std::map<std::string, Value> values;
  };

  explicit StoreWriteQueue(std::filesystem::path file);
  // Makes one last, longer attempt, then logs which keys could not be committed.
  ~StoreWriteQueue();
  StoreWriteQueue(const StoreWriteQueue&) = delete;
  StoreWriteQueue& operator=(const StoreWriteQueue&) = delete;

  [[nodiscard]] bool Empty() const;
  // Queues `group` as one. `cause` ("is locked by another process") is logged when the queue
  // was empty, so a stretch of waiting writes costs one line.
  void Put(Group group, const std::string& cause);
  [[nodiscard]] Seen Find(const std::string& key) const;

 private:
  struct Waiting {
    Value value;
    std::uint64_t sequence = 0;
  };
  struct Snapshot {
    std::map<std::string, Value> values;
    bool clear = false;
    std::uint64_t sequence = 0;
  };

  void NoteQueuedLocked(bool first, const std::string& cause);
  void Work();
  bool Commit(const Snapshot& snapshot, int busyMs, std::string& failure);
  bool OpenConnection(std::string& failure);
  void ForgetCommittedLocked(std::uint64_t upTo);
  [[nodiscard]] static std::string Uncommitted(const Snapshot& snapshot);

  std::filesystem::path _file;
  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::map<std::string, Waiting> _values;
  std::optional<std::uint64_t> _clearSequence;
  std::uint64_t _sequence = 0;
  bool _stopping = false;
  std::string _lastFailure;
  sqlite3* _db = nullptr;
  std::thread _worker;
};

}  // namespace engine
