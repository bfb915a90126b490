#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

// The playing state of one clip of an Animation.
struct AnimationState {
  std::shared_ptr<AnimationClip> clip;
  float speed = 1;
  double time = 0;
  float length() const { return clip ? clip->length : 0.0f; }
  const std::string& name() const { return clip->name; }
};

// A simple clip player: plays one of its clips at a time on scaled time,
// looping or once as the clip says; a clip that does not loop stops at its
// end. Events fire by method name on this object.
class Animation : public AnimatedComponent {
 public:
  Animation() = default;

  std::vector<std::shared_ptr<AnimationClip>> clips;
  std::shared_ptr<AnimationClip> clip;  // the default one
  bool playAutomatically = true;

  // The default clip, or the named one; false when there is no such clip.
  bool Play();
  bool Play(const std::string& name);
  // Stops and rewinds.
  void Stop();
  bool isPlaying() const { return playing_ != nullptr; }
  bool IsPlaying(const std::string& name) const;
  // Speed and time of a clip by name; null when the player has no such clip.
  AnimationState* operator[](const std::string& name);

  void Awake() override;
  void OnEnable() override;
  void Step(float scaledDelta, float unscaledDelta) override;

  static void Register();

 private:
  void BuildStates();

  std::vector<AnimationState> states_;
  AnimationState* playing_ = nullptr;
  bool fresh_ = false;
  ClipPlayer player_;
};

}  // namespace eng
