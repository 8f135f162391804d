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

// The writes a SqliteStore could not commit because another process held the file's lock. The
// main thread never waits for that lock: it hands the writes here, where they stay readable,
// and a worker thread with a connection of its own commits them, all together in one
// transaction (so a group written as one stays one), retrying with a growing pause until the
// lock is let go. Later writes join the queue behind them, keeping their order.
class StoreWriteQueue {
 public:
  using Value = KeyValueStore::Value;

  // What the queue says about a key: `decided` when it holds a newer truth than the file (the
  // waiting value, or absence after a waiting delete-all); else the file has the say.
  struct Seen {
    bool decided = false;
    std::optional<Value> value;
  };

  explicit StoreWriteQueue(std::filesystem::path file);
  // Makes one last, longer attempt, then logs what could not be committed.
  ~StoreWriteQueue();
  StoreWriteQueue(const StoreWriteQueue&) = delete;
  StoreWriteQueue& operator=(const StoreWriteQueue&) = delete;

  [[nodiscard]] bool Empty() const;
  void Put(std::map<std::string, Value> values);
  void ClearAll();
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

  void NoteQueuedLocked(bool first);
  void Work();
  bool Commit(const Snapshot& snapshot, int busyMs, std::string& failure);
  bool OpenConnection(std::string& failure);
  void ForgetCommittedLocked(std::uint64_t upTo);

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
