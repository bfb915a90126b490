#pragma once

#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace eng {

// Runs every live tween once a frame, in the tween phase (after Update,
// delayed calls and routines, before LateUpdate), in creation order, so
// several tweens on one property leave the newest one's value. It is an
// engine service made on first use; game code reaches it through the Tween
// handles and the Tweens functions.
class TweenManager {
 public:
  TweenManager();
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The current engine's manager, made and hooked into its frame on first use.
  static TweenManager& Get();
  // Null when the current engine has made no tween yet (or there is no engine).
  static TweenManager* Find();

  void Add(std::shared_ptr<detail::TweenCore> tween);
  void Update();

  // Applies fn to every live tween the predicate picks; returns how many.
  int ForEach(const std::function<bool(const detail::TweenCore&)>& pick,
              const std::function<void(detail::TweenCore&)>& fn);
  int activeCount() const;

 private:
  void Compact();

  std::vector<std::shared_ptr<detail::TweenCore>> tweens_;
  // The tweens a ForEach picked, one list for each ForEach still running
  // (a callback may kill by id inside another kill); kept for reuse so
  // killing a target's tweens allocates nothing.
  std::vector<std::vector<std::shared_ptr<detail::TweenCore>>> picked_;
  std::size_t forEachDepth_ = 0;
  int hookId_ = 0;
  bool walking_ = false;
};

}  // namespace eng
