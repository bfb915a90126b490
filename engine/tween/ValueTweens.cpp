#include "engine/tween/ValueTweens.h"

namespace eng {

namespace {
// A number handed to a function at every step; the number lives in the
// core, so the tween needs no storage of its own.
class ValueCall final : public detail::TweenCore {
 public:
  float from = 0, to = 0;
  std::function<void(float)> onValue;

 protected:
  void Render(int loop, float progress, float) override {
    const float change = relative ? to : to - from;
    float offset = change * progress;
    if (loopType == LoopType::Incremental) offset += change * static_cast<float>(loop);
    float value = from + offset;
    if (snapping) value = detail::SnapValue(value);
    if (onValue) onValue(value);
  }
};

class DelayedCall final : public detail::TweenCore {
 protected:
  void Render(int, float, float) override {}
};
}  // namespace

Tween DOValue(float from, float to, float duration, std::function<void(float)> onValue) {
  auto core = detail::MakeCore<ValueCall>();
  core->from = from;
  core->to = to;
  core->duration = duration;
  core->onValue = std::move(onValue);
  return Tweens::Add(std::move(core));
}

Tween DODelayedCall(float delay, std::function<void()> fn, bool unscaledTime) {
  auto core = detail::MakeCore<DelayedCall>();
  core->delay = std::max(0.0f, delay);
  core->unscaled = unscaledTime;
  core->ease = Ease::Linear;
  core->onComplete = std::move(fn);
  return Tweens::Add(std::move(core));
}

}  // namespace eng
