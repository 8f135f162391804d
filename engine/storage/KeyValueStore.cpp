/*
 * Turns typed gets and sets into one stored value form and groups writes into transactions, on top
 * of the storage calls a subclass provides. Setters and DeleteAll pass their result through
 * NoteResult, which marks a running transaction as failed; getters check the stored type before
 * using a value. Nested transactions share one batch, opened and closed by the outermost.
 */
#include "engine/storage/KeyValueStore.h"

#include <cstring>
#include <limits>

namespace engine {

namespace {

// The bits of `from` read as a `To` (std::bit_cast, which the browser build's C++ library lacks).
template <typename To, typename From>
To BitCast(From from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  // Copying the bytes is well defined, where reading through a cast pointer would break the
  // aliasing rules.
  std::memcpy(&to, &from, sizeof(To));
  return to;
}

}  // namespace

bool KeyValueStore::SetInt(const std::string& key, std::int32_t value) {
  return Store(key, {ValueType::Int, value, {}});
}

bool KeyValueStore::SetFloat(const std::string& key, float value) {
  return Store(key, {ValueType::Float, BitCast<std::uint32_t>(value), {}});
}

bool KeyValueStore::SetDouble(const std::string& key, double value) {
  return Store(key, {ValueType::Double, BitCast<std::int64_t>(value), {}});
}

bool KeyValueStore::SetString(const std::string& key, const std::string& value) {
  return Store(key, {ValueType::String, 0, value});
}

bool KeyValueStore::SetBool(const std::string& key, bool value) {
  return Store(key, {ValueType::Bool, value ? 1 : 0, {}});
}

// The range checks below only matter for a file edited by hand: what this class writes always
// passes them. A value that fails one reads as the default, like any other unreadable value.
std::int32_t KeyValueStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
  const auto number = ReadNumber(key, ValueType::Int);
  if (!number || *number < std::numeric_limits<std::int32_t>::min() ||
      *number > std::numeric_limits<std::int32_t>::max()) {
    return defaultValue;
  }
  return static_cast<std::int32_t>(*number);
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
  const auto number = ReadNumber(key, ValueType::Float);
  if (!number || *number < 0 || *number > std::numeric_limits<std::uint32_t>::max()) {
    return defaultValue;
  }
  return BitCast<float>(static_cast<std::uint32_t>(*number));
}

double KeyValueStore::GetDouble(const std::string& key, double defaultValue) const {
  const auto number = ReadNumber(key, ValueType::Double);
  // Any 64-bit pattern is a double, so this needs no range check.
  return number ? BitCast<double>(*number) : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
  auto value = Read(key);
  if (!value || value->type != ValueType::String) return defaultValue;
  return std::move(value->text);
}

bool KeyValueStore::GetBool(const std::string& key, bool defaultValue) const {
  const auto number = ReadNumber(key, ValueType::Bool);
  if (!number || (*number != 0 && *number != 1)) return defaultValue;
  return *number == 1;
}

bool KeyValueStore::DeleteAll() {
  return NoteResult(Clear());
}

bool KeyValueStore::Store(const std::string& key, const Value& value) {
  return NoteResult(Write(key, value));
}

std::optional<std::int64_t> KeyValueStore::ReadNumber(const std::string& key,
                                                      ValueType type) const {
  const auto value = Read(key);
  if (!value || value->type != type) return std::nullopt;
  return value->number;
}

// When the batch cannot start, the depth stays 0 and EndTransaction must not follow. The failure
// flag is cleared only at the outermost level, so a nested transaction cannot wipe out an earlier
// failure.
bool KeyValueStore::BeginTransaction() {
  if (_transactionDepth == 0) {
    if (!BeginBatch()) return false;
    _transactionFailed = false;
  }
  ++_transactionDepth;
  return true;
}

// If a write is refused at depth 2, the inner end returns false at depth 1, and the outer end then
// skips the commit and rolls back, even if later writes were accepted.
bool KeyValueStore::EndTransaction() {
  --_transactionDepth;
  if (_transactionDepth > 0) return !_transactionFailed;
  if (_transactionFailed || !CommitBatch()) {
    RollbackBatch();
    return false;
  }
  return true;
}

// Outside a transaction a refusal is only returned, as there is no batch to discard.
bool KeyValueStore::NoteResult(bool accepted) {
  if (!accepted && _transactionDepth > 0) _transactionFailed = true;
  return accepted;
}

}  // namespace engine
