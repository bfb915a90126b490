#pragma once

#include <vector>

namespace eng {

// A component the animation system steps once a frame while it is enabled on
// an active object.
class Animated {
 public:
  virtual ~Animated() = default;
  virtual void Step(float scaledDelta, float unscaledDelta) = 0;
};

// Steps animators, clip players and skeletal graphics once a frame, in the
// tween phase (after Update, before LateUpdate), in the order they were
// enabled. An engine service made on first use.
class AnimationSystem {
 public:
  AnimationSystem() = default;
  ~AnimationSystem();
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  static AnimationSystem& Get();
  static AnimationSystem* Find();

  void Add(Animated* animated);
  void Remove(Animated* animated);
  void Update(float scaledDelta, float unscaledDelta);

 private:
  std::vector<Animated*> list_;
  bool walking_ = false;
  int hookId_ = 0;
};

}  // namespace eng
