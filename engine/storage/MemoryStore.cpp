/*
 * Keeps values in a map and makes batches undoable by copying the whole map when one begins.
 * Writes inside a batch go straight to the live map, so reads see them at once; commit drops the
 * copy and rollback puts it back.
 */
#include "engine/storage/MemoryStore.h"

#include "engine/util/Log.h"

namespace engine {

bool MemoryStore::HasKey(const std::string& key) const {
  return _values.contains(key);
}

bool MemoryStore::Write(const std::string& key, const Value& value) {
  if (!Accepts("write \"" + key + "\"")) return false;
  _values[key] = value;
  return true;
}

std::optional<KeyValueStore::Value> MemoryStore::Read(const std::string& key) const {
  const auto found = _values.find(key);
  if (found == _values.end()) return std::nullopt;
  return found->second;
}

bool MemoryStore::Clear() {
  if (!Accepts("delete every key")) return false;
  _values.clear();
  return true;
}

bool MemoryStore::BeginBatch() {
  if (!Accepts("begin a transaction")) return false;
  _beforeBatch = _values;
  return true;
}

bool MemoryStore::CommitBatch() {
  // A refused commit leaves the copy in place, so the rollback that follows can still restore the
  // old values.
  if (!Accepts("commit a transaction")) return false;
  _beforeBatch.reset();
  return true;
}

void MemoryStore::RollbackBatch() {
  // Without a copy no batch is open, and the current values must stay.
  if (!_beforeBatch) return;
  _values = std::move(*_beforeBatch);
  _beforeBatch.reset();
}

bool MemoryStore::Accepts(const std::string& what) const {
  if (_writesFail) Log::Error("storage: cannot ", what, ": writes are set to fail");
  return !_writesFail;
}

}  // namespace engine
