#pragma once

#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float defaultValue = 0;  // bools and triggers: 0 or 1
};

struct AnimatorCondition {
  enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
  std::string parameter;
  Mode mode = Mode::If;
  float threshold = 0;
};

// From `from` ("Any" for every state) to `to` when every condition holds and,
// with an exit time, once the state has played that fraction of its clip.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;
};

struct AnimatorStateData {
  std::string name;
  std::shared_ptr<AnimationClip> clip;
  float speed = 1;
  std::string speedParameter;  // a float parameter multiplying the speed
};

// States, transitions and parameters of an animator, from content:
//   {"parameters": [{"name": "Run", "type": "bool"}, {"name": "LoadSpeed", "type": "float", "default": 1}],
//    "states": [{"name": "Idle", "clip": {...}}, {"name": "ChangeMgz", "clip": "Anim/Rifle_reload",
//                "speedParameter": "LoadSpeed"}],
//    "transitions": [{"from": "Idle", "to": "ChangeMgz", "trigger": "ChangeMgz"},
//                    {"from": "ChangeMgz", "to": "Idle", "exitTime": 1},
//                    {"from": "Any", "to": "Run", "bool": {"Run": true}},
//                    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "Run", "mode": "IfNot"}]}],
//    "defaultState": "Idle"}
// A parameter a transition names but the list does not is made for it (a
// trigger for "trigger", a bool for "bool"). The first state is the default.
class AnimatorController : public Asset {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorStateData> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;

  // Every clip of every state, once each, in state order.
  const std::vector<std::shared_ptr<AnimationClip>>& animationClips() const { return clips_; }
  const AnimatorStateData* FindState(const std::string& name) const;
  const AnimatorParameter* FindParameter(const std::string& name) const;

  // Null when the JSON has no "states" list; anything else that cannot be
  // used is logged at its path and left out. `where` names the source.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json, const std::string& where);
  // The same, reporting below `errors.at()`.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& json, JsonErrors& errors);
  static std::shared_ptr<AnimatorController> FromFile(const std::filesystem::path& file);

 private:
  std::vector<std::shared_ptr<AnimationClip>> clips_;
};

void RegisterAnimatorControllerLoader();

template <>
struct FieldTraits<std::shared_ptr<AnimatorController>> {
  static bool Load(std::shared_ptr<AnimatorController>& v, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace eng
