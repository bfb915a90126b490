#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class GameObject;

struct Keyframe {
  float time = 0;
  float value = 0;
};

// One animated number: a property of the object at `path` below the animated
// root ("" is the root itself), for example "localPosition.y", "localScale.x",
// "localEulerAngles.z", "active" (on above 0.5) or, for UI graphics,
// "color.a" and "alpha".
struct AnimationCurve {
  enum class Interpolation { Linear, Constant, Smooth };
  std::string path;
  std::string property;
  std::vector<Keyframe> keys;  // by time
  Interpolation interpolation = Interpolation::Linear;

  float Evaluate(float time) const;
};

// A call made by method name when playback passes `time`, on every component
// of the animated object that registered the method.
struct AnimationEvent {
  float time = 0;
  std::string function;
  std::string argument;
};

// A keyframed clip, from content:
//   {"name": "Fire", "length": 0.5, "loop": false,
//    "curves": [{"path": "Arm", "property": "localPosition.z", "keys": [[0, 0], [0.1, -0.2], [0.5, 0]]}],
//    "events": [{"time": 0.3, "function": "PlayWalkAudio", "argument": ""}]}
// "length" defaults to the last key or event; "interpolation" of a curve is
// "linear", "constant" or "smooth".
class AnimationClip : public Asset {
 public:
  float length = 0;
  bool loop = false;
  std::vector<AnimationCurve> curves;
  std::vector<AnimationEvent> events;

  // Null when the JSON is not a clip object; a curve, key or event that
  // cannot be used is logged at its path and left out. `where` names the source.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json, const std::string& where);
  // The same, reporting below `errors.at()` (a clip inside a template or controller).
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json, JsonErrors& errors);
  static std::shared_ptr<AnimationClip> FromFile(const std::filesystem::path& file);
};

// Finds what writes `property` of an object. Built in: the transform's local
// position, Euler angles and scale by axis, and "active". Other folders add
// their own (UI colours) with RegisterAnimationProperty.
using PropertyWriter = std::function<void(float)>;
using PropertyResolver = std::function<PropertyWriter(GameObject& object, const std::string& property)>;
void RegisterAnimationProperty(PropertyResolver resolver);
PropertyWriter ResolveAnimationProperty(GameObject& object, const std::string& property);

// Plays one clip's curves onto an object tree and fires its events there.
// Bindings are found on first use; a path or property that cannot be found
// is logged once and skipped.
class ClipPlayer {
 public:
  void Bind(const std::shared_ptr<AnimationClip>& clip, GameObject* root);
  // Room for the bindings of a clip of `curves` curves, so changing to any
  // clip up to that size later (an enemy's first fall in a fight) finds it.
  void Reserve(std::size_t curves) { bindings_.reserve(curves); }
  const std::shared_ptr<AnimationClip>& clip() const { return clip_; }
  void Sample(float time);
  // Fires the events passed in (from, to] of clip time, wrapping round a
  // looping clip; `includeFrom` also fires an event exactly at `from`.
  void FireEvents(double from, double to, bool includeFrom);

 private:
  struct Binding {
    const AnimationCurve* curve;
    PropertyWriter write;
    Ref<GameObject> object;
  };
  std::shared_ptr<AnimationClip> clip_;
  Ref<GameObject> root_;
  std::vector<Binding> bindings_;
  bool bound_ = false;
  std::vector<std::string> missingReceivers_;
};

void RegisterAnimationLoaders();

// A clip field: a resource path ("Anim/player_walk", a .json file) or the clip inline.
template <>
struct FieldTraits<std::shared_ptr<AnimationClip>> {
  static bool Load(std::shared_ptr<AnimationClip>& v, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace eng
