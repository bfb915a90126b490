/*
 * Builds animator controllers from JSON, given as a file, a resource path or an object inside a
 * component's field. FromFile and the field loader both end in the FromJson that takes a
 * JsonErrors, which carries the source and the current path so each message says where the problem
 * lies. That function reads parameters, then states, then transitions, since each transition is
 * checked against the states already read and may add parameters the list did not name. The small
 * readers above it turn text into enum values and walk the optional lists.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace eng {
namespace {

// A string is looked up as a resource path; any other JSON is parsed in place as a clip. Problems
// are reported at the path the caller has set, so set errors.at() first.
std::shared_ptr<AnimationClip> ReadClip(const nlohmann::json& j, JsonErrors& errors) {
  if (j.is_string()) {
    auto clip = Resources::TryLoad<AnimationClip>(j.get<std::string>());
    // A clip file that is there but unusable has said why itself.
    if (!clip && !Content::Resolve(j.get<std::string>(), {".json"})) errors.Error("", "no clip \"" + j.get<std::string>() + "\"");
    return clip;
  }
  return AnimationClip::FromJson(j, errors);
}

// Each item of an optional list member at errors.at()/key, its path set while it is read.
template <class Fn>
void ForEachItem(const nlohmann::json& object, const char* key, JsonErrors& errors, Fn fn) {
  const nlohmann::json* list = Json::Find(object, key);
  if (!list) return;
  if (!list->is_array()) {
    errors.Error(key, "expected a list");
    return;
  }
  // The path is saved because set_at replaces it whole, and calls nest: reading "/transitions/2"
  // walks its own "/transitions/2/conditions/0" and must find its old path again afterwards.
  const std::string base = errors.at();
  for (std::size_t i = 0; i < list->size(); ++i) {
    errors.set_at(base + "/" + key + "/" + std::to_string(i));
    if ((*list)[i].is_object())
      fn((*list)[i]);
    else
      errors.Error("", "expected an object");
  }
  // A callback that gives up on its item only returns from itself, so the path is still restored
  // here.
  errors.set_at(base);
}

// The match is exact, including case. On false, `mode` is untouched and the caller drops the
// condition.
bool ReadMode(const std::string& text, AnimatorCondition::Mode& mode) {
  using M = AnimatorCondition::Mode;
  static const std::pair<const char*, M> modes[] = {{"If", M::If},         {"IfNot", M::IfNot},
                                                    {"Greater", M::Greater}, {"Less", M::Less},
                                                    {"Equals", M::Equals}, {"NotEqual", M::NotEqual}};
  for (const auto& [name, m] : modes)
    if (text == name) {
      mode = m;
      return true;
    }
  return false;
}

// Accepts just these four lower-case words; `type` keeps its old value when the result is false.
bool ReadType(const std::string& text, AnimatorParameterType& type) {
  if (text == "float") type = AnimatorParameterType::Float;
  else if (text == "int") type = AnimatorParameterType::Int;
  else if (text == "bool") type = AnimatorParameterType::Bool;
  else if (text == "trigger") type = AnimatorParameterType::Trigger;
  else return false;
  return true;
}

}  // namespace

// The first state with the name wins, so a later duplicate cannot be reached by name. The pointer
// goes into `states` and holds only while that vector is not changed.
const AnimatorStateData* AnimatorController::FindState(const std::string& name) const {
  for (const auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

// Null means undeclared, which is how FromJson decides whether to add a parameter. The pointer
// goes into `parameters` and is lost when that vector grows.
const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
  for (const auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json, const std::string& where) {
  JsonErrors errors(where);
  return FromJson(json, errors);
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json, JsonErrors& errors) {
  const nlohmann::json* states = Json::Find(json, "states");
  if (!states || !states->is_array()) {
    errors.Error("", "a controller is an object with a \"states\" list");
    return nullptr;
  }
  // Whatever cannot be used (a parameter, state, transition or condition) is
  // logged at its path and left out; the controller keeps the rest.
  auto c = std::make_shared<AnimatorController>();
  ForEachItem(json, "parameters", errors, [&](const nlohmann::json& p) {
    AnimatorParameter param;
    // Stays "bool" when the member is left out, so a parameter with just a name is a bool.
    std::string type = "bool";
    Json::ReadMember(p, "type", type, errors);
    const nlohmann::json* name = Json::Find(p, "name");
    if (!name || !name->is_string() || !ReadType(type, param.type)) {
      errors.Error("", "a parameter needs a \"name\" and a \"type\" (float, int, bool, trigger)");
      return;
    }
    param.name = name->get<std::string>();
    // Defaults are kept as floats: true becomes 1 and false 0, while a number is read as it is. A
    // default of another kind is reported under "default", and the parameter is still added.
    if (const nlohmann::json* d = Json::Find(p, "default")) {
      if (d->is_boolean())
        param.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
      else if (!Json::Read(*d, param.defaultValue, errors))
        errors.Error("default", errors.TakeProblem(""));
    }
    c->parameters.push_back(std::move(param));
  });
  ForEachItem(json, "states", errors, [&](const nlohmann::json& s) {
    const nlohmann::json* name = Json::Find(s, "name");
    if (!name || !name->is_string()) {
      errors.Error("", "a state needs a \"name\"");
      return;
    }
    AnimatorStateData state;
    state.name = name->get<std::string>();
    if (const nlohmann::json* clip = Json::Find(s, "clip")) {
      // The path points at the clip only while the clip is read, so later messages about the speed
      // name the state again.
      const std::string at = errors.at();
      errors.set_at(at + "/clip");
      state.clip = ReadClip(*clip, errors);
      errors.set_at(at);
      // The name is written on the clip object itself. If two states share one unnamed clip
      // object, it keeps the name of the first.
      if (state.clip && state.clip->name.empty()) state.clip->name = state.name;
    }
    Json::ReadMember(s, "speed", state.speed, errors);
    Json::ReadMember(s, "speedParameter", state.speedParameter, errors);
    // Compares pointers, not names: two separate clips with equal names are both listed. A state
    // whose clip failed to load is kept without one.
    if (state.clip && std::find(c->clips_.begin(), c->clips_.end(), state.clip) == c->clips_.end())
      c->clips_.push_back(state.clip);
    c->states.push_back(std::move(state));
  });
  // An existing parameter is left alone, so the list's type and default win over what a transition
  // implies. A "Run" listed as a bool stays a bool even if a condition compares it with Greater.
  auto declare = [&](const std::string& name, AnimatorParameterType type) {
    if (!c->FindParameter(name)) c->parameters.push_back({name, type, 0});
  };
  ForEachItem(json, "transitions", errors, [&](const nlohmann::json& t) {
    AnimatorTransition tr;
    tr.from = "Any";
    Json::ReadMember(t, "from", tr.from, errors);
    Json::ReadMember(t, "to", tr.to, errors);
    // "Any" is not looked up as a state. The check comes before the conditions are read, so a
    // dropped transition declares no parameters.
    if (!c->FindState(tr.to) || (tr.from != "Any" && !c->FindState(tr.from))) {
      errors.Error("", "a transition from \"" + tr.from + "\" to \"" + tr.to + "\" names a state that is not there");
      return;
    }
    std::string trigger;
    if (Json::Find(t, "trigger") && Json::ReadMember(t, "trigger", trigger, errors)) {
      declare(trigger, AnimatorParameterType::Trigger);
      tr.conditions.push_back({trigger, AnimatorCondition::Mode::If, 0});
    }
    // Each key becomes one condition: {"Run": true} adds If on Run, and {"Run": false} adds IfNot.
    // All of them must hold together.
    if (const nlohmann::json* flags = Json::Find(t, "bool")) {
      if (!flags->is_object()) errors.Error("bool", "expected an object of flag names");
      // The test is repeated because a wrong type is only logged above, and key() throws on an
      // iterator over something that is not an object.
      for (auto it = flags->begin(); flags->is_object() && it != flags->end(); ++it) {
        declare(it.key(), AnimatorParameterType::Bool);
        const bool want = it.value().is_boolean() && it.value().get<bool>();
        tr.conditions.push_back({it.key(), want ? AnimatorCondition::Mode::If : AnimatorCondition::Mode::IfNot, 0});
      }
    }
    ForEachItem(t, "conditions", errors, [&](const nlohmann::json& cond) {
      AnimatorCondition k;
      std::string mode = "If";
      Json::ReadMember(cond, "parameter", k.parameter, errors);
      Json::ReadMember(cond, "threshold", k.threshold, errors);
      Json::ReadMember(cond, "mode", mode, errors);
      if (k.parameter.empty() || !ReadMode(mode, k.mode)) {
        errors.Error("", "a condition needs a \"parameter\" and a \"mode\" (If, IfNot, Greater, Less, Equals, NotEqual)");
        return;
      }
      // If and IfNot imply a bool, the four comparisons a float. This must run before the
      // condition is moved into the list, which empties its name.
      declare(k.parameter, k.mode == AnimatorCondition::Mode::If || k.mode == AnimatorCondition::Mode::IfNot
                               ? AnimatorParameterType::Bool
                               : AnimatorParameterType::Float);
      tr.conditions.push_back(std::move(k));
    });
    if (Json::Find(t, "exitTime") && Json::ReadMember(t, "exitTime", tr.exitTime, errors)) tr.hasExitTime = true;
    // A transition with nothing to wait for would fire every frame: it waits for the clip's end.
    if (tr.conditions.empty() && !tr.hasExitTime) tr.hasExitTime = true;
    c->transitions.push_back(std::move(tr));
  });
  // The first state stands unless "defaultState" names one that exists; an unknown name is logged
  // and the first is kept. With no states and no name given, the default stays empty without a
  // message.
  c->defaultState = c->states.empty() ? std::string() : c->states.front().name;
  std::string wanted = c->defaultState;
  Json::ReadMember(json, "defaultState", wanted, errors);
  if (!wanted.empty() && !c->FindState(wanted))
    errors.Error("defaultState", "no default state \"" + wanted + "\"");
  else
    c->defaultState = wanted;
  return c;
}

// The controller is named after the file without folder or extension: "Anim/Rifle.json" gives
// "Rifle".
std::shared_ptr<AnimatorController> AnimatorController::FromFile(const std::filesystem::path& file) {
  JsonErrors errors(Content::DisplayName(file));
  auto json = Json::ReadFile(file, errors.file());
  if (!json) return nullptr;
  auto c = FromJson(*json, errors);
  if (c) c->name = file.stem().string();
  return c;
}

void RegisterAnimatorControllerLoader() {
  Resources::RegisterLoader<AnimatorController>(
      {".json"}, [](const std::filesystem::path& f) { return AnimatorController::FromFile(f); });
}

// Null clears the field, a string is a resource path and an object is parsed in place. The last
// two return true even when `v` ends up null, as the reason is logged by then; false comes only
// from the wrong kind of JSON.
bool FieldTraits<std::shared_ptr<AnimatorController>>::Load(std::shared_ptr<AnimatorController>& v,
                                                            const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return true;
  }
  if (j.is_string()) {
    v = Resources::TryLoad<AnimatorController>(j.get<std::string>());
    // A controller file that is there but unusable has said why itself.
    if (!v && !Content::Resolve(j.get<std::string>(), {".json"}))
      ctx.Error("", "no animator controller \"" + j.get<std::string>() + "\"");
    return true;
  }
  if (!j.is_object()) return ctx.Expected("a controller object or a controller's resource path");
  v = AnimatorController::FromJson(j, ctx);
  return true;
}

}  // namespace eng
