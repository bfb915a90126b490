#pragma once

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace eng {

enum class LoopType { Restart, Yoyo, Incremental };

namespace detail {

// The timing shared by every tween: delay, duration, loops, ease, callbacks,
// ids and the target it is bound to. Subclasses read their start values in
// Startup (once the delay is over) and write the property in Render. The
// tween manager owns running tweens; sequences own the tweens nested in them.
class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // Settings.
  float duration = 0;
  float delay = 0;
  int loops = 1;  // -1: for ever
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Unset;
  float overshoot = kDefaultOvershoot;
  float period = 0;
  EaseFunction customEase;
  bool unscaled = false;
  bool relative = false;
  bool snapping = false;
  std::optional<std::string> stringId;
  std::shared_ptr<Lifeline> objectId;
  std::shared_ptr<Lifeline> target;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // State.
  bool started = false;
  bool playing = true;
  bool completed = false;
  bool killed = false;
  bool nested = false;  // owned by a sequence, not by the manager
  float delayElapsed = 0;
  double elapsed = 0;  // after the delay, over every loop
  int lastLoop = 0;

  bool infinite() const { return loops < 0; }
  // Delay excluded; infinite for endless loops.
  double fullDuration() const {
    return infinite() ? std::numeric_limits<double>::infinity() : static_cast<double>(duration) * std::max(1, loops);
  }
  // A tween bound to a target ends silently once the target is destroyed.
  bool TargetLost() const { return target && !target->object; }
  bool Matches(const Object* targetOrId) const;

  // Moves the tween forward by dt seconds (delay first). Manager path.
  void Advance(float dt);
  // Puts the tween at `time` seconds after its delay, starting it if needed,
  // and fires the callbacks passed on the way when `callbacks` is set.
  void Goto(double time, bool callbacks = true);
  // Back to its start without reading start values again (loops of a sequence).
  void Rewind();
  void Kill(bool complete);
  void Complete();

 protected:
  virtual void Startup() {}
  // Runs when the tween is killed, before OnKill.
  virtual void Killed() {}
  // `progress` is the eased progress of loop `loop`, already mirrored for the
  // backward half of a yoyo.
  virtual void Render(int loop, float progress, float linear) = 0;
  float Eased(float linear) const;

 private:
  void Start();
};

template <class T>
T SnapValue(const T& v) {
  if constexpr (std::is_same_v<T, float>) {
    return std::round(v);
  } else {
    return glm::round(v);
  }
}

// A tween of one value of type T (float, vec2, vec3, vec4) read and written
// through functions. Additive tweens write the change since their last step
// on top of whatever the property holds, so several of them add up.
template <class T>
class ValueTweener final : public TweenCore {
 public:
  std::function<T()> getter;
  std::function<void(const T&)> setter;
  T endValue{};
  std::optional<T> from;
  bool additive = false;

  T startValue{};
  T change{};

 protected:
  void Startup() override {
    if (additive) {
      startValue = T{};
      change = endValue;
      lastOffset_ = T{};
      return;
    }
    startValue = from ? *from : getter();
    const T end = relative ? startValue + endValue : endValue;
    change = end - startValue;
  }

  void Render(int loop, float progress, float) override {
    T offset = change * progress;
    if (loopType == LoopType::Incremental) offset += change * static_cast<float>(loop);
    if (additive) {
      T now = getter() + (offset - lastOffset_);
      lastOffset_ = offset;
      setter(now);
      return;
    }
    T value = startValue + offset;
    setter(snapping ? SnapValue(value) : value);
  }

 private:
  T lastOffset_{};
};

}  // namespace detail
}  // namespace eng
