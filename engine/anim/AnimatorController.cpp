#include "engine/anim/AnimatorController.h"

#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace eng {
namespace {

bool Fail(const std::string& where, const std::string& what) {
  Log::Error("AnimatorController " + where + ": " + what);
  return false;
}

std::shared_ptr<AnimationClip> ReadClip(const nlohmann::json& j, const std::string& where) {
  if (j.is_string()) {
    auto clip = Resources::Load<AnimationClip>(j.get<std::string>());
    if (!clip) Fail(where, "no clip \"" + j.get<std::string>() + "\"");
    return clip;
  }
  return AnimationClip::FromJson(j, where);
}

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

bool ReadType(const std::string& text, AnimatorParameterType& type) {
  if (text == "float") type = AnimatorParameterType::Float;
  else if (text == "int") type = AnimatorParameterType::Int;
  else if (text == "bool") type = AnimatorParameterType::Bool;
  else if (text == "trigger") type = AnimatorParameterType::Trigger;
  else return false;
  return true;
}

}  // namespace

const AnimatorStateData* AnimatorController::FindState(const std::string& name) const {
  for (const auto& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
  for (const auto& p : parameters)
    if (p.name == name) return &p;
  return nullptr;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& json, const std::string& where) {
  if (!json.is_object() || !json.contains("states") || !json["states"].is_array()) {
    Fail(where, "a controller is an object with a \"states\" list");
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  for (const auto& p : json.value("parameters", nlohmann::json::array())) {
    AnimatorParameter param;
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string() ||
        !ReadType(p.value("type", std::string("bool")), param.type)) {
      Fail(where, "a parameter needs a \"name\" and a \"type\" (float, int, bool, trigger)");
      return nullptr;
    }
    param.name = p["name"].get<std::string>();
    if (p.contains("default")) {
      const auto& d = p["default"];
      param.defaultValue = d.is_boolean() ? (d.get<bool>() ? 1.0f : 0.0f) : d.is_number() ? d.get<float>() : 0.0f;
    }
    c->parameters.push_back(std::move(param));
  }
  for (const auto& s : json["states"]) {
    if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
      Fail(where, "a state needs a \"name\"");
      return nullptr;
    }
    AnimatorStateData state;
    state.name = s["name"].get<std::string>();
    if (s.contains("clip")) {
      state.clip = ReadClip(s["clip"], where + " state \"" + state.name + "\"");
      if (state.clip && state.clip->name.empty()) state.clip->name = state.name;
    }
    state.speed = s.value("speed", 1.0f);
    state.speedParameter = s.value("speedParameter", std::string());
    if (state.clip && std::find(c->clips_.begin(), c->clips_.end(), state.clip) == c->clips_.end())
      c->clips_.push_back(state.clip);
    c->states.push_back(std::move(state));
  }
  auto declare = [&](const std::string& name, AnimatorParameterType type) {
    if (!c->FindParameter(name)) c->parameters.push_back({name, type, 0});
  };
  for (const auto& t : json.value("transitions", nlohmann::json::array())) {
    AnimatorTransition tr;
    tr.from = t.value("from", std::string("Any"));
    tr.to = t.value("to", std::string());
    if (!c->FindState(tr.to) || (tr.from != "Any" && !c->FindState(tr.from))) {
      Fail(where, "a transition from \"" + tr.from + "\" to \"" + tr.to + "\" names a state that is not there");
      continue;
    }
    if (t.contains("trigger") && t["trigger"].is_string()) {
      const std::string name = t["trigger"].get<std::string>();
      declare(name, AnimatorParameterType::Trigger);
      tr.conditions.push_back({name, AnimatorCondition::Mode::If, 0});
    }
    if (t.contains("bool") && t["bool"].is_object()) {
      for (auto it = t["bool"].begin(); it != t["bool"].end(); ++it) {
        declare(it.key(), AnimatorParameterType::Bool);
        const bool want = it.value().is_boolean() && it.value().get<bool>();
        tr.conditions.push_back({it.key(), want ? AnimatorCondition::Mode::If : AnimatorCondition::Mode::IfNot, 0});
      }
    }
    for (const auto& cond : t.value("conditions", nlohmann::json::array())) {
      AnimatorCondition k;
      k.parameter = cond.value("parameter", std::string());
      k.threshold = cond.value("threshold", 0.0f);
      if (k.parameter.empty() || !ReadMode(cond.value("mode", std::string("If")), k.mode)) {
        Fail(where, "a condition needs a \"parameter\" and a \"mode\" (If, IfNot, Greater, Less, Equals, NotEqual)");
        continue;
      }
      declare(k.parameter, k.mode == AnimatorCondition::Mode::If || k.mode == AnimatorCondition::Mode::IfNot
                               ? AnimatorParameterType::Bool
                               : AnimatorParameterType::Float);
      tr.conditions.push_back(std::move(k));
    }
    if (t.contains("exitTime") && t["exitTime"].is_number()) {
      tr.hasExitTime = true;
      tr.exitTime = t["exitTime"].get<float>();
    }
    // A transition with nothing to wait for would fire every frame: it waits for the clip's end.
    if (tr.conditions.empty() && !tr.hasExitTime) tr.hasExitTime = true;
    c->transitions.push_back(std::move(tr));
  }
  c->defaultState = json.value("defaultState", c->states.empty() ? std::string() : c->states.front().name);
  if (!c->defaultState.empty() && !c->FindState(c->defaultState)) {
    Fail(where, "no default state \"" + c->defaultState + "\"");
    c->defaultState = c->states.empty() ? std::string() : c->states.front().name;
  }
  return c;
}

std::shared_ptr<AnimatorController> AnimatorController::FromFile(const std::filesystem::path& file) {
  auto text = Content::ReadFile(file);
  if (!text) {
    Log::Error("AnimatorController: cannot read " + file.string());
    return nullptr;
  }
  auto c = FromJson(nlohmann::json::parse(*text, nullptr, false), file.string());
  if (c) c->name = file.stem().string();
  return c;
}

void RegisterAnimatorControllerLoader() {
  Resources::RegisterLoader<AnimatorController>(
      {".json"}, [](const std::filesystem::path& f) { return AnimatorController::FromFile(f); });
}

bool FieldTraits<std::shared_ptr<AnimatorController>>::Load(std::shared_ptr<AnimatorController>& v,
                                                            const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return true;
  }
  if (j.is_string()) {
    v = Resources::Load<AnimatorController>(j.get<std::string>());
    if (!v) ctx.Error("controller", "no animator controller \"" + j.get<std::string>() + "\"");
    return true;
  }
  if (!j.is_object()) return false;
  v = AnimatorController::FromJson(j, ctx.file());
  return v != nullptr;
}

}  // namespace eng
