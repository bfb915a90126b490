#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;  // keeps growing past 1 for a clip that does not loop
  float length = 0;
  float speed = 1;
  bool IsName(const std::string& n) const { return name == n; }
};

struct AnimatorClipInfo {
  std::shared_ptr<AnimationClip> clip;
  float weight = 1;
};

// Plays the states of a controller: named parameters (triggers, bools,
// floats, ints) pick transitions; the current state's clip writes its curves
// onto this object's tree and fires its events by method name on this
// object. One layer; a transition switches at once. A trigger stays set
// until a transition uses it. Steps on scaled time, or real time with
// UnscaledTime, times `speed`.
class Animator : public AnimatedComponent {
 public:
  Animator() = default;

  const AnimatorController* runtimeAnimatorController() const { return controller_.get(); }
  void set_controller(std::shared_ptr<AnimatorController> controller);
  const std::vector<std::shared_ptr<AnimationClip>>& animationClips() const;

  void SetTrigger(const std::string& name);
  void ResetTrigger(const std::string& name);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void SetFloat(const std::string& name, float value);
  float GetFloat(const std::string& name) const;
  void SetInteger(const std::string& name, int value);
  int GetInteger(const std::string& name) const;

  float speed = 1;
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

  // Jumps to a state by name (logged when there is none).
  void Play(const std::string& state, int layer = -1, float normalizedTime = 0);
  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  // The clip playing on the layer; empty for a state with no clip or a layer that is not there.
  std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
  const std::string& currentState() const;

  void Awake() override;
  void Step(float scaledDelta, float unscaledDelta) override;

  static void Register();

 private:
  float* Parameter(const std::string& name, AnimatorParameterType type, bool warn);
  float ParameterValue(const std::string& name) const;
  bool Holds(const AnimatorCondition& c) const;
  void Enter(const AnimatorStateData* state, float normalizedTime);
  void Reset();

  std::shared_ptr<AnimatorController> controller_;
  std::map<std::string, float> values_;
  std::vector<std::string> warned_;
  const AnimatorStateData* state_ = nullptr;
  double time_ = 0;
  bool fresh_ = true;  // events at the state's very start still to fire
  ClipPlayer player_;
};

}  // namespace eng
