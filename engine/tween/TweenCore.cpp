/*
 * Turns elapsed time into eased progress and fires the callbacks on the way. Advance uses up the
 * delay and passes the rest to Goto, which starts the tween if needed, finds the loop and the
 * position in it, and calls Render. Callbacks may kill the tween, so killed is tested again after
 * those that have work following them.
 */
#include "engine/tween/TweenCore.h"

#include "engine/core/Component.h"

#include <algorithm>

namespace eng::detail {

bool TweenCore::Matches(const Object* targetOrId) const {
  if (!targetOrId) return false;
  if (objectId && objectId->object == targetOrId) return true;
  if (!target || !target->object) return false;
  if (target->object == targetOrId) return true;
  // A scene object stands for the tweens of its components (its transform, its images).
  if (auto* component = dynamic_cast<const Component*>(target->object))
    return reinterpret_cast<const Object*>(component->gameObject()) == targetOrId;
  return false;
}

float TweenCore::Eased(float linear) const {
  if (customEase) return customEase(linear);
  // Unset is kept apart from a chosen ease and becomes the default only here.
  return Evaluate(ease == Ease::Unset ? kDefaultEase : ease, linear, overshoot, period);
}

void TweenCore::Start() {
  started = true;
  Startup();
}

void TweenCore::Advance(float dt) {
  if (killed || !playing) return;
  if (!started && delayElapsed < delay) {
    delayElapsed += dt;
    if (delayElapsed < delay) return;
    // Time beyond the delay isn't lost: with a delay of 0.5, 0.4 already waited and dt 0.3, the
    // tween starts 0.2 seconds in.
    dt = delayElapsed - delay;
    delayElapsed = delay;
  }
  Goto(elapsed + dt);
}

void TweenCore::Goto(double time, bool callbacks) {
  if (killed) return;
  if (!started) {
    Start();
    if (callbacks && onStart) {
      onStart();
      if (killed) return;
    }
  }
  time = std::max(0.0, time);
  int loop = 0;
  float linear = 0;
  bool done = false;
  // Handled apart because the last branch divides by duration. Even an endless tween is done at
  // once here.
  if (duration <= 0) {
    done = true;
    loop = infinite() ? 0 : std::max(1, loops) - 1;
    linear = 1;
  } else if (!infinite() && time >= fullDuration()) {
    done = true;
    time = fullDuration();
    // Dividing would give one loop too many: 3 loops of 2 seconds at time 6 would give loop 3,
    // while the last index is 2.
    loop = std::max(1, loops) - 1;
    linear = 1;
  } else {
    loop = static_cast<int>(std::floor(time / duration));
    linear = static_cast<float>((time - loop * static_cast<double>(duration)) / duration);
  }
  elapsed = time;
  if (callbacks) {
    // Reports each loop boundary crossed since the last call, so one long step can fire several
    // times. The final loop's end is reported below, under done.
    for (int l = lastLoop; l < loop; ++l) {
      if (onStepComplete) onStepComplete();
      if (killed) return;
    }
  }
  lastLoop = loop;
  // Odd loops run backwards: with duration 2 and time 3.5, loop is 1, linear 0.75 and t 0.25.
  const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
  const float t = backwards ? 1.0f - linear : linear;
  Render(loop, Eased(t), t);
  if (callbacks && onUpdate) {
    onUpdate();
    if (killed) return;
  }
  if (done && !completed) {
    completed = true;
    if (!callbacks) return;
    if (onStepComplete) onStepComplete();
    if (killed) return;
    if (onComplete) onComplete();
  }
}

void TweenCore::Rewind() {
  // started stays true, so a replay runs neither Startup nor onStart again.
  if (!started) return;
  completed = false;
  lastLoop = 0;
  elapsed = 0;
  Render(0, Eased(0), 0);
}

void TweenCore::Complete() {
  if (killed || completed) return;
  if (!infinite()) {
    Goto(fullDuration());
    return;
  }
  // An endless tween completes at the end of the loop it is in.
  if (!started) Start();
  const bool backwards = loopType == LoopType::Yoyo && lastLoop % 2 == 1;
  Render(lastLoop, Eased(backwards ? 0.0f : 1.0f), backwards ? 0.0f : 1.0f);
  completed = true;
  if (onComplete) onComplete();
}

void TweenCore::Kill(bool complete) {
  if (killed) return;
  if (complete) Complete();
  if (killed) return;
  // Set before the callbacks, so a Kill made from inside them returns at once.
  killed = true;
  Killed();
  if (onKill) onKill();
}

}  // namespace eng::detail
