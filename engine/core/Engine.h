#pragma once

#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

// The points in a frame where subsystems (input, host, network, physics,
// tweens, rendering) plug in. A frame runs them in this order, with the
// world's own phases between:
//   Input, HostMessages, Http, time advance, fixed steps (FixedUpdate then
//   FixedStep hooks), Update, routines, invokes and delays, Tweens,
//   LateUpdate, Render, end-of-frame routines, deferred destroys, EndFrame.
enum class FramePhase { Input, HostMessages, Http, FixedStep, Tweens, Render, EndFrame, Count };

struct EngineOptions {
  // Unscaled seconds per frame headless; 0 means a real clock.
  double fixedFrameStep = 1.0 / 60.0;
  int maxFixedStepsPerFrame = 8;
  int screenWidth = 1280;
  int screenHeight = 720;
  float screenDpi = 160.0f;
};

// One running engine: the clock, the world and the frame loop, plus services
// that subsystems register (physics world, renderer, audio device...).
// Constructing one installs it as current; tests make one per test.
class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static bool HasCurrent();

  Time& time() { return time_; }
  World& world() { return *world_; }
  const EngineOptions& options() const { return options_; }
  void set_clock(std::unique_ptr<FrameClock> clock) { clock_ = std::move(clock); }
  FrameClock& clock() { return *clock_; }

  // Runs one frame in the documented order.
  void RunFrame();
  void RunFrames(int count);
  // Whole frames of the headless step covering `seconds` of unscaled time
  // (rounded to the nearest frame), as the frame loop would run them.
  void RunSeconds(double seconds);
  std::int64_t frameCount() const { return time_.frameCount(); }

  using Hook = std::function<void()>;
  int AddHook(FramePhase phase, Hook hook);
  void RemoveHook(int id);

  // Services by type; the engine owns them and drops them in reverse order.
  template <class T>
  T* AddService(std::unique_ptr<T> service) {
    T* raw = service.get();
    services_[typeid(T)] = raw;
    owned_.push_back(std::shared_ptr<void>(std::move(service)));
    return raw;
  }
  template <class T>
  T* GetService() const {
    auto it = services_.find(typeid(T));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

 private:
  void RunHooks(FramePhase phase);

  EngineOptions options_;
  Time time_;
  std::unique_ptr<FrameClock> clock_;
  std::unique_ptr<World> world_;
  struct HookEntry {
    int id;
    FramePhase phase;
    Hook hook;
  };
  std::vector<HookEntry> hooks_;
  int nextHookId_ = 1;
  double fixedTime_ = 0;
  std::unordered_map<std::type_index, void*> services_;
  std::vector<std::shared_ptr<void>> owned_;
  Engine* previous_ = nullptr;
};

}  // namespace eng
