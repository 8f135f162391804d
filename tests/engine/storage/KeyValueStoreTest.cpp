// The contract every key-value store keeps, checked on each implementation.
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"
#include "engine/util/TempDirectory.h"

namespace {

using engine::KeyValueStore;

// One implementation under test. Each test of the suite runs once per StoreKind, and the tests see
// the store only through the KeyValueStore interface.
struct StoreKind {
  const char* name;
  // Without persistence there is nothing to reopen: the same instance is kept.
  bool persistent;
  // Opens the store kept in `directory` (ignored by a store without persistence).
  std::function<std::unique_ptr<KeyValueStore>(const std::filesystem::path& directory)> open;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to show the parameter in
// its output; without it, it would fall back to dumping the struct's raw bytes.
void PrintTo(const StoreKind& kind, std::ostream* out) {
  *out << kind.name;
}

const StoreKind MEMORY{"Memory", false, [](const std::filesystem::path&) {
                         return std::make_unique<engine::MemoryStore>();
                       }};
const StoreKind SQLITE{"Sqlite", true, [](const std::filesystem::path& directory) {
                         return engine::SqliteStore::OpenInDirectory(directory);
                       }};

// Gives each test an empty temporary directory and a store opened in it. Tests call Reopen between
// writing and reading, so the same assertions check persistence on Sqlite and plain behaviour on
// Memory, where the call does nothing.
class KeyValueStoreTest : public testing::TestWithParam<StoreKind> {
 protected:
  // Closes the store and opens it again from its directory, as the next run of the app would.
  void Reopen() {
    if (!GetParam().persistent) return;
    // The old store has to be destroyed first. A bare assignment would open the new one while the
    // old still held the file, so the test would not show what survives a close.
    _store.reset();
    _store = GetParam().open(_directory.Path());
  }

  // Declared before _store because members are built in order and destroyed in reverse: the
  // directory exists before the store opens in it and outlives the store at teardown.
  TempDirectory _directory;
  std::unique_ptr<KeyValueStore> _store = GetParam().open(_directory.Path());
};

constexpr float FLOAT_INF = std::numeric_limits<float>::infinity();
constexpr double DOUBLE_INF = std::numeric_limits<double>::infinity();

// Both ends of the 32-bit range are included to expose a store that narrows or changes sign. The
// value 7 must stay out of this list and the two below, since ExpectEveryCase uses it as the
// default.
const std::vector<std::int32_t> INTS = {0,
                                        1,
                                        -1,
                                        42,
                                        std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max()};
// Chosen to break a store that goes through decimal text or normalises values: negative zero, the
// smallest subnormal, both infinities and, last, a NaN with extra payload bits that must come back
// unchanged.
const std::vector<float> FLOATS = {0.0f,
                                   -0.0f,
                                   0.1f,
                                   -3.25f,
                                   1.0e-3f,
                                   std::numeric_limits<float>::min(),
                                   std::numeric_limits<float>::denorm_min(),
                                   std::numeric_limits<float>::max(),
                                   std::numeric_limits<float>::lowest(),
                                   FLOAT_INF,
                                   -FLOAT_INF,
                                   std::bit_cast<float>(0x7fc01234u)};
const std::vector<double> DOUBLES = {0.0,
                                     -0.0,
                                     0.1,
                                     -1.0 / 3.0,
                                     1.0e300,
                                     std::numeric_limits<double>::min(),
                                     std::numeric_limits<double>::denorm_min(),
                                     std::numeric_limits<double>::max(),
                                     std::numeric_limits<double>::lowest(),
                                     DOUBLE_INF,
                                     -DOUBLE_INF,
                                     std::bit_cast<double>(0x7ff8000000abcdefull)};
// Covers text that would go wrong if it were pasted into a statement, read as a format string or
// cut at a zero byte. The embedded zero needs the explicit length, 3 + 1 + 6 = 10; built from the
// bare literal, the string would end after "nul".
const std::vector<std::string> STRINGS = {"",
                                          "plain",
                                          "it's \"quoted\"",
                                          "line one\nline two\r\n\ttabbed",
                                          "ünïcødé 🎮",
                                          "'); DROP TABLE kv;--",
                                          "%s %d ?1 :key @x $y",
                                          std::string("nul\0inside", 10),
                                          std::string(100000, 'x')};

// Gives names such as "int_0". The type prefix keeps equal indices of different types from
// overwriting each other.
std::string Key(const char* type, std::size_t index) {
  return std::string(type) + "_" + std::to_string(index);
}

// An ASSERT here leaves only this helper, not the calling test, so after a refused write the
// caller carries on and its later checks may fail as well.
void WriteEveryCase(KeyValueStore& store) {
  for (std::size_t i = 0; i < INTS.size(); ++i) ASSERT_TRUE(store.SetInt(Key("int", i), INTS[i]));
  for (std::size_t i = 0; i < FLOATS.size(); ++i) {
    ASSERT_TRUE(store.SetFloat(Key("float", i), FLOATS[i]));
  }
  for (std::size_t i = 0; i < DOUBLES.size(); ++i) {
    ASSERT_TRUE(store.SetDouble(Key("double", i), DOUBLES[i]));
  }
  for (std::size_t i = 0; i < STRINGS.size(); ++i) {
    ASSERT_TRUE(store.SetString(Key("string", i), STRINGS[i]));
  }
  ASSERT_TRUE(store.SetBool("bool_true", true));
  ASSERT_TRUE(store.SetBool("bool_false", false));
}

// Defaults differ from every written value, so a read that fell back to its default shows.
void ExpectEveryCase(const KeyValueStore& store) {
  for (std::size_t i = 0; i < INTS.size(); ++i) {
    EXPECT_EQ(store.GetInt(Key("int", i), 7), INTS[i]) << i;
  }
  for (std::size_t i = 0; i < FLOATS.size(); ++i) {
    // Compared as bits because == is too weak and too strong at once: it takes -0.0 for 0.0, and
    // it never finds a NaN equal to itself.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(Key("float", i), 7.0f)),
              std::bit_cast<std::uint32_t>(FLOATS[i]))
        << i;
  }
  for (std::size_t i = 0; i < DOUBLES.size(); ++i) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(store.GetDouble(Key("double", i), 7.0)),
              std::bit_cast<std::uint64_t>(DOUBLES[i]))
        << i;
  }
  for (std::size_t i = 0; i < STRINGS.size(); ++i) {
    EXPECT_EQ(store.GetString(Key("string", i), "default"), STRINGS[i]) << i;
  }
  // Each bool is read with the opposite default, so falling back to the default fails the check.
  EXPECT_TRUE(store.GetBool("bool_true", false));
  EXPECT_FALSE(store.GetBool("bool_false", true));
}

// Reading once before and once after Reopen tells a conversion error from a persistence error.
TEST_P(KeyValueStoreTest, EveryTypeReadsBackExactlyAsWritten) {
  WriteEveryCase(*_store);
  ExpectEveryCase(*_store);
  Reopen();
  ExpectEveryCase(*_store);
}

TEST_P(KeyValueStoreTest, KeysAreTakenLiterally) {
  // "a%" and "a_" would act as wildcards in a pattern match, and "A" differs from "a" only by
  // case. The empty string is a valid key too.
  const std::vector<std::string> keys = {"'); DROP TABLE kv;--", "", "ünïcødé 🎮", "a%", "a_", "A"};
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Every key stores its own index, so if two keys were treated as one, the later write would
    // replace the earlier value and the read below would show it.
    ASSERT_TRUE(_store->SetInt(keys[i], static_cast<std::int32_t>(i)));
  }
  Reopen();
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(_store->GetInt(keys[i], -1), static_cast<std::int32_t>(i)) << keys[i];
  }
  // Neither key was written. "a" would be found if case were ignored, and "ab" if "a%" or "a_"
  // were matched as a pattern.
  EXPECT_FALSE(_store->HasKey("a"));
  EXPECT_FALSE(_store->HasKey("ab"));
}

TEST_P(KeyValueStoreTest, AbsentKeyReadsTheCallersDefault) {
  EXPECT_EQ(_store->GetInt("absent", -5), -5);
  EXPECT_EQ(_store->GetFloat("absent", 2.5f), 2.5f);
  EXPECT_EQ(_store->GetDouble("absent", -0.125), -0.125);
  EXPECT_EQ(_store->GetString("absent", "fallback"), "fallback");
  EXPECT_TRUE(_store->GetBool("absent", true));
  // Without a default argument, an absent key reads as 0 or as the empty string.
  EXPECT_EQ(_store->GetInt("absent"), 0);
  EXPECT_EQ(_store->GetString("absent"), "");
  EXPECT_FALSE(_store->HasKey("absent"));
}

// Presence is tracked apart from the value: false is also what an absent flag reads as by default,
// so only HasKey can tell the two apart.
TEST_P(KeyValueStoreTest, HasKeyIsTrueOnceWrittenEvenWithTheDefaultValue) {
  ASSERT_TRUE(_store->SetBool("flag", false));
  EXPECT_TRUE(_store->HasKey("flag"));
  Reopen();
  EXPECT_TRUE(_store->HasKey("flag"));
}

// Each row writes one type; each column reads one type. Only the diagonal sees the value.
TEST_P(KeyValueStoreTest, ReadingAnotherTypeGivesTheDefault) {
  // Writers and readers must list the types in the same order, as the check below compares their
  // indices. The written value always differs from the reader's default: 1 against 9, "1" against
  // "9", true against false.
  const std::vector<std::function<bool(KeyValueStore&)>> writers = {
      [](KeyValueStore& s) { return s.SetInt("k", 1); },
      [](KeyValueStore& s) { return s.SetFloat("k", 1.0f); },
      [](KeyValueStore& s) { return s.SetDouble("k", 1.0); },
      [](KeyValueStore& s) { return s.SetString("k", "1"); },
      [](KeyValueStore& s) { return s.SetBool("k", true); },
  };
  // Each reader answers whether it saw the written value rather than its default.
  const std::vector<std::function<bool(const KeyValueStore&)>> readers = {
      [](const KeyValueStore& s) { return s.GetInt("k", 9) != 9; },
      [](const KeyValueStore& s) { return s.GetFloat("k", 9.0f) != 9.0f; },
      [](const KeyValueStore& s) { return s.GetDouble("k", 9.0) != 9.0; },
      [](const KeyValueStore& s) { return s.GetString("k", "9") != "9"; },
      [](const KeyValueStore& s) { return s.GetBool("k", false); },
  };
  for (std::size_t written = 0; written < writers.size(); ++written) {
    // All rows share the key "k", so each write also has to replace the type left by the row
    // before.
    ASSERT_TRUE(writers[written](*_store));
    Reopen();
    for (std::size_t read = 0; read < readers.size(); ++read) {
      EXPECT_EQ(readers[read](*_store), written == read)
          << "written " << written << " read " << read;
    }
  }
}

TEST_P(KeyValueStoreTest, OverwritingReplacesValueAndType) {
  ASSERT_TRUE(_store->SetInt("k", 3));
  ASSERT_TRUE(_store->SetInt("k", 4));
  EXPECT_EQ(_store->GetInt("k"), 4);
  ASSERT_TRUE(_store->SetString("k", "text"));
  Reopen();
  EXPECT_EQ(_store->GetString("k"), "text");
  // The key now holds a string, so the integer 4 must be gone and the read gives the default.
  EXPECT_EQ(_store->GetInt("k", -1), -1);
}

TEST_P(KeyValueStoreTest, DeleteAllRemovesEveryKeyAndTheStoreKeepsWorking) {
  WriteEveryCase(*_store);
  ASSERT_TRUE(_store->DeleteAll());
  EXPECT_FALSE(_store->HasKey("int_0"));
  EXPECT_FALSE(_store->HasKey("bool_true"));
  Reopen();
  EXPECT_FALSE(_store->HasKey("string_0"));
  EXPECT_EQ(_store->GetInt("int_1", -1), -1);
  // Clearing must leave the store usable: a write made after it has to succeed and survive another
  // reopening.
  ASSERT_TRUE(_store->SetInt("after", 5));
  Reopen();
  EXPECT_EQ(_store->GetInt("after"), 5);
}

TEST_P(KeyValueStoreTest, TransactionCommitsAllItsWrites) {
  ASSERT_TRUE(_store->SetInt("untouched", 1));
  const bool committed = _store->Transaction([this] {
    EXPECT_TRUE(_store->SetInt("level", 12));
    EXPECT_TRUE(_store->SetBool("unlocked", true));
    // A nested transaction joins the outer one, and its write is kept together with the others
    // when the outermost commits.
    EXPECT_TRUE(_store->Transaction([this] { EXPECT_TRUE(_store->SetString("skin", "blue")); }));
  });
  EXPECT_TRUE(committed);
  Reopen();
  EXPECT_EQ(_store->GetInt("level"), 12);
  EXPECT_TRUE(_store->GetBool("unlocked"));
  EXPECT_EQ(_store->GetString("skin"), "blue");
  EXPECT_EQ(_store->GetInt("untouched"), 1);
}

// Steps inside a transaction take effect in the order they are made: the key written after
// DeleteAll survives, while the one from before the transaction is gone.
TEST_P(KeyValueStoreTest, DeleteAllInsideATransactionIsPartOfIt) {
  ASSERT_TRUE(_store->SetInt("old", 1));
  ASSERT_TRUE(_store->Transaction([this] {
    EXPECT_TRUE(_store->DeleteAll());
    EXPECT_TRUE(_store->SetInt("new", 2));
  }));
  Reopen();
  EXPECT_FALSE(_store->HasKey("old"));
  EXPECT_EQ(_store->GetInt("new"), 2);
}

INSTANTIATE_TEST_SUITE_P(Stores, KeyValueStoreTest, testing::Values(MEMORY, SQLITE),
                         [](const testing::TestParamInfo<StoreKind>& info) {
                           // Becomes the suffix of the test name, as in .../Memory. GoogleTest
                           // needs it to be unique and made of letters, digits or underscores,
                           // which limits what StoreKind::name may hold.
                           return std::string(info.param.name);
                         });

}  // namespace
