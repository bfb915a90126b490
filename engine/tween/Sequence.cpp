/*
 * Plays tweens and callbacks along one shared timeline that itself runs as a tween. The builder
 * calls give each addition a start time and stretch the total duration; once the sequence has
 * started they change nothing. From then on Render turns the sequence's progress into a timeline
 * position, moves nested tweens to their local time with Goto, and fires callbacks as the position
 * passes them going forwards. Handles hold the core weakly, so building on a sequence that is gone
 * does nothing.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenStorage.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace eng {
namespace detail {

namespace {
double Span(const TweenCore& t) {
  // An endless tween cannot end a sequence; it plays one loop there.
  return t.delay + (t.infinite() ? t.duration : t.fullDuration());
}
}  // namespace

void SequenceCore::Place(float time, std::shared_ptr<TweenCore> tween, std::function<void()> callback) {
  time = std::max(0.0f, time);
  float end = time;
  if (tween) {
    if (tween->infinite()) {
      Log::Warning("Tween: an endless tween in a sequence plays one loop");
      tween->loops = 1;
    }
    end = time + static_cast<float>(Span(*tween));
  }
  items_.push_back({std::move(tween), std::move(callback), time});
  // The furthest end wins: a one-loop 0.5 s tween with a 0.25 s delay placed at 1 ends at 1.75, so
  // a sequence already 2 s long stays at 2.
  duration = std::max(duration, end);
}

void SequenceCore::ShiftAll(float seconds) {
  for (auto& item : items_) item.start += seconds;
  lastStart += seconds;
  duration += seconds;
}

void SequenceCore::Render(int loop, float progress, float) {
  const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
  if (loop != renderedLoop_) {
    // A loop that restarts first catches up on what the last frame did not reach: later callbacks
    // fire and unfinished tweens jump to their end. Yoyo turns round instead, so it needs no
    // rewind.
    if (loopType != LoopType::Yoyo) {
      // Finish the loop that just ended, then play the timeline from its start.
      for (auto& item : items_) {
        if (item.callback && item.start > lastPosition_) item.callback();
        if (killed) return;
        if (item.tween && !item.tween->killed && !item.tween->TargetLost() && !item.tween->completed)
          item.tween->Goto(item.tween->fullDuration());
      }
      // Rewinds last to first, so when two tweens drive the same property the earlier one's
      // starting value is written last and stands.
      for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->tween && !it->tween->killed && !it->tween->TargetLost()) it->tween->Rewind();
      // Below zero, so that a callback placed at 0 fires again in the new loop.
      lastPosition_ = -1;
    }
    renderedLoop_ = loop;
  }
  const double position = static_cast<double>(progress) * duration;
  for (std::size_t i = 0; i < items_.size() && !killed; ++i) {
    Item& item = items_[i];
    if (item.callback) {
      // The old position is excluded and the new one included: a step from 0.4 to 0.5 fires a
      // callback at 0.5, and the next step does not repeat it.
      if (!backwards && item.start > lastPosition_ && item.start <= position) item.callback();
      continue;
    }
    TweenCore& child = *item.tween;
    if (child.killed) continue;
    if (child.TargetLost()) {
      child.killed = true;
      continue;
    }
    const double local = position - item.start - child.delay;
    if (local < 0) {
      if (child.started && backwards) child.Goto(0);
      continue;
    }
    // Going forwards, a finished tween is left alone so that it does not overwrite a later tween
    // of the same property.
    if (child.completed && local >= child.fullDuration() && !backwards) continue;
    child.Goto(local);
  }
  lastPosition_ = position;
}

void SequenceCore::Killed() {
  for (auto& item : items_)
    if (item.tween && !item.tween->killed) {
      item.tween->killed = true;
      if (!item.tween->TargetLost() && item.tween->onKill) item.tween->onKill();
    }
}

}  // namespace detail

Sequence Sequence::Create() {
  auto core = detail::MakeCore<detail::SequenceCore>();
  Tweens::Add(core);
  return Sequence(core);
}

std::shared_ptr<detail::SequenceCore> Sequence::Adoptable(const Tween& tween,
                                                          std::shared_ptr<detail::TweenCore>& child) const {
  auto sequence = sequence_.lock();
  if (!sequence || sequence->killed) return nullptr;
  if (sequence->started) {
    Log::Warning("Tween: a sequence cannot change once it has started");
    return nullptr;
  }
  child = tween.lock();
  if (!child || child->killed || child->nested) {
    Log::Warning("Tween: only a live tween that is in no sequence can be added to one");
    return nullptr;
  }
  if (child.get() == sequence.get()) return nullptr;
  // Claimed only after the checks have passed, so a refused tween stays as it was. The caller must
  // go on to Place it.
  child->nested = true;
  return sequence;
}

Sequence& Sequence::Append(const Tween& tween) {
  std::shared_ptr<detail::TweenCore> child;
  if (auto s = Adoptable(tween, child)) {
    // Taken before Place grows the duration: after a first 0.3 s tween the next starts at 0.3, and
    // a Join after that starts there too.
    s->lastStart = s->duration;
    s->Place(s->duration, child, nullptr);
  }
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  std::shared_ptr<detail::TweenCore> child;
  if (auto s = Adoptable(tween, child)) s->Place(s->lastStart, child, nullptr);
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  std::shared_ptr<detail::TweenCore> child;
  if (auto s = Adoptable(tween, child)) {
    const float span = child->delay + static_cast<float>(child->infinite() ? child->duration : child->fullDuration());
    // The shift comes first, or the new tween would be moved along with the rest.
    s->ShiftAll(span);
    s->lastStart = 0;
    s->Place(0, child, nullptr);
  }
  return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
  std::shared_ptr<detail::TweenCore> child;
  if (auto s = Adoptable(tween, child)) {
    s->lastStart = time;
    s->Place(time, child, nullptr);
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  auto s = sequence_.lock();
  // Only the length grows: the next Append starts later, while Join still starts beside the
  // previous tween.
  if (s && !s->started) s->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  auto s = sequence_.lock();
  if (s && !s->started) s->ShiftAll(std::max(0.0f, seconds));
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  auto s = sequence_.lock();
  if (s && !s->started) s->Place(s->duration, nullptr, std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
  auto s = sequence_.lock();
  if (s && !s->started) s->Place(time, nullptr, std::move(fn));
  return *this;
}

}  // namespace eng
