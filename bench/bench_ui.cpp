/*
 * Builds a canvas of panels filled with grid cells, then times a forced canvas update followed by
 * turning the tree into quads. The tree is made once, before the timed loop, and each pass reuses
 * the same batch.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiLayout.h"

#include <benchmark/benchmark.h>

namespace {

// A shop-sized screen: 500 widgets in panels of grids, laid out and batched
// as one frame does. Goal: at most 0.25 ms per frame.
void BM_LayoutAndBatch500Widgets(benchmark::State& state) {
  eng::Engine engine;
  eng::RegisterUiComponents();
  eng::GameObject* root = eng::GameObject::Create("Canvas");
  root->AddComponent<eng::RectTransform>();
  auto* canvas = root->AddComponent<eng::Canvas>();
  int widgets = 0;
  for (int p = 0; p < 10; ++p) {
    eng::GameObject* panel = eng::GameObject::Create("Panel", root->transform());
    auto* rt = panel->AddComponent<eng::RectTransform>();
    // Panel p takes a tenth of the canvas width over the full height: p = 3 is anchored from 0.3
    // to 0.4.
    rt->anchorMin = {0.1f * p, 0};
    rt->anchorMax = {0.1f * p + 0.1f, 1};
    rt->set_sizeDelta({0, 0});
    panel->AddComponent<eng::Image>();
    panel->AddComponent<eng::GridLayoutGroup>()->cellSize = {40, 40};
    ++widgets;
    // Each panel counts as one widget plus its 49 cells, so ten panels give 500.
    for (int i = 0; i < 49; ++i, ++widgets) {
      eng::GameObject* cell = eng::GameObject::Create("Cell", panel->transform());
      cell->AddComponent<eng::RectTransform>();
      cell->AddComponent<eng::Image>()->set_color({1, 0.5f, 0, 1});
    }
  }
  eng::QuadBatch batch;
  for (auto _ : state) {
    eng::Canvas::ForceUpdateCanvases();
    // Without this the quads of earlier passes would pile up and later passes would measure a
    // growing batch.
    batch.Clear();
    eng::UiLayout::BuildCanvas(*canvas, nullptr, true, batch);
    benchmark::DoNotOptimize(batch.vertices.data());
  }
  state.counters["widgets"] = widgets;
}
BENCHMARK(BM_LayoutAndBatch500Widgets)->Unit(benchmark::kMicrosecond);

}  // namespace
