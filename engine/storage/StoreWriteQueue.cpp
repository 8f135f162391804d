/*
 * Holds database writes that are waiting to be committed and commits them from a background
 * thread. Put merges a group into the waiting map under _mutex and wakes the worker; Find answers
 * from that same map. Work copies what is waiting, releases the mutex, runs Commit on the copy,
 * and then drops what the copy covered. Sequence numbers, one per Put, tell those entries from
 * newer ones. The connection in _db is used by the worker alone until the destructor has joined
 * it.
 */
#include "engine/storage/StoreWriteQueue.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>

#include "engine/storage/SaveFileSync.h"
#include "engine/storage/SqliteStore.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

using std::chrono::milliseconds;

// How long one attempt waits for the lock, and the pauses between attempts.
constexpr int ATTEMPT_BUSY_MS = 200;
constexpr int LAST_ATTEMPT_BUSY_MS = 2000;
constexpr milliseconds FIRST_PAUSE{50};
constexpr milliseconds LONGEST_PAUSE{2000};

// Runs `sql` (no rows); false with SQLite's message in `failure`.
bool Execute(sqlite3* db, const char* sql, std::string& failure) {
  if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  failure = sqlite3_errmsg(db);
  return false;
}

}  // namespace

StoreWriteQueue::StoreWriteQueue(std::filesystem::path file) : _file(std::move(file)) {}

StoreWriteQueue::~StoreWriteQueue() {
  {
    std::lock_guard lock(_mutex);
    // Set under the mutex, so the worker cannot check its wait condition, miss the change and then
    // sleep through the notification.
    _stopping = true;
  }
  _wake.notify_all();
  // The join must come before the close, since the worker may still be inside Commit on this
  // connection. If nothing was ever queued there is no thread to join, and closing a null handle
  // does nothing.
  if (_worker.joinable()) _worker.join();
  sqlite3_close_v2(_db);
}

bool StoreWriteQueue::Empty() const {
  std::lock_guard lock(_mutex);
  return _values.empty() && !_clearSequence;
}

// A delete-all in the group goes first, and takes everything that waited before it.
void StoreWriteQueue::Put(Group group, const std::string& cause) {
  std::lock_guard lock(_mutex);
  const bool first = _values.empty() && !_clearSequence;
  ++_sequence;
  if (group.clear) {
    _values.clear();
    _clearSequence = _sequence;
  }
  for (auto& [key, value] : group.values) _values[key] = {std::move(value), _sequence};
  NoteQueuedLocked(first, cause);
}

StoreWriteQueue::Seen StoreWriteQueue::Find(const std::string& key) const {
  std::lock_guard lock(_mutex);
  if (auto found = _values.find(key); found != _values.end()) return {true, found->second.value};
  return {_clearSequence.has_value(), std::nullopt};
}

void StoreWriteQueue::NoteQueuedLocked(bool first, const std::string& cause) {
  if (first) {
    Log::Warning("storage: ", _file.string(), " ", cause,
                 "; writes wait, readable, and are retried until they are committed");
  }
  // The thread starts with the first queued group. The caller still holds the mutex, so the new
  // worker cannot look at the queue until Put returns.
  if (!_worker.joinable()) _worker = std::thread([this] { Work(); });
  _wake.notify_all();
}

void StoreWriteQueue::Work() {
  std::unique_lock lock(_mutex);
  milliseconds pause = FIRST_PAUSE;
  while (true) {
    _wake.wait(lock, [this] { return _stopping || !_values.empty() || _clearSequence; });
    // The wait ended with nothing queued, so it was _stopping that woke it; while writes remain, a
    // stopping queue still goes on to one more attempt.
    if (_values.empty() && !_clearSequence) return;
    // A copy lets Commit run unlocked, so Put and Find do not wait for the disk. The originals
    // stay in _values meanwhile, which keeps them readable.
    Snapshot snapshot{{}, _clearSequence.has_value(), _sequence};
    for (const auto& [key, waiting] : _values) snapshot.values.emplace(key, waiting.value);
    const bool last = _stopping;
    lock.unlock();
    std::string failure;
    const bool committed = Commit(snapshot, last ? LAST_ATTEMPT_BUSY_MS : ATTEMPT_BUSY_MS, failure);
    lock.lock();
    if (committed) {
      ForgetCommittedLocked(snapshot.sequence);
      pause = FIRST_PAUSE;
      if (_values.empty() && !_clearSequence) {
        Log::Info("storage: the writes that waited for ", _file.string(), " are committed");
      }
      continue;
    }
    if (failure != _lastFailure) {
      Log::Error("storage: ", snapshot.values.size(), " writes still wait for ", _file.string(),
                 ": ", failure);
      _lastFailure = failure;
    }
    if (last) {
      Log::Error("storage: closing with ", snapshot.values.size(), " writes not committed to ",
                 _file.string(), ": ", Uncommitted(snapshot));
      return;
    }
    // Just _stopping cuts the pause short; a Put during it joins the next attempt. Repeated
    // failures pause 50, 100, 200, 400, 800, 1600 and then 2000 ms.
    _wake.wait_for(lock, pause, [this] { return _stopping; });
    pause = std::min(pause * 2, LONGEST_PAUSE);
  }
}

bool StoreWriteQueue::OpenConnection(std::string& failure) {
  if (_db) return true;
  if (sqlite3_open_v2(_file.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    // SQLite usually hands back a handle even when opening fails. It carries the message and must
    // still be closed, and the null afterwards makes the next attempt open afresh.
    failure = sqlite3_errmsg(_db);
    sqlite3_close_v2(_db);
    _db = nullptr;
    return false;
  }
  SaveFileSync::WatchCommits(_db);
  return Execute(_db, "PRAGMA synchronous = FULL", failure);
}

bool StoreWriteQueue::Commit(const Snapshot& snapshot, int busyMs, std::string& failure) {
  if (!OpenConnection(failure)) return false;
  sqlite3_busy_timeout(_db, busyMs);
  // IMMEDIATE takes the write lock up front, so waiting for another writer happens here, before
  // any statement has run. If it fails there is no transaction to roll back.
  if (!Execute(_db, "BEGIN IMMEDIATE", failure)) return false;
  bool written = !snapshot.clear || Execute(_db, SqliteStore::CLEAR_SQL, failure);
  sqlite3_stmt* upsert = nullptr;
  if (written &&
      sqlite3_prepare_v2(_db, SqliteStore::UPSERT_SQL, -1, &upsert, nullptr) != SQLITE_OK) {
    failure = sqlite3_errmsg(_db);
    written = false;
  }
  for (auto entry = snapshot.values.begin(); written && entry != snapshot.values.end(); ++entry) {
    SqliteStore::BindWrite(upsert, entry->first, entry->second);
    written = sqlite3_step(upsert) == SQLITE_DONE;
    if (!written) failure = sqlite3_errmsg(_db);
    sqlite3_reset(upsert);
  }
  sqlite3_finalize(upsert);
  if (written && Execute(_db, "COMMIT", failure)) return true;
  std::string ignored;
  // The rollback's own message goes to a separate string, so `failure` keeps the reason the commit
  // failed.
  Execute(_db, "ROLLBACK", ignored);
  return false;
}

// The keys lost, named (never their values), so that a player's report says what went.
std::string StoreWriteQueue::Uncommitted(const Snapshot& snapshot) {
  constexpr std::size_t NAMED = 20;
  std::string keys = snapshot.clear ? "deleting every key" : "";
  std::size_t named = 0;
  for (const auto& [key, value] : snapshot.values) {
    // With 23 keys, the 21st stops the loop and adds "and 3 more"; exactly 20 keys are all named.
    if (named++ == NAMED) {
      keys += " and " + std::to_string(snapshot.values.size() - NAMED) + " more";
      break;
    }
    keys += (keys.empty() ? "" : ", ") + key;
  }
  return keys;
}

// Only what the snapshot held goes: a key written again since waits with its newer value.
void StoreWriteQueue::ForgetCommittedLocked(std::uint64_t upTo) {
  // If sequence 5 was committed while a Put stored the same key as 6, the entry now carries 6 and
  // stays for the next round.
  std::erase_if(_values, [upTo](const auto& entry) { return entry.second.sequence <= upTo; });
  if (_clearSequence && *_clearSequence <= upTo) _clearSequence.reset();
}

}  // namespace engine
