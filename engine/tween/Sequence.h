#pragma once

#include "engine/tween/Tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace eng {

namespace detail {

// A timeline of tweens and callbacks played as one tween. Nested tweens
// belong to the sequence from the moment they are added: the manager stops
// running them on their own. Their delays count as part of their place on the
// timeline. A sequence that names no ease plays its timeline linearly.
class SequenceCore final : public TweenCore {
 public:
  struct Item {
    std::shared_ptr<TweenCore> tween;
    std::function<void()> callback;
    float start = 0;
  };

  SequenceCore() { ease = Ease::Linear; }
  // Places a tween or callback at `time`; the sequence grows to hold it.
  void Place(float time, std::shared_ptr<TweenCore> tween, std::function<void()> callback);
  // Moves everything placed so far later by `seconds`.
  void ShiftAll(float seconds);
  float lastStart = 0;

 protected:
  void Render(int loop, float progress, float linear) override;
  void Killed() override;

 private:
  std::vector<Item> items_;
  double lastPosition_ = -1;
  int renderedLoop_ = 0;
};

}  // namespace detail

// A handle to a sequence. Build it on the frame it is made:
//
//   Sequence pulse = Sequence::Create();
//   pulse.Append(DOScale(t, 1.2f, 0.3f)).Append(DOScale(t, 1.0f, 0.3f));
//   pulse.SetLoops(-1);
class Sequence : public Tween {
 public:
  Sequence() = default;
  static Sequence Create();

  // After everything placed so far.
  Sequence& Append(const Tween& tween);
  // At the start of the last tween appended (or inserted), playing beside it.
  Sequence& Join(const Tween& tween);
  // At the beginning, moving everything else later.
  Sequence& Prepend(const Tween& tween);
  Sequence& Insert(float time, const Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float time, std::function<void()> fn);

 private:
  explicit Sequence(const std::shared_ptr<detail::SequenceCore>& core) : Tween(core), sequence_(core) {}
  std::shared_ptr<detail::SequenceCore> Adoptable(const Tween& tween, std::shared_ptr<detail::TweenCore>& child) const;
  std::weak_ptr<detail::SequenceCore> sequence_;
};

}  // namespace eng
