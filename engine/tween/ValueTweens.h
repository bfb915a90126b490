#pragma once

#include "engine/tween/Tween.h"
#include "engine/tween/TweenStorage.h"

#include <functional>
#include <memory>

namespace eng {

class Object;

// The general tween: drives any value through a getter and a setter. T is
// float, glm::vec2, glm::vec3 or glm::vec4. `target` (may be null) is what the
// tween is bound to: killing by target finds it there, and the tween ends
// silently once the target is destroyed.
template <class T>
Tween DOTo(const Object* target, std::function<T()> getter, std::function<void(const T&)> setter, const T& endValue,
           float duration) {
  auto core = detail::MakeCore<detail::ValueTweener<T>>();
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->endValue = endValue;
  core->duration = duration;
  if (target) core->target = target->lifeline();
  return Tweens::Add(std::move(core));
}

// Like DOTo, but the value moves by `change` on top of whatever the property
// holds, so several at once add up.
template <class T>
Tween DOBlendableBy(const Object* target, std::function<T()> getter, std::function<void(const T&)> setter,
                    const T& change, float duration) {
  auto core = detail::MakeCore<detail::ValueTweener<T>>();
  core->getter = std::move(getter);
  core->setter = std::move(setter);
  core->endValue = change;
  core->additive = true;
  core->duration = duration;
  if (target) core->target = target->lifeline();
  return Tweens::Add(std::move(core));
}

// A value from `from` to `to`, handed to onValue at every step (and at the end).
Tween DOValue(float from, float to, float duration, std::function<void(float)> onValue);
// Calls fn after `delay` seconds (scaled unless unscaledTime).
Tween DODelayedCall(float delay, std::function<void()> fn, bool unscaledTime = false);

}  // namespace eng
