/*
 * Forwards handle calls to a shared TweenCore through a weak pointer, and applies the same
 * operations in bulk through the manager. Each handle method locks the pointer first, so once the
 * core is freed the setters and controls do nothing and the queries return false or zero; the lock
 * also keeps the core alive while its callbacks run. Setters only store fields, which the core
 * reads later as it starts or advances. The bulk functions pair a predicate with an action and
 * hand both to TweenManager::ForEach, which skips killed and nested tweens.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"

namespace eng {

bool Tween::IsActive() const {
  auto c = core_.lock();
  return c && !c->killed && !c->TargetLost();
}

bool Tween::IsPlaying() const {
  auto c = core_.lock();
  return c && !c->killed && c->playing;
}

bool Tween::IsComplete() const {
  auto c = core_.lock();
  return c && c->completed;
}

float Tween::Duration(bool includeLoops) const {
  auto c = core_.lock();
  if (!c) return 0;
  return includeLoops ? static_cast<float>(c->fullDuration()) : c->duration;
}

float Tween::Elapsed() const {
  auto c = core_.lock();
  return c ? static_cast<float>(c->elapsed) : 0.0f;
}

int Tween::CompletedLoops() const {
  auto c = core_.lock();
  if (!c) return 0;
  // lastLoop is the index of the loop in progress, so it ends one short: after 3 loops it holds 2,
  // and the count has to come from loops.
  return c->completed ? std::max(1, c->loops) : c->lastLoop;
}

Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude, float period) {
  if (auto c = core_.lock()) {
    c->ease = ease;
    c->overshoot = overshootOrAmplitude;
    c->period = period;
    // Eased prefers customEase, so a function left from an earlier call would hide the ease chosen
    // here.
    c->customEase = nullptr;
  }
  return *this;
}

Tween& Tween::SetEase(EaseFunction ease) {
  // Leaves ease untouched; an empty function makes Eased fall back to it.
  if (auto c = core_.lock()) c->customEase = std::move(ease);
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  // Advance looks at the delay only until the tween starts, so a later change has no effect.
  if (auto c = core_.lock()) c->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
  if (auto c = core_.lock()) {
    // Any negative count becomes -1, the endless mark, and 0 becomes 1, so a tween plays at least
    // once.
    c->loops = loops < 0 ? -1 : std::max(1, loops);
    c->loopType = type;
  }
  return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
  if (auto c = core_.lock()) c->unscaled = unscaledTime;
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  // ValueTweener reads this in Startup, so it has to be set before the tween starts.
  if (auto c = core_.lock()) c->relative = relative;
  return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
  if (auto c = core_.lock()) c->snapping = snapping;
  return *this;
}

Tween& Tween::SetId(const std::string& id) {
  if (auto c = core_.lock()) c->stringId = id;
  return *this;
}

Tween& Tween::SetId(const Object* id) {
  if (auto c = core_.lock()) c->objectId = id ? id->lifeline() : nullptr;
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  // Null unbinds the tween, which then can't be ended by a lost target.
  if (auto c = core_.lock()) c->target = target ? target->lifeline() : nullptr;
  return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
  if (auto c = core_.lock()) c->onStart = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  if (auto c = core_.lock()) c->onUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
  if (auto c = core_.lock()) c->onStepComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  if (auto c = core_.lock()) c->onComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
  if (auto c = core_.lock()) c->onKill = std::move(fn);
  return *this;
}

void Tween::Pause() {
  // Advance returns early while this is false, which freezes the delay as well. Complete still
  // works on a paused tween, since Goto doesn't test playing.
  if (auto c = core_.lock()) c->playing = false;
}
void Tween::Play() {
  if (auto c = core_.lock()) c->playing = true;
}
void Tween::TogglePause() {
  if (auto c = core_.lock()) c->playing = !c->playing;
}

void Tween::Kill(bool complete) {
  auto c = core_.lock();
  if (!c || c->killed) return;
  if (c->TargetLost()) {
    // Sets the flag directly because TweenCore::Kill would run Killed and onKill. The manager
    // drops the entry when it next compacts.
    c->killed = true;
    return;
  }
  c->Kill(complete);
}

void Tween::Complete() {
  auto c = core_.lock();
  if (!c || c->killed || c->TargetLost()) return;
  c->Complete();
  // Outside a sequence a completed tween is done with; inside, its sequence decides.
  if (!c->nested) c->Kill(false);
}

namespace Tweens {
namespace {

using Pick = std::function<bool(const detail::TweenCore&)>;

// Uses Find, so a bulk call made before the first tween returns 0 instead of creating a manager.
int Each(const Pick& pick, const std::function<void(detail::TweenCore&)>& fn) {
  TweenManager* manager = TweenManager::Find();
  if (!manager) return 0;
  // Tweens whose target is gone are left to the manager, which drops them silently.
  return manager->ForEach([&](const detail::TweenCore& t) { return !t.TargetLost() && pick(t); }, fn);
}

Pick ByObject(const Object* o) {
  // Matches rejects null, so a null argument picks no tweens rather than all of them.
  return [o](const detail::TweenCore& t) { return t.Matches(o); };
}
// By reference: the id outlives the walk, and a long id copied into the
// pick would be a heap copy on every kill.
Pick ById(const std::string& id) {
  // The optional is tested first, so a tween without an id doesn't match even an empty string.
  return [&id](const detail::TweenCore& t) { return t.stringId && *t.stringId == id; };
}
Pick Any() {
  return [](const detail::TweenCore&) { return true; };
}

void KillOne(detail::TweenCore& t, bool complete) { t.Kill(complete); }
// If a callback in Complete has already killed the tween, the Kill that follows returns at once
// and onKill isn't run twice.
void CompleteOne(detail::TweenCore& t) {
  t.Complete();
  t.Kill(false);
}

}  // namespace

int Kill(const Object* targetOrId, bool complete) {
  return Each(ByObject(targetOrId), [complete](detail::TweenCore& t) { KillOne(t, complete); });
}
int Kill(const std::string& id, bool complete) {
  return Each(ById(id), [complete](detail::TweenCore& t) { KillOne(t, complete); });
}
int KillAll(bool complete) {
  return Each(Any(), [complete](detail::TweenCore& t) { KillOne(t, complete); });
}
int Complete(const Object* targetOrId) { return Each(ByObject(targetOrId), CompleteOne); }
int Complete(const std::string& id) { return Each(ById(id), CompleteOne); }
int Pause(const Object* targetOrId) {
  return Each(ByObject(targetOrId), [](detail::TweenCore& t) { t.playing = false; });
}
int Pause(const std::string& id) {
  return Each(ById(id), [](detail::TweenCore& t) { t.playing = false; });
}
int Play(const Object* targetOrId) {
  return Each(ByObject(targetOrId), [](detail::TweenCore& t) { t.playing = true; });
}
int Play(const std::string& id) {
  return Each(ById(id), [](detail::TweenCore& t) { t.playing = true; });
}
int PauseAll() {
  return Each(Any(), [](detail::TweenCore& t) { t.playing = false; });
}
int PlayAll() {
  return Each(Any(), [](detail::TweenCore& t) { t.playing = true; });
}
bool IsTweening(const Object* targetOrId) {
  // The empty action leaves ForEach only counting, so paused and delayed tweens are included.
  return Each(ByObject(targetOrId), [](detail::TweenCore&) {}) > 0;
}
bool IsTweening(const std::string& id) {
  return Each(ById(id), [](detail::TweenCore&) {}) > 0;
}
int ActiveCount() {
  TweenManager* manager = TweenManager::Find();
  return manager ? manager->activeCount() : 0;
}

Tween Add(std::shared_ptr<detail::TweenCore> core) {
  // The handle takes its weak reference before the move below empties core; from then on the
  // manager holds the owning pointer.
  Tween handle(core);
  TweenManager::Get().Add(std::move(core));
  return handle;
}

}  // namespace Tweens
}  // namespace eng
