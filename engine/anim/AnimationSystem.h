#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace eng {

// A component the animation system steps once a frame while it is enabled on
// an active object.
class Animated {
 public:
  virtual ~Animated() = default;
  virtual void Step(float scaledDelta, float unscaledDelta) = 0;
};

// A component the animation system steps while it is enabled: it joins the
// system when enabled and leaves when disabled. Subclasses that override
// OnEnable or OnDisable call these first.
class AnimatedComponent : public Component, public Animated {
 public:
  void OnEnable() override;
  void OnDisable() override;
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
