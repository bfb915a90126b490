#pragma once

#include "engine/core/Object.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace qb {

// A first-in, first-out queue on one ring of storage that only grows: copies
// going back and forth through a pool every shot never allocate, which a deque
// does each time its front block empties.
template <class T>
class RingQueue {
 public:
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  T& front() { return items_[head_]; }
  T& operator[](std::size_t i) { return items_[(head_ + i) % items_.size()]; }
  void pop_front() {
    items_[head_] = T();
    head_ = (head_ + 1) % items_.size();
    --size_;
  }
  template <class... A>
  void emplace_back(A&&... args) {
    if (size_ == items_.size()) Grow();
    items_[(head_ + size_) % items_.size()] = T(std::forward<A>(args)...);
    ++size_;
  }

 private:
  void Grow() {
    std::vector<T> bigger(items_.empty() ? 8 : items_.size() * 2);
    for (std::size_t i = 0; i < size_; ++i) bigger[i] = std::move((*this)[i]);
    items_ = std::move(bigger);
    head_ = 0;
  }

  std::vector<T> items_;
  std::size_t head_ = 0, size_ = 0;
};

// Reusable copies of one template under a holder object. Copies destroyed
// while idle or handed out (a scene load, a stray Destroy) are dropped, never
// handed out again.
class GameObjectPool {
 public:
  using Callback = std::function<void(eng::GameObject*)>;

  eng::Ref<eng::GameObject> Template;
  eng::Ref<eng::Transform> parent;
  RingQueue<eng::Ref<eng::GameObject>> freePool;
  std::vector<eng::Ref<eng::GameObject>> usedPool;
  Callback Spawned;   // run on a copy when it is handed out
  Callback Recycled;  // run on a copy when it is taken back

  // Makes count idle copies under parent; ignored for a null template. With
  // `prewarm` each copy is switched on and off once as it is made, so what
  // its parts do the first time they are switched on (an effect's or a
  // trail's storage, a body joining the physics world) is done with the
  // level and not on the frame the copy is first handed out. Only for
  // templates whose switching on has no effect on the game (bullets, puffs).
  void CreatePool(eng::GameObject* templateObject, int count, eng::Transform* parent, bool prewarm = false);
  // An idle live copy, or a new one when none is left; null without a template.
  eng::GameObject* Spawn();
  // The same, with `prepare` run on the copy before it is handed out (and
  // before Spawned switches it on), e.g. to place it.
  eng::GameObject* Spawn(const std::function<void(eng::GameObject&)>& prepare);
  // Takes back every handed-out copy that `finished` says is done with (an
  // effect that switched itself off); returns how many.
  int RecycleFinished(const std::function<bool(const eng::GameObject&)>& finished);
  // Takes back a copy this pool handed out; false (and nothing done) for any other.
  bool Recycle(eng::GameObject* obj);

 private:
  eng::GameObject* MakeCopy() const;
};

}  // namespace qb
