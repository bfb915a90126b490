// The frame loop's cost per component against the same virtual calls over a
// plain vector. BM_FrameEngine walks 2,000 components through Update and
// LateUpdate with the engine's lists and checks; BM_FrameBaseline makes the
// same calls on the same components from a plain vector of pointers, so the
// ratio is the overhead of the loop itself (the target is at most 2x).
// BM_FramePlainObjects shows the same calls on small, packed objects, which is
// what the components' size and spread in memory cost on top.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kComponents = 2000;

class Spinner : public eng::Component {
 public:
  float angle = 0;
  void Update() override { angle += 0.5f; }
  void LateUpdate() override { angle *= 0.999f; }
};

class PlainBase {
 public:
  virtual ~PlainBase() = default;
  virtual void Update() = 0;
  virtual void LateUpdate() = 0;
};

class PlainSpinner final : public PlainBase {
 public:
  float angle = 0;
  void Update() override { angle += 0.5f; }
  void LateUpdate() override { angle *= 0.999f; }
};

void BM_FrameEngine(benchmark::State& state) {
  eng::Engine engine;
  engine.time(); eng::Time::set_fixedDeltaTime(0.0f);  // no fixed steps: Update and LateUpdate only
  for (int i = 0; i < kComponents; ++i) eng::GameObject::Create("spinner")->AddComponent<Spinner>();
  engine.RunFrame();  // first frame runs Start
  for (auto _ : state) {
    engine.world().RunUpdate();
    engine.world().RunLateUpdate();
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_FrameEngine);

void BM_FrameBaseline(benchmark::State& state) {
  eng::Engine engine;
  std::vector<eng::Component*> items;
  for (int i = 0; i < kComponents; ++i) items.push_back(eng::GameObject::Create("spinner")->AddComponent<Spinner>());
  for (auto _ : state) {
    for (eng::Component* item : items) item->Update();
    for (eng::Component* item : items) item->LateUpdate();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_FrameBaseline);

void BM_FramePlainObjects(benchmark::State& state) {
  std::vector<std::unique_ptr<PlainBase>> items;
  for (int i = 0; i < kComponents; ++i) items.push_back(std::make_unique<PlainSpinner>());
  for (auto _ : state) {
    for (auto& item : items) item->Update();
    for (auto& item : items) item->LateUpdate();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_FramePlainObjects);

// A whole frame: every phase, with nothing else registered.
void BM_WholeFrame(benchmark::State& state) {
  eng::Engine engine;
  for (int i = 0; i < kComponents; ++i) eng::GameObject::Create("spinner")->AddComponent<Spinner>();
  for (auto _ : state) engine.RunFrame();
  state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_WholeFrame);

}  // namespace
