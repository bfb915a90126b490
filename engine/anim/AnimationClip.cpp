/*
 * Reads keyframed clips from JSON and plays them onto object trees. Loading sorts keys and events
 * by time, which evaluation and event firing then rely on. A ClipPlayer is given a clip and root
 * by Bind, turns curve properties into writer functions at the first Sample, and calls those
 * writers with the curve values on every Sample. Writers come from the built-in transform
 * properties or from resolvers in one shared list.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace eng {

// Holds the first value before the first key and the last value after the last one. Keys must be
// sorted by time. For keys [0, 0], [0.1, -0.2], [0.5, 0] at time 0.3, u is 0.5 and the linear
// result is -0.1.
float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key strictly after the time, so of several keys at the same moment the last
  // one starts the next segment. The range checks above ensure there is a key on both sides.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  if (interpolation == Interpolation::Constant || b.time <= a.time) return a.value;
  float u = (time - a.time) / (b.time - a.time);
  // Eases in and out while keeping both ends: u = 0.25 becomes 0.15625 and u = 0.5 stays 0.5.
  if (interpolation == Interpolation::Smooth) u = u * u * (3.0f - 2.0f * u);
  return a.value + (b.value - a.value) * u;
}

namespace {

// One curve at errors.at(); false (and logged there) when it cannot be used.
bool ReadCurve(const nlohmann::json& j, AnimationCurve& curve, JsonErrors& errors) {
  if (!j.is_object()) {
    errors.Error("", "expected a curve object");
    return false;
  }
  const nlohmann::json* property = Json::Find(j, "property");
  if (!property || !property->is_string()) {
    errors.Error("property", "a curve needs a \"property\" string");
    return false;
  }
  curve.property = property->get<std::string>();
  Json::ReadMember(j, "path", curve.path, errors);
  std::string interp = "linear";
  Json::ReadMember(j, "interpolation", interp, errors);
  // An unknown word is reported, but the curve is kept and plays as linear.
  if (interp == "constant")
    curve.interpolation = AnimationCurve::Interpolation::Constant;
  else if (interp == "smooth")
    curve.interpolation = AnimationCurve::Interpolation::Smooth;
  else if (interp != "linear")
    errors.Error("interpolation", "unknown interpolation \"" + interp + "\"");
  const nlohmann::json* keys = Json::Find(j, "keys");
  if (!keys || !keys->is_array()) {
    errors.Error("keys", "a curve needs \"keys\": [[time, value], ...]");
    return false;
  }
  // A bad key is left out; the rest of the curve plays.
  for (std::size_t i = 0; i < keys->size(); ++i) {
    const auto& k = (*keys)[i];
    Keyframe key;
    bool ok = k.is_array() && k.size() == 2 && Json::Read(k[0], key.time, errors) && Json::Read(k[1], key.value, errors);
    errors.TakeProblem("");
    if (!ok) {
      errors.Error("keys/" + std::to_string(i), "a key is [time, value]");
      continue;
    }
    curve.keys.push_back(key);
  }
  // The binary search in Evaluate needs this order. A stable sort keeps keys of equal time in file
  // order, so two keys at one time make a jump from the first value to the second.
  std::stable_sort(curve.keys.begin(), curve.keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  return true;
}

bool ReadEvent(const nlohmann::json& e, AnimationEvent& event, JsonErrors& errors) {
  const nlohmann::json* function = Json::Find(e, "function");
  const nlohmann::json* time = Json::Find(e, "time");
  bool ok = function && function->is_string() && time && Json::Read(*time, event.time, errors) && event.time >= 0;
  errors.TakeProblem("");
  if (!ok) {
    errors.Error("", "an event needs a \"time\" of 0 or more and a \"function\"");
    return false;
  }
  event.function = function->get<std::string>();
  Json::ReadMember(e, "argument", event.argument, errors);
  return true;
}

struct Resolvers {
  std::vector<PropertyResolver> list;
};
Resolvers& AllResolvers() {
  static Resolvers r;
  return r;
}

// A view, so that matching a name longer than a short string costs no copy.
int AxisOf(const std::string& property, std::string_view prefix) {
  // The name must be the prefix, a dot and one letter: "localScale.x" is 10 + 2 characters.
  // Checking the length first keeps the index of the dot in range.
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

// The transform writers hold a bare pointer and must not be called after the object is destroyed;
// ClipPlayer::Sample checks its own handle first. Each one rereads the vector and changes one
// axis, so separate curves for x and y do not undo each other.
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
      // SetActive is called only on a change, not on every sampled frame.
      if (GameObject* go = handle.get(); go && go->activeSelf() != (v > 0.5f)) go->SetActive(v > 0.5f);
    };
  return nullptr;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, const std::string& where) {
  JsonErrors errors(where);
  return FromJson(json, errors);
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, JsonErrors& errors) {
  if (!json.is_object()) {
    errors.Error("", "expected a clip object");
    return nullptr;
  }
  // The position in the error log moves to each list entry, such as "/curves/2", and must be put
  // back after each list so that later messages name the right place.
  const std::string base = errors.at();
  auto clip = std::make_shared<AnimationClip>();
  Json::ReadMember(json, "name", clip->name, errors);
  Json::ReadMember(json, "loop", clip->loop, errors);
  float last = 0;
  // A curve or event that cannot be used is logged and left out; the clip keeps the rest.
  if (const nlohmann::json* curves = Json::Find(json, "curves")) {
    if (!curves->is_array()) errors.Error("curves", "expected a list");
    for (std::size_t i = 0; curves->is_array() && i < curves->size(); ++i) {
      errors.set_at(base + "/curves/" + std::to_string(i));
      AnimationCurve curve;
      if (!ReadCurve((*curves)[i], curve, errors)) continue;
      // The keys are already sorted, so the last one has the latest time.
      if (!curve.keys.empty()) last = std::max(last, curve.keys.back().time);
      clip->curves.push_back(std::move(curve));
    }
    errors.set_at(base);
  }
  if (const nlohmann::json* events = Json::Find(json, "events")) {
    if (!events->is_array()) errors.Error("events", "expected a list");
    for (std::size_t i = 0; events->is_array() && i < events->size(); ++i) {
      errors.set_at(base + "/events/" + std::to_string(i));
      AnimationEvent event;
      if (!ReadEvent((*events)[i], event, errors)) continue;
      last = std::max(last, event.time);
      clip->events.push_back(std::move(event));
    }
    errors.set_at(base);
    // Keeps events of equal time in file order, which is the order they fire in.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  }
  // Set before the read, so that it stays when the JSON has no "length". With a last key at 0.5
  // and an event at 0.3 the default is 0.5.
  clip->length = last;
  Json::ReadMember(json, "length", clip->length, errors);
  return clip;
}

std::shared_ptr<AnimationClip> AnimationClip::FromFile(const std::filesystem::path& file) {
  JsonErrors errors(Content::DisplayName(file));
  auto json = Json::ReadFile(file, errors.file());
  if (!json) return nullptr;
  auto clip = FromJson(*json, errors);
  // A clip without a name takes that of its file: "player_walk.json" gives "player_walk".
  if (clip && clip->name.empty()) clip->name = file.stem().string();
  return clip;
}

void RegisterAnimationProperty(PropertyResolver resolver) { AllResolvers().list.push_back(std::move(resolver)); }

PropertyWriter ResolveAnimationProperty(GameObject& object, const std::string& property) {
  // Built-in names win over registered ones, and among resolvers the first to return a writer
  // wins, in order of registration.
  if (auto w = BuiltIn(object, property)) return w;
  for (const auto& r : AllResolvers().list)
    if (auto w = r(object, property)) return w;
  return nullptr;
}

void ClipPlayer::Bind(const std::shared_ptr<AnimationClip>& clip, GameObject* root) {
  // The players call this on every step, so an unchanged clip and root must keep their bindings.
  // Otherwise the old ones are dropped, while the vector keeps its reserved room.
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
    // Set before the search, so that a missing object or property is logged once and not looked
    // for again until the next new binding. Objects added at that path later are not found before
    // then.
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
      // The binding points into the clip's curve list. The clip stays alive through clip_, but its
      // curves must not be added or removed while it is bound.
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
    // A function without a receiver is logged once for each player, however often its event comes
    // round.
    if (root->SendMessage(e.function, e.argument) == 0 &&
        std::find(missingReceivers_.begin(), missingReceivers_.end(), e.function) == missingReceivers_.end()) {
      missingReceivers_.push_back(e.function);
      Log::Error("Animation event \"" + e.function + "\" of \"" + clip_->name + "\" has no receiver on \"" +
                 root->name() + "\"");
    }
  };
  auto inRange = [&](double t, double a, double b, bool withA) { return (withA ? t >= a : t > a) && t <= b; };
  if (!clip_->loop || length <= 0) {
    // The end is capped at the clip's length, so once the time has run past it nothing fires
    // again, even if the caller's clock goes on.
    for (const auto& e : clip_->events)
      if (inRange(e.time, from, std::min(to, std::max(length, 0.0)), includeFrom)) fire(e);
    return;
  }
  // Walk cycle by cycle so a long step fires each pass through an event.
  double cycle = std::floor(from / length);
  bool withStart = includeFrom;
  // Takes at most 1000 cycles, which bounds the work when a clip is tiny and the step is long.
  for (int guard = 0; guard < 1000; ++guard) {
    const double base = cycle * length;
    for (const auto& e : clip_->events) {
      const double at = base + e.time;
      if (inRange(at, from, to, withStart)) fire(e);
    }
    cycle += 1;
    // With length 1, a step from 0.8 to 2.2 fires an event at 0.5 once, at 1.5, and an event at 0
    // twice, at 1 and 2. The comparison is strict, so a step ending exactly on a cycle's start
    // still fires the event at 0.
    if (cycle * length > to) break;
    // Later cycles include their own start, as the step runs through it; only the first cycle
    // depends on includeFrom.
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
    // A path that gives no clip leaves the field null and still returns true.
    v = Resources::TryLoad<AnimationClip>(j.get<std::string>());
    // A clip file that is there but unusable has said why itself.
    if (!v && !Content::Resolve(j.get<std::string>(), {".json"})) ctx.Error("", "no clip \"" + j.get<std::string>() + "\"");
    return true;
  }
  if (!j.is_object()) return ctx.Expected("a clip object or a clip's resource path");
  v = AnimationClip::FromJson(j, ctx);
  return true;
}

}  // namespace eng
