#include "engine/anim/AnimationClip.h"

#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace eng {

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  if (interpolation == Interpolation::Constant || b.time <= a.time) return a.value;
  float u = (time - a.time) / (b.time - a.time);
  if (interpolation == Interpolation::Smooth) u = u * u * (3.0f - 2.0f * u);
  return a.value + (b.value - a.value) * u;
}

namespace {

bool Fail(const std::string& where, const std::string& what) {
  Log::Error("AnimationClip " + where + ": " + what);
  return false;
}

bool ReadCurve(const nlohmann::json& j, const std::string& where, AnimationCurve& curve) {
  if (!j.is_object() || !j.contains("property") || !j["property"].is_string())
    return Fail(where, "a curve needs a \"property\"");
  curve.path = j.value("path", std::string());
  curve.property = j["property"].get<std::string>();
  const std::string interp = j.value("interpolation", std::string("linear"));
  if (interp == "constant")
    curve.interpolation = AnimationCurve::Interpolation::Constant;
  else if (interp == "smooth")
    curve.interpolation = AnimationCurve::Interpolation::Smooth;
  else if (interp != "linear")
    return Fail(where, "unknown interpolation \"" + interp + "\"");
  if (!j.contains("keys") || !j["keys"].is_array()) return Fail(where, "a curve needs \"keys\"");
  for (const auto& k : j["keys"]) {
    if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
      return Fail(where, "a key is [time, value]");
    curve.keys.push_back({k[0].get<float>(), k[1].get<float>()});
  }
  std::stable_sort(curve.keys.begin(), curve.keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  return true;
}

struct Resolvers {
  std::vector<PropertyResolver> list;
};
Resolvers& AllResolvers() {
  static Resolvers r;
  return r;
}

int AxisOf(const std::string& property, const std::string& prefix) {
  if (property.size() != prefix.size() + 2 || property.compare(0, prefix.size(), prefix) != 0 ||
      property[prefix.size()] != '.')
    return -1;
  switch (property.back()) {
    case 'x': return 0;
    case 'y': return 1;
    case 'z': return 2;
    default: return -1;
  }
}

PropertyWriter BuiltIn(GameObject& object, const std::string& property) {
  Transform* t = object.transform();
  Ref<GameObject> handle(&object);
  if (int a = AxisOf(property, "localPosition"); a >= 0)
    return [t, a](float v) {
      glm::vec3 p = t->localPosition();
      p[a] = v;
      t->set_localPosition(p);
    };
  if (int a = AxisOf(property, "localScale"); a >= 0)
    return [t, a](float v) {
      glm::vec3 s = t->localScale();
      s[a] = v;
      t->set_localScale(s);
    };
  if (int a = AxisOf(property, "localEulerAngles"); a >= 0)
    return [t, a](float v) {
      glm::vec3 e = t->localEulerAngles();
      e[a] = v;
      t->set_localEulerAngles(e);
    };
  if (property == "active")
    return [handle](float v) {
      if (GameObject* go = handle.get(); go && go->activeSelf() != (v > 0.5f)) go->SetActive(v > 0.5f);
    };
  return nullptr;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, const std::string& where) {
  if (!json.is_object()) {
    Fail(where, "a clip is a JSON object");
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>();
  clip->name = json.value("name", std::string());
  clip->loop = json.value("loop", false);
  float last = 0;
  if (json.contains("curves")) {
    if (!json["curves"].is_array()) {
      Fail(where, "\"curves\" is a list");
      return nullptr;
    }
    for (const auto& c : json["curves"]) {
      AnimationCurve curve;
      if (!ReadCurve(c, where, curve)) return nullptr;
      if (!curve.keys.empty()) last = std::max(last, curve.keys.back().time);
      clip->curves.push_back(std::move(curve));
    }
  }
  if (json.contains("events")) {
    for (const auto& e : json["events"]) {
      if (!e.is_object() || !e.contains("function") || !e["function"].is_string() ||
          !e.contains("time") || !e["time"].is_number() || e["time"].get<float>() < 0) {
        Fail(where, "an event needs a \"time\" and a \"function\"");
        return nullptr;
      }
      AnimationEvent event;
      event.time = e.value("time", 0.0f);
      event.function = e["function"].get<std::string>();
      event.argument = e.value("argument", std::string());
      last = std::max(last, event.time);
      clip->events.push_back(std::move(event));
    }
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  clip->length = json.contains("length") && json["length"].is_number() ? json["length"].get<float>() : last;
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::FromFile(const std::filesystem::path& file) {
  auto text = Content::ReadFile(file);
  if (!text) {
    Log::Error("AnimationClip: cannot read " + file.string());
    return nullptr;
  }
  auto json = nlohmann::json::parse(*text, nullptr, false);
  auto clip = FromJson(json, file.string());
  if (clip && clip->name.empty()) clip->name = file.stem().string();
  return clip;
}

void RegisterAnimationProperty(PropertyResolver resolver) { AllResolvers().list.push_back(std::move(resolver)); }

PropertyWriter ResolveAnimationProperty(GameObject& object, const std::string& property) {
  if (auto w = BuiltIn(object, property)) return w;
  for (const auto& r : AllResolvers().list)
    if (auto w = r(object, property)) return w;
  return nullptr;
}

void ClipPlayer::Bind(const std::shared_ptr<AnimationClip>& clip, GameObject* root) {
  if (clip == clip_ && root_ == root && bound_) return;
  clip_ = clip;
  root_ = root;
  bindings_.clear();
  bound_ = false;
}

void ClipPlayer::Sample(float time) {
  GameObject* root = root_.get();
  if (!clip_ || !root) return;
  if (!bound_) {
    bound_ = true;
    for (const auto& curve : clip_->curves) {
      Transform* at = curve.path.empty() ? root->transform() : root->transform()->Find(curve.path);
      if (!at) {
        Log::Warning("Animation \"" + clip_->name + "\" on \"" + root->name() + "\": no object at \"" + curve.path + "\"");
        continue;
      }
      PropertyWriter write = ResolveAnimationProperty(*at->gameObject(), curve.property);
      if (!write) {
        Log::Warning("Animation \"" + clip_->name + "\" on \"" + root->name() + "\": cannot animate \"" +
                     curve.property + "\"");
        continue;
      }
      bindings_.push_back({&curve, std::move(write), Ref<GameObject>(at->gameObject())});
    }
  }
  for (const auto& b : bindings_)
    if (b.object) b.write(b.curve->Evaluate(time));
}

void ClipPlayer::FireEvents(double from, double to, bool includeFrom) {
  if (!clip_ || clip_->events.empty() || to < from) return;
  const double length = clip_->length;
  auto fire = [&](const AnimationEvent& e) {
    GameObject* root = root_.get();
    if (!root) return;
    if (root->SendMessage(e.function, e.argument) == 0 &&
        std::find(missingReceivers_.begin(), missingReceivers_.end(), e.function) == missingReceivers_.end()) {
      missingReceivers_.push_back(e.function);
      Log::Error("Animation event \"" + e.function + "\" of \"" + clip_->name + "\" has no receiver on \"" +
                 root->name() + "\"");
    }
  };
  auto inRange = [&](double t, double a, double b, bool withA) { return (withA ? t >= a : t > a) && t <= b; };
  if (!clip_->loop || length <= 0) {
    for (const auto& e : clip_->events)
      if (inRange(e.time, from, std::min(to, std::max(length, 0.0)), includeFrom)) fire(e);
    return;
  }
  // Walk cycle by cycle so a long step fires each pass through an event.
  double cycle = std::floor(from / length);
  bool withStart = includeFrom;
  for (int guard = 0; guard < 1000; ++guard) {
    const double base = cycle * length;
    for (const auto& e : clip_->events) {
      const double at = base + e.time;
      if (inRange(at, from, to, withStart)) fire(e);
    }
    cycle += 1;
    if (cycle * length > to) break;
    withStart = true;
    from = std::max(from, cycle * length);
  }
}

void RegisterAnimationLoaders() {
  Resources::RegisterLoader<AnimationClip>({".json"}, [](const std::filesystem::path& f) { return AnimationClip::FromFile(f); });
}

bool FieldTraits<std::shared_ptr<AnimationClip>>::Load(std::shared_ptr<AnimationClip>& v, const nlohmann::json& j,
                                                       LoadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return true;
  }
  if (j.is_string()) {
    v = Resources::Load<AnimationClip>(j.get<std::string>());
    if (!v) ctx.Error("clip", "no clip \"" + j.get<std::string>() + "\"");
    return true;
  }
  if (!j.is_object()) return false;
  v = AnimationClip::FromJson(j, ctx.file());
  return v != nullptr;
}

}  // namespace eng
