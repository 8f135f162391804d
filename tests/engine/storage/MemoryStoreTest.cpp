/*
 * Checks how the store behaves when writes fail, using the SetWritesFail switch. While it is on,
 * writes return false and log an error, and the old data stays readable. Inside a transaction a
 * single failure undoes everything.
 */
#include "engine/storage/MemoryStore.h"

#include <gtest/gtest.h>

#include "engine/util/LogCapture.h"

namespace {

using engine::Log;

TEST(MemoryStoreTest, RefusedWritesAreLoggedAndKeepThePreviousValue) {
  engine::MemoryStore store;
  ASSERT_TRUE(store.SetInt("k", 1));
  store.SetWritesFail(true);
  LogCapture log;
  EXPECT_FALSE(store.SetInt("k", 2));
  EXPECT_FALSE(store.SetString("other", "x"));
  EXPECT_FALSE(store.DeleteAll());
  // One error for each refused call: two sets and one DeleteAll.
  EXPECT_EQ(log.Count(Log::Level::Error), 3u);
  EXPECT_EQ(store.GetInt("k"), 1);
  EXPECT_FALSE(store.HasKey("other"));
  store.SetWritesFail(false);
  EXPECT_TRUE(store.SetInt("k", 3));
  EXPECT_EQ(store.GetInt("k"), 3);
}

// The rollback logic lives in the shared base; the memory store can fail on demand, so it is
// where a write failing half-way through is checked.
TEST(MemoryStoreTest, AFailedWriteDiscardsTheWholeTransaction) {
  engine::MemoryStore store;
  ASSERT_TRUE(store.SetInt("level", 1));
  ASSERT_TRUE(store.SetInt("coins", 10));
  LogCapture log;
  const bool committed = store.Transaction([&store] {
    EXPECT_TRUE(store.SetInt("level", 2));
    store.Transaction([&store] {
      store.SetWritesFail(true);
      EXPECT_FALSE(store.SetInt("coins", 20));
      // Turned back on before the outer writes continue, so "new" is accepted. The commit still
      // fails, because one earlier failure, even in a nested transaction, dooms the outermost one.
      store.SetWritesFail(false);
    });
    EXPECT_TRUE(store.SetBool("new", true));
  });
  EXPECT_FALSE(committed);
  EXPECT_EQ(store.GetInt("level"), 1);
  EXPECT_EQ(store.GetInt("coins"), 10);
  EXPECT_FALSE(store.HasKey("new"));
  EXPECT_TRUE(store.Transaction([&store] { EXPECT_TRUE(store.SetInt("level", 3)); }));
  EXPECT_EQ(store.GetInt("level"), 3);
}

}  // namespace
