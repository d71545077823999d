// Preference store figures: the cost of one commit by the number of changes it carries (WAL +
// synchronous=FULL, so every commit syncs), reads from memory, and the checked open.
#include "engine/store/PreferenceStore.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::store::PreferenceStore;

fs::path FreshDir() {
  std::string pattern = (fs::temp_directory_path() / "beatbout-store-bench-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) std::abort();
  return pattern;
}

// One frame's writes committed together; items/s is changes per second.
void BM_Commit(benchmark::State& state) {
  const fs::path dir = FreshDir();
  auto store = PreferenceStore::Open(dir / "prefs.sqlite");
  const int changes = static_cast<int>(state.range(0));
  int value = 0;
  for (auto _ : state) {
    for (int i = 0; i < changes; ++i) store->SetInt("UNLOCK_NOTE_TEST_True_2_bopeebo_" + std::to_string(i), ++value);
    if (!store->Commit()) state.SkipWithError("commit failed");
  }
  state.SetItemsProcessed(state.iterations() * changes);
  store.reset();
  fs::remove_all(dir);
}
BENCHMARK(BM_Commit)->Arg(1)->Arg(10)->Arg(100)->UseRealTime();

void BM_GetInt(benchmark::State& state) {
  auto store = PreferenceStore::InMemory();
  for (int i = 0; i < 5000; ++i) store->SetInt("UNLOCK_SONG_song " + std::to_string(i), i);
  int i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("UNLOCK_SONG_song " + std::to_string(i++ % 5000)));
}
BENCHMARK(BM_GetInt);

// Open of a 5,000-key file: quick_check, load and the refresh of the last good copy.
void BM_Open(benchmark::State& state) {
  const fs::path dir = FreshDir();
  {
    auto store = PreferenceStore::Open(dir / "prefs.sqlite");
    for (int i = 0; i < 5000; ++i) store->SetInt("UNLOCK_SONG_song " + std::to_string(i), i);
    store->Commit();
  }
  for (auto _ : state) benchmark::DoNotOptimize(PreferenceStore::Open(dir / "prefs.sqlite")->Size());
  fs::remove_all(dir);
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
