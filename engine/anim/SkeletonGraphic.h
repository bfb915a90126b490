#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/Component.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

// The named animations of a skeleton, from content:
//   {"animations": [{"name": "eff_qiqiu_01", "duration": 1.2,
//                    "curves": [{"property": "localScale.x", "keys": [[0, 1], [0.6, 1.1], [1.2, 1]]}]}]}
// or simply {"animations": {"eff_qiqiu_01": 1.2}}. Curves, when given, move
// the graphic's own object tree so the motion shows; durations are what game
// code waits on.
class SkeletonData : public Asset {
 public:
  struct Animation {
    std::string name;
    float duration = 0;
    std::shared_ptr<AnimationClip> motion;  // may be null
  };
  std::vector<Animation> animations;
  const Animation* FindAnimation(const std::string& name) const;

  static std::shared_ptr<SkeletonData> FromJson(const nlohmann::json& json, const std::string& where);
  static std::shared_ptr<SkeletonData> FromFile(const std::filesystem::path& file);
};

// One animation playing (or queued) on a track.
class TrackEntry {
 public:
  int trackIndex = 0;
  const SkeletonData::Animation* animation = nullptr;
  bool loop = false;
  float trackTime = 0;
  float timeScale = 1;
  float delay = 0;  // for queued entries: track time of the entry before at which this one starts
  std::function<void(TrackEntry&)> onComplete;

  const std::string& animationName() const { return animation->name; }
  float animationEnd() const { return animation->duration; }
};

// A 2D skeletal animation on a UI graphic, standing in for a skeleton
// runtime: tracks play named animations for their durations, once or
// looping, and report each completion. `timeScale` 0 freezes the graphic.
// Steps on scaled time (real time with unscaledTime).
class SkeletonGraphic : public AnimatedComponent {
 public:
  SkeletonGraphic() = default;

  std::shared_ptr<SkeletonData> skeletonData;
  std::string startingAnimation;
  bool startingLoop = false;
  float timeScale = 1;
  bool unscaledTime = false;

  // Replaces what the track plays (and what was queued on it). Null, logged,
  // for a name the skeleton does not have.
  std::shared_ptr<TrackEntry> SetAnimation(int track, const std::string& name, bool loop);
  // Plays after the current entry: `delay` seconds of its track time, or for
  // a delay <= 0, at its end plus the delay.
  std::shared_ptr<TrackEntry> AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
  void ClearTrack(int track);
  void ClearTracks();
  std::shared_ptr<TrackEntry> GetCurrent(int track) const;

  // Called on every completion of every track, after the entry's own handler.
  Subscription AddCompleteListener(std::function<void(TrackEntry&)> listener);

  void Awake() override;
  void Step(float scaledDelta, float unscaledDelta) override;

  static void Register();

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::deque<std::shared_ptr<TrackEntry>> queue;
  };
  std::shared_ptr<TrackEntry> MakeEntry(int track, const std::string& name, bool loop);
  void Complete(TrackEntry& entry);

  std::map<int, Track> tracks_;
  CallbackList<std::function<void(TrackEntry&)>> listeners_;
  ClipPlayer motion_;
  bool started_ = false;
};

void RegisterSkeletonDataLoader();

template <>
struct FieldTraits<std::shared_ptr<SkeletonData>> {
  static bool Load(std::shared_ptr<SkeletonData>& v, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace eng
