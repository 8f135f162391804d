#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/storage/SqliteStore.h"

namespace {

// A store in a fresh temporary directory, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-store-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) _directory = pattern;
    _store = engine::SqliteStore::OpenInDirectory(_directory);
  }
  ~BenchStore() {
    _store.reset();
    std::error_code ignored;
    std::filesystem::remove_all(_directory, ignored);
  }
  BenchStore(const BenchStore&) = delete;
  BenchStore& operator=(const BenchStore&) = delete;

  engine::SqliteStore& Store() { return *_store; }

 private:
  std::filesystem::path _directory;
  std::unique_ptr<engine::SqliteStore> _store;
};

// One committed write: WAL append plus fsync (synchronous=FULL).
void BM_SqliteStoreSetInt(benchmark::State& state) {
  BenchStore bench;
  std::int32_t value = 0;
  for (auto _ : state) {
    if (!bench.Store().SetInt("LEVEL", ++value)) state.SkipWithError("write failed");
  }
}
BENCHMARK(BM_SqliteStoreSetInt);

// Reads go to SQLite every time (no cache in front), as settings are read on every sound played.
void BM_SqliteStoreGetInt(benchmark::State& state) {
  BenchStore bench;
  if (!bench.Store().SetInt("LEVEL", 12)) state.SkipWithError("write failed");
  for (auto _ : state) benchmark::DoNotOptimize(bench.Store().GetInt("LEVEL"));
}
BENCHMARK(BM_SqliteStoreGetInt);

// Several keys committed together cost about one write.
void BM_SqliteStoreTransactionOfFour(benchmark::State& state) {
  BenchStore bench;
  engine::SqliteStore& store = bench.Store();
  std::int32_t value = 0;
  for (auto _ : state) {
    ++value;
    const bool committed = store.Transaction([&store, value] {
      store.SetInt("LEVEL", value);
      store.SetInt("PROGRESS", value);
      store.SetBool("UNLOCKED", true);
      store.SetString("SKIN", "blue");
    });
    if (!committed) state.SkipWithError("transaction failed");
  }
}
BENCHMARK(BM_SqliteStoreTransactionOfFour);

}  // namespace
