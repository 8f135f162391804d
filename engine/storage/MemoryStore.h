#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace engine {

// A key-value store that lives only as long as the object, with the same reading, writing and
// transaction rules as the persistent one. For tests and tools that must not touch the disk.
class MemoryStore final : public KeyValueStore {
 public:
  [[nodiscard]] bool HasKey(const std::string& key) const override;

  // While set, every write, delete-all and transaction is refused and logged, the way a full
  // disk refuses them, so that callers' handling of a failed save can be exercised.
  void SetWritesFail(bool fail) { _writesFail = fail; }

 private:
  bool Write(const std::string& key, const Value& value) override;
  [[nodiscard]] std::optional<Value> Read(const std::string& key) const override;
  bool Clear() override;
  bool BeginBatch() override;
  bool CommitBatch() override;
  void RollbackBatch() override;
  bool Accepts(const std::string& what) const;

  std::map<std::string, Value> _values;
  std::optional<std::map<std::string, Value>> _beforeBatch;
  bool _writesFail = false;
};

}  // namespace engine
