/*
 * Runs a state machine over animation clips. Setters store parameter values as floats; each Step
 * first looks for one transition whose conditions hold, then advances the state's time, fires the
 * events passed and samples the clip. Enter is the one way into a state for Reset, Play and
 * transitions alike, so that time, freshness and the player's binding change together.
 */
#include "engine/anim/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
const std::vector<std::shared_ptr<AnimationClip>> kNoClips;
const std::string kNoState;
}  // namespace

void Animator::set_controller(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  Reset();
}

const std::vector<std::shared_ptr<AnimationClip>>& Animator::animationClips() const {
  return controller_ ? controller_->animationClips() : kNoClips;
}

// Drops all values set so far and returns to the defaults, then enters the default state at time
// 0.
void Animator::Reset() {
  values_.clear();
  state_ = nullptr;
  if (!controller_) return;
  for (const auto& p : controller_->parameters) values_[p.name] = p.defaultValue;
  std::size_t curves = 0;
  for (const auto& state : controller_->states)
    if (state.clip) curves = std::max(curves, state.clip->curves.size());
  // Reserves for the state with the most curves, so later changes of state need not grow the list
  // of bindings.
  player_.Reserve(curves);
  Enter(controller_->FindState(controller_->defaultState), 0);
}

void Animator::Enter(const AnimatorStateData* state, float normalizedTime) {
  state_ = state;
  const float length = state && state->clip ? state->clip->length : 0.0f;
  // The time is a fraction of the clip: 0.5 in a clip of 0.8 seconds starts at 0.4. A state
  // without a clip starts at 0.
  time_ = normalizedTime * length;
  fresh_ = true;
  if (state) player_.Bind(state->clip, gameObject());
}

float* Animator::Parameter(const std::string& name, AnimatorParameterType type, bool warn) {
  const AnimatorParameter* p = controller_ ? controller_->FindParameter(name) : nullptr;
  // Float and Int parameters stand in for each other, as both are stored as floats. Bool and
  // Trigger match only their own type.
  const bool fits = p && (p->type == type || (type != AnimatorParameterType::Trigger &&
                                              p->type != AnimatorParameterType::Trigger &&
                                              type != AnimatorParameterType::Bool && p->type != AnimatorParameterType::Bool));
  if (fits) return &values_[name];
  // Each name is warned about once, since a setter may well be called every frame.
  if (warn && std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.push_back(name);
    Log::Warning("Animator on \"" + (gameObject() ? gameObject()->name() : name) + "\": no parameter \"" + name +
                 "\" of that type");
  }
  return nullptr;
}

float Animator::ParameterValue(const std::string& name) const {
  // An unknown parameter reads as 0 without a warning, so GetBool gives false for it.
  auto it = values_.find(name);
  return it == values_.end() ? 0.0f : it->second;
}

void Animator::SetTrigger(const std::string& name) {
  if (float* v = Parameter(name, AnimatorParameterType::Trigger, true)) *v = 1;
}
void Animator::ResetTrigger(const std::string& name) {
  if (float* v = Parameter(name, AnimatorParameterType::Trigger, true)) *v = 0;
}
void Animator::SetBool(const std::string& name, bool value) {
  if (float* v = Parameter(name, AnimatorParameterType::Bool, true)) *v = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(const std::string& name) const { return ParameterValue(name) > 0.5f; }
void Animator::SetFloat(const std::string& name, float value) {
  if (float* v = Parameter(name, AnimatorParameterType::Float, true)) *v = value;
}
float Animator::GetFloat(const std::string& name) const { return ParameterValue(name); }
void Animator::SetInteger(const std::string& name, int value) {
  if (float* v = Parameter(name, AnimatorParameterType::Int, true)) *v = static_cast<float>(value);
}
int Animator::GetInteger(const std::string& name) const { return static_cast<int>(std::lround(ParameterValue(name))); }

void Animator::Play(const std::string& state, int, float normalizedTime) {
  const AnimatorStateData* s = controller_ ? controller_->FindState(state) : nullptr;
  if (!s) {
    Log::Warning("Animator on \"" + (gameObject() ? gameObject()->name() : name()) + "\": no state \"" + state + "\"");
    return;
  }
  Enter(s, normalizedTime);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  if (layer != 0 || !state_) return info;
  info.name = state_->name;
  info.length = state_->clip ? state_->clip->length : 0.0f;
  // This is not wrapped for looping clips: a time of 1.2 in a clip of 0.5 gives 2.4, whose whole
  // part is the number of loops done. Without a length it is 1, so an exit time of up to 1 is met
  // at once.
  info.normalizedTime = info.length > 0 ? static_cast<float>(time_ / info.length) : 1.0f;
  info.speed = state_->speed;
  return info;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
  if (layer != 0 || !state_ || !state_->clip) return {};
  return {{state_->clip, 1.0f}};
}

const std::string& Animator::currentState() const { return state_ ? state_->name : kNoState; }

bool Animator::Holds(const AnimatorCondition& c) const {
  const float v = ParameterValue(c.parameter);
  switch (c.mode) {
    case AnimatorCondition::Mode::If: return v > 0.5f;
    case AnimatorCondition::Mode::IfNot: return v <= 0.5f;
    case AnimatorCondition::Mode::Greater: return v > c.threshold;
    case AnimatorCondition::Mode::Less: return v < c.threshold;
    case AnimatorCondition::Mode::Equals: return v == c.threshold;
    case AnimatorCondition::Mode::NotEqual: return v != c.threshold;
  }
  return false;
}

void Animator::Awake() {
  // A state entered before Awake, by Play or set_controller, is kept.
  if (!state_) Reset();
}

void Animator::Step(float scaledDelta, float unscaledDelta) {
  if (!controller_ || !state_) return;
  // Taken before the time advances, so an exit time is met on the step after the one that reached
  // it.
  const float normalized = GetCurrentAnimatorStateInfo(0).normalizedTime;
  // Transitions from any state come first, then the current state's, in file order.
  for (int pass = 0; pass < 2; ++pass) {
    bool moved = false;
    for (const auto& t : controller_->transitions) {
      const bool fromHere = pass == 0 ? t.from == "Any" : t.from == state_->name;
      // An "Any" transition into the current state is skipped; while its conditions held, it would
      // restart that state on every step.
      if (!fromHere || (pass == 0 && t.to == state_->name)) continue;
      if (t.hasExitTime && normalized < t.exitTime) continue;
      // An empty list of conditions counts as met, so such a transition waits only for its exit
      // time, if it has one.
      if (!std::all_of(t.conditions.begin(), t.conditions.end(), [&](const auto& c) { return Holds(c); })) continue;
      for (const auto& c : t.conditions) {
        const AnimatorParameter* p = controller_->FindParameter(c.parameter);
        // Only the transition that is taken uses up its triggers. A trigger that no transition has
        // used stays set for later steps.
        if (p && p->type == AnimatorParameterType::Trigger) values_[c.parameter] = 0;
      }
      Enter(controller_->FindState(t.to), 0);
      moved = true;
      break;
    }
    // At most one transition is taken in a step, so a chain of states needs one step for each.
    if (moved) break;
  }

  // The factors multiply: a delta of 0.02 at animator speed 1.5 and state speed 2 advances 0.06.
  float delta = (updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDelta : scaledDelta) * speed * state_->speed;
  if (!state_->speedParameter.empty()) delta *= ParameterValue(state_->speedParameter);
  const double from = time_;
  // Time never runs backwards; a negative speed holds the pose.
  time_ += std::max(0.0f, delta);
  const bool fresh = fresh_;
  fresh_ = false;
  Ref<Animator> self(this);
  player_.Bind(state_->clip, gameObject());
  player_.FireEvents(from, time_, fresh);
  // A receiver may have destroyed, disabled or switched this animator. After a switch the code
  // below uses the new state, which Enter has already bound, with its own time.
  if (!self || !isActiveAndEnabled() || !state_ || !state_->clip) return;
  const float length = state_->clip->length;
  float at = static_cast<float>(time_);
  // At time 1.2 a looping clip of length 0.5 is sampled at 0.2, while one that does not loop holds
  // its end at 0.5.
  if (length > 0) at = state_->clip->loop ? static_cast<float>(std::fmod(time_, length)) : std::min(at, length);
  player_.Sample(at);
}

void Animator::Register() {
  TypeRegistry::Get()
      .Register<Animator>("Animator")
      .Field("controller", &Animator::controller_)
      .Field("speed", &Animator::speed)
      .Field("updateMode", &Animator::updateMode);
}

}  // namespace eng
