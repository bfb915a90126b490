/*
 * Owns the frame loop: each frame runs the subsystem hooks and the world's phases in a fixed order
 * around one advance of the clock. Engines nest, since each one remembers the engine that was
 * current before it and puts it back when destroyed. The fixed-step time is kept apart from frame
 * time and catches up with it in whole steps.
 */
#include "engine/core/Engine.h"

#include "engine/core/Check.h"

#include <cmath>

namespace eng {
namespace {
Engine* g_engine = nullptr;
}

Engine::Engine(EngineOptions options) : options_(options) {
  previous_ = g_engine;
  g_engine = this;
  time_.Install();
  if (options_.fixedFrameStep > 0)
    clock_ = std::make_unique<FixedStepClock>(options_.fixedFrameStep);
  else
    clock_ = std::make_unique<RealClock>();
  Screen::Set(options_.screenWidth, options_.screenHeight, options_.screenDpi);
  world_ = std::make_unique<World>(time_);
}

Engine::~Engine() {
  // The world goes first, while the services and the time are still there for whatever its
  // teardown calls.
  world_.reset();
  // Services go in reverse order of registration: later ones may use earlier ones.
  while (!owned_.empty()) owned_.pop_back();
  services_.clear();
  time_.Uninstall();
  if (g_engine == this) g_engine = previous_;
}

Engine& Engine::Current() {
  QB_CHECK(g_engine, "no engine running");
  return *g_engine;
}

bool Engine::HasCurrent() { return g_engine != nullptr; }

int Engine::AddHook(FramePhase phase, Hook hook) {
  int id = nextHookId_++;
  hooks_.push_back({id, phase, std::move(hook)});
  return id;
}

void Engine::RemoveHook(int id) {
  // The entry is emptied and not erased, so the indices RunHooks is walking stay valid; RunFrame
  // drops empty entries when the frame ends.
  for (auto& h : hooks_)
    if (h.id == id) h.hook = nullptr;
}

void Engine::RunHooks(FramePhase phase) {
  // The count is taken before the loop, so a hook added during this pass waits for the next pass
  // of its phase.
  const std::size_t n = hooks_.size();
  for (std::size_t i = 0; i < n; ++i)
    if (hooks_[i].phase == phase && hooks_[i].hook) hooks_[i].hook();
}

void Engine::RunFrame() {
  World& world = *world_;
  RunHooks(FramePhase::Input);
  RunHooks(FramePhase::HostMessages);
  RunHooks(FramePhase::Http);

  double delta = clock_->NextDelta();
  time_.BeginFrame(delta, clock_->RealSeconds());

  // Fixed steps catch up with scaled time, at most a few per frame so a slow
  // frame cannot snowball.
  int steps = 0;
  for (;;) {
    float step = Time::fixedDeltaTime();
    // The small tolerance lets a step that is due run even when rounding leaves the sum just above
    // the scaled time. A step of zero or less ends the loop, which would otherwise never finish.
    if (step <= 0 || fixedTime_ + step > time_.time() + 1e-9) break;
    // Reached when one more step is due after the limit; the backlog is dropped, not carried over.
    // With a 0.02 s step, a limit of 8 and 0.5 s to catch up, 8 steps run and the other 0.34 s is
    // skipped.
    if (steps == options_.maxFixedStepsPerFrame) {
      fixedTime_ = time_.time();
      break;
    }
    fixedTime_ += step;
    time_.BeginFixedStep(step);
    world.RunFixedUpdate();
    RunHooks(FramePhase::FixedStep);
    time_.EndFixedStep();
    ++steps;
  }

  world.RunUpdate();
  world.RunRoutines(false);
  world.RunInvokesAndDelays();
  RunHooks(FramePhase::Tweens);
  world.RunLateUpdate();
  RunHooks(FramePhase::Render);
  world.RunRoutines(true);
  world.FreeDestroyed();
  RunHooks(FramePhase::EndFrame);
  std::erase_if(hooks_, [](const HookEntry& h) { return !h.hook; });
}

void Engine::RunFrames(int count) {
  for (int i = 0; i < count; ++i) RunFrame();
}

void Engine::RunSeconds(double seconds) {
  QB_CHECK(options_.fixedFrameStep > 0, "RunSeconds needs a headless engine with a fixed frame step");
  // The check above also keeps this division from dividing by zero. At 1/60 s per frame, 0.1 s is
  // 6 frames and 0.02 s (1.2 frames) is 1.
  RunFrames(static_cast<int>(std::lround(seconds / options_.fixedFrameStep)));
}

}  // namespace eng
