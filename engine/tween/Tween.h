#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>
#include <string>

namespace eng {

class Object;

// A handle to a running tween, in the fluent style the game is written in:
//
//   DOMove(transform, target, 1.0f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete(fn);
//   Tween fade = DOFade(text, 0.0f, 1.0f).SetUpdate(true);
//   if (fade) fade.Kill();
//
// The DO... functions (TransformTweens.h, UiTweens.h, ValueTweens.h) make a
// tween, which starts on its own in the next tween phase; the setters below
// then shape it and may be chained in any order on the frame it is made.
// The handle is weak: it reads false once the tween is complete or killed.
//
// Semantics:
// - Start values are read when the tween starts, after its delay.
// - A tween that names no ease uses OutQuad.
// - Tweens update in creation order; a later tween of a property wins.
// - A tween bound to a target (the transform, image... it drives) ends
//   silently, with no callbacks, once that target is destroyed.
// - Completing a tween also kills it: OnComplete runs, then OnKill.
class Tween {
 public:
  Tween() = default;
  explicit Tween(const std::shared_ptr<detail::TweenCore>& core) : core_(core) {}

  // Still running (possibly paused or waiting for its delay).
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }
  bool IsPlaying() const;
  bool IsComplete() const;
  // Duration of one loop, or of all loops (infinite for endless ones); the delay is not included.
  float Duration(bool includeLoops = true) const;
  // Seconds played since the delay ended.
  float Elapsed() const;
  int CompletedLoops() const;

  Tween& SetEase(Ease ease, float overshootOrAmplitude = kDefaultOvershoot, float period = 0.0f);
  Tween& SetEase(EaseFunction ease);
  Tween& SetDelay(float seconds);
  // loops: -1 for ever. Incremental loops carry on from where the last ended.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // True: runs on real time, ignoring the time scale.
  Tween& SetUpdate(bool unscaledTime);
  // The end value is an offset from the start value (read when the tween starts).
  Tween& SetRelative(bool relative = true);
  // Rounds the values written to whole numbers.
  Tween& SetSnapping(bool snapping = true);
  Tween& SetId(const std::string& id);
  Tween& SetId(const Object* id);
  Tween& SetTarget(const Object* target);

  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  // After each loop, and at the end.
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  // When the tween is killed, by hand or because it completed.
  Tween& OnKill(std::function<void()> fn);

  void Pause();
  void Play();
  void TogglePause();
  // With complete, jumps to the end value and runs OnComplete first.
  void Kill(bool complete = false);
  void Complete();

  detail::TweenCore* core() const { return core_.lock().get(); }
  std::shared_ptr<detail::TweenCore> lock() const { return core_.lock(); }

  friend bool operator==(const Tween& a, const Tween& b) { return a.core() == b.core(); }

 private:
  std::weak_ptr<detail::TweenCore> core_;
};

// Tweens by target or id, and all at once. A target matches the tweens bound
// to it, those given it as an id, and, for a scene object, the tweens bound to
// its components (its transform, its images). Each returns how many it touched.
namespace Tweens {
int Kill(const Object* targetOrId, bool complete = false);
int Kill(const std::string& id, bool complete = false);
int KillAll(bool complete = false);
int Complete(const Object* targetOrId);
int Complete(const std::string& id);
int Pause(const Object* targetOrId);
int Pause(const std::string& id);
int Play(const Object* targetOrId);
int Play(const std::string& id);
int PauseAll();
int PlayAll();
bool IsTweening(const Object* targetOrId);
bool IsTweening(const std::string& id);
int ActiveCount();
// Registers a new tween with the current engine's manager and returns its handle.
Tween Add(std::shared_ptr<detail::TweenCore> core);
}  // namespace Tweens

}  // namespace eng
