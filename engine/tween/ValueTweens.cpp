#include "engine/tween/ValueTweens.h"

namespace eng {

Tween DOValue(float from, float to, float duration, std::function<void(float)> onValue) {
  auto core = std::make_shared<detail::ValueTweener<float>>();
  auto value = std::make_shared<float>(from);
  core->from = from;
  core->endValue = to;
  core->duration = duration;
  core->getter = [value] { return *value; };
  core->setter = [value, onValue = std::move(onValue)](const float& v) {
    *value = v;
    if (onValue) onValue(v);
  };
  return Tweens::Add(std::move(core));
}

namespace {
class DelayedCall final : public detail::TweenCore {
 protected:
  void Render(int, float, float) override {}
};
}  // namespace

Tween DODelayedCall(float delay, std::function<void()> fn, bool unscaledTime) {
  auto core = std::make_shared<DelayedCall>();
  core->delay = std::max(0.0f, delay);
  core->unscaled = unscaledTime;
  core->ease = Ease::Linear;
  core->onComplete = std::move(fn);
  return Tweens::Add(std::move(core));
}

}  // namespace eng
