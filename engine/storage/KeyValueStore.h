#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The persistent key-value store the game keeps its progress and settings in.
//
// Values are 32-bit ints, 32-bit floats, doubles, strings and bools; each reads back exactly as
// written (floats and doubles bit for bit, including -0 and the infinities). A key holds one
// value of one type: writing it with another type replaces the value and its type.
//
// Reads never fail: a key that is absent, or that holds a value of another type than the one
// asked for (an int read as a float, a bool read as an int), reads as the caller's default.
// There is no conversion between types, so a mistyped read is noticed as a default rather than
// silently reinterpreted.
//
// Every setter returns true only once the value is committed (on disk, for a persistent store),
// or, when another process holds the store's lock or the disk refuses the write for now (full,
// or over a file-size limit), once the value is readable and waits to be committed as soon as
// the lock is let go or the disk takes it (retried away from the caller's thread, and logged).
// A write that fails is logged, returns false, and leaves the previous value readable. Nothing
// here throws.
//
// Main thread only.
class KeyValueStore {
 public:
  virtual ~KeyValueStore() = default;

  bool SetInt(const std::string& key, std::int32_t value);
  bool SetFloat(const std::string& key, float value);
  bool SetDouble(const std::string& key, double value);
  bool SetString(const std::string& key, const std::string& value);
  bool SetBool(const std::string& key, bool value);

  [[nodiscard]] std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const;
  [[nodiscard]] float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
  [[nodiscard]] double GetDouble(const std::string& key, double defaultValue = 0.0) const;
  [[nodiscard]] std::string GetString(const std::string& key,
                                      const std::string& defaultValue = {}) const;
  [[nodiscard]] bool GetBool(const std::string& key, bool defaultValue = false) const;

  // True when the key holds a value of any type.
  [[nodiscard]] virtual bool HasKey(const std::string& key) const = 0;
  // Removes every key at once; false (everything kept) when that cannot be committed.
  bool DeleteAll();

  // Runs `writes` (a callable taking no arguments) so that all the writes it makes are committed
  // together or not at all: state that spans several keys never ends up half written. Inside,
  // each setter returns whether its write was accepted; the result here says whether everything
  // was committed. A failed write inside discards all of them. Transactions may nest; only the
  // outermost one commits.
  template <class F>
  bool Transaction(F&& writes) {
    if (!BeginTransaction()) return false;
    writes();
    return EndTransaction();
  }

 public:
  enum class ValueType : std::int32_t { Int = 1, Float = 2, Double = 3, String = 4, Bool = 5 };

  // One stored value. Numbers of every type travel as 64 bits: ints and bools as themselves,
  // floats and doubles as their bit patterns, which is what keeps them exact.
  struct Value {
    ValueType type = ValueType::Int;
    std::int64_t number = 0;
    std::string text;
  };

 protected:
  // Stores `value` under `key`, replacing any value. Outside a transaction it must be committed
  // before returning; inside one it only has to be staged.
  virtual bool Write(const std::string& key, const Value& value) = 0;
  [[nodiscard]] virtual std::optional<Value> Read(const std::string& key) const = 0;
  virtual bool Clear() = 0;
  virtual bool BeginBatch() = 0;
  virtual bool CommitBatch() = 0;
  virtual void RollbackBatch() = 0;

 private:
  bool Store(const std::string& key, const Value& value);
  [[nodiscard]] std::optional<std::int64_t> ReadNumber(const std::string& key,
                                                       ValueType type) const;
  bool BeginTransaction();
  bool EndTransaction();
  bool NoteResult(bool accepted);

  int _transactionDepth = 0;
  bool _transactionFailed = false;
};

}  // namespace engine
