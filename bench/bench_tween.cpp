// 2,000 running tweens should cost at most 0.1 ms a frame.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

namespace {

// The argument must be at least 4, since a quarter of it is the number of transforms and an empty
// list would make the modulo below divide by zero. For 2000 tweens there are 500 transforms with
// four tweens each.
void BM_TweenFrame(benchmark::State& state) {
  eng::Engine engine;
  const int count = static_cast<int>(state.range(0));
  std::vector<eng::Transform*> transforms;
  for (int i = 0; i < count / 4; ++i) transforms.push_back(eng::GameObject::Create("t")->transform());
  for (int i = 0; i < count; ++i) {
    eng::Transform* t = transforms[i % transforms.size()];
    switch (i % 4) {
      // The huge duration keeps tweens from finishing while the loop is timed, so each pass
      // updates the same load.
      case 0: eng::DOLocalMove(t, {1, 2, 3}, 1e6f).SetLoops(-1, eng::LoopType::Yoyo); break;
      case 1: eng::DOScale(t, 2.0f, 1e6f).SetEase(eng::Ease::OutBack); break;
      case 2: eng::DOLocalRotate(t, {0, 90, 0}, 1e6f); break;
      default: eng::DOBlendableLocalMoveBy(t, {0, 1, 0}, 1e6f).SetUpdate(true); break;
    }
  }
  eng::TweenManager& manager = eng::TweenManager::Get();
  // One whole frame runs first, outside the timed loop.
  engine.RunFrame();
  for (auto _ : state) manager.Update();
  state.counters["tweens"] = manager.activeCount();
}
BENCHMARK(BM_TweenFrame)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
