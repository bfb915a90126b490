#include "engine/storage/KeyedStore.h"

#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

// A store the size of a well-played profile: a few hundred props and tasks.
void FillLikeAProfile(eng::KeyedStore& store) {
  nlohmann::json props = nlohmann::json::object();
  for (int id = 0; id < 200; ++id) props[std::to_string(id)] = std::to_string(id * 1000);
  nlohmann::json tasks = nlohmann::json::object();
  for (int task = 0; task < 40; ++task) {
    tasks["Task" + std::to_string(task)] = {{"1", {{"id", task}, {"now_count", 3}, {"finish_count", 50}}}};
  }
  store.Set("GameData.dat", {{"PropCountMap", props}, {"NowLevel", 37}});
  store.Set("task_data", tasks);
  store.Set("signdate_data", {1, 1, 1, 0, 0, 0, 0});
  store.SetString("offline_time", "1700000000");
}

std::string TempFolder() {
  char pattern[] = "/tmp/qb-bench-store-XXXXXX";
  return mkdtemp(pattern);
}

// The profile saves about once a second while the game runs, on the main
// thread, so this is time taken out of a frame.
void BM_KeyedStoreSave(benchmark::State& state) {
  const std::string folder = TempFolder();
  eng::KeyedStore store;
  store.Open(folder + "/GameData.dat");
  FillLikeAProfile(store);
  int64_t gold = 0;
  for (auto _ : state) {
    store.SetInt("gold", ++gold);
    benchmark::DoNotOptimize(store.Save());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_KeyedStoreSave)->Unit(benchmark::kMillisecond);

void BM_KeyedStoreOpen(benchmark::State& state) {
  const std::string folder = TempFolder();
  {
    eng::KeyedStore store;
    store.Open(folder + "/GameData.dat");
    FillLikeAProfile(store);
    store.Save();
  }
  for (auto _ : state) {
    eng::KeyedStore store;
    store.Open(folder + "/GameData.dat");
    benchmark::DoNotOptimize(store.Keys());
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_KeyedStoreOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
