/*
 * Loads named animations with their durations and plays them on numbered tracks. SetAnimation and
 * AddAnimation make entries; Step moves each track's current entry forward, reports completions,
 * starts the next queued entry when it is due, and then samples one track's motion onto the
 * object. Completion handlers may change the tracks or destroy the graphic during a step, so Step
 * looks up its state again after each call.
 */
#include "engine/anim/SkeletonGraphic.h"

#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"

#include <cmath>

namespace eng {

// Entries keep the returned pointer, so `animations` must not change while one of them is in use.
// The first match wins.
const SkeletonData::Animation* SkeletonData::FindAnimation(const std::string& name) const {
  for (const auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

// Unlike an animator controller, a skeleton is all or nothing: one animation with a bad name or
// duration makes the whole result null.
std::shared_ptr<SkeletonData> SkeletonData::FromJson(const nlohmann::json& json, const std::string& where) {
  if (!json.is_object() || !json.contains("animations")) {
    Log::Error("SkeletonData " + where + ": needs \"animations\"");
    return nullptr;
  }
  auto data = std::make_shared<SkeletonData>();
  const auto& list = json["animations"];
  // The short form maps names to durations, so these animations have timing but no motion.
  if (list.is_object()) {
    for (auto it = list.begin(); it != list.end(); ++it) {
      JsonErrors errors(where);
      float duration = 0;
      if (!Json::Read(it.value(), duration, errors)) {
        Log::Error("SkeletonData " + where + ": the duration of \"" + it.key() + "\" is not a number");
        return nullptr;
      }
      data->animations.push_back({it.key(), duration, nullptr});
    }
    return data;
  }
  if (!list.is_array()) {
    Log::Error("SkeletonData " + where + ": \"animations\" is a list or an object");
    return nullptr;
  }
  for (const auto& a : list) {
    JsonErrors errors(where);
    float duration = 0;
    if (!a.is_object() || !a.contains("name") || !a["name"].is_string() || !a.contains("duration") ||
        !Json::Read(a["duration"], duration, errors)) {
      Log::Error("SkeletonData " + where + ": an animation needs a \"name\" and a \"duration\"");
      return nullptr;
    }
    Animation anim{a["name"].get<std::string>(), duration, nullptr};
    if (a.contains("curves")) {
      // Wraps the curves as a clip of the same name and length so that the clip reader can parse
      // them. If it returns null, the animation still runs for its duration, just without motion.
      nlohmann::json clip = {{"name", anim.name}, {"length", anim.duration}, {"curves", a["curves"]}};
      anim.motion = AnimationClip::FromJson(clip, where);
    }
    data->animations.push_back(std::move(anim));
  }
  return data;
}

std::shared_ptr<SkeletonData> SkeletonData::FromFile(const std::filesystem::path& file) {
  auto json = Json::ReadFile(file, Content::DisplayName(file));
  if (!json) return nullptr;
  auto data = FromJson(*json, Content::DisplayName(file));
  if (data) data->name = file.stem().string();
  return data;
}

void RegisterSkeletonDataLoader() {
  Resources::RegisterLoader<SkeletonData>({".json"},
                                          [](const std::filesystem::path& f) { return SkeletonData::FromFile(f); });
}

// A path returns true even when nothing was loaded, leaving `v` null. An object that cannot be
// used returns false.
bool FieldTraits<std::shared_ptr<SkeletonData>>::Load(std::shared_ptr<SkeletonData>& v, const nlohmann::json& j,
                                                      LoadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return true;
  }
  if (j.is_string()) {
    v = Resources::TryLoad<SkeletonData>(j.get<std::string>());
    if (!v && !Content::Resolve(j.get<std::string>(), {".json"})) ctx.Error("", "no skeleton \"" + j.get<std::string>() + "\"");
    return true;
  }
  if (!j.is_object()) return false;
  v = SkeletonData::FromJson(j, ctx.file());
  return v != nullptr;
}

// The entry borrows its animation from skeletonData and does not own it. It is not on a track yet;
// the callers place it.
std::shared_ptr<TrackEntry> SkeletonGraphic::MakeEntry(int track, const std::string& name, bool loop) {
  const SkeletonData::Animation* anim = skeletonData ? skeletonData->FindAnimation(name) : nullptr;
  if (!anim) {
    Log::Error("SkeletonGraphic on \"" + (gameObject() ? gameObject()->name() : this->name()) +
               "\": no animation \"" + name + "\"");
    return nullptr;
  }
  auto entry = std::make_shared<TrackEntry>();
  entry->trackIndex = track;
  entry->animation = anim;
  entry->loop = loop;
  return entry;
}

// The name is checked before the track is touched, so an unknown one leaves the current entry and
// queue as they were. The entry replaced gets no completion call.
std::shared_ptr<TrackEntry> SkeletonGraphic::SetAnimation(int track, const std::string& name, bool loop) {
  auto entry = MakeEntry(track, name, loop);
  if (!entry) return nullptr;
  Track& t = tracks_[track];
  t.current = entry;
  t.queue.clear();
  return entry;
}

std::shared_ptr<TrackEntry> SkeletonGraphic::AddAnimation(int track, const std::string& name, bool loop, float delay) {
  auto entry = MakeEntry(track, name, loop);
  if (!entry) return nullptr;
  Track& t = tracks_[track];
  // Nothing to wait for, so the entry starts at once and `delay` is ignored.
  if (!t.current) {
    t.current = entry;
    return entry;
  }
  // The delay is measured on the clock of the entry just before this one, the last queued or else
  // the current. If that lasts 1.2, a delay of 0.5 starts this at 0.5, 0 at 1.2, -0.2 at 1.0, and
  // -2 is held at 0.
  const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
  entry->delay = delay > 0 ? delay : std::max(0.0f, last.animationEnd() + delay);
  t.queue.push_back(entry);
  return entry;
}

void SkeletonGraphic::ClearTrack(int track) { tracks_.erase(track); }

void SkeletonGraphic::ClearTracks() { tracks_.clear(); }

std::shared_ptr<TrackEntry> SkeletonGraphic::GetCurrent(int track) const {
  auto it = tracks_.find(track);
  return it == tracks_.end() ? nullptr : it->second.current;
}

Subscription SkeletonGraphic::AddCompleteListener(std::function<void(TrackEntry&)> listener) {
  return listeners_.Add(std::move(listener));
}

void SkeletonGraphic::Complete(TrackEntry& entry) {
  if (entry.onComplete) entry.onComplete(entry);
  listeners_.Invoke(entry);
}

// Components added at run time get their data after Awake; the first step catches up.
void SkeletonGraphic::Awake() {
  // started_ is set only once there is data, so Step keeps trying until then, and the starting
  // animation is set a single time.
  if (started_ || !skeletonData) return;
  started_ = true;
  if (!startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonGraphic::Step(float scaledDelta, float unscaledDelta) {
  if (!started_) Awake();
  const float delta = (unscaledTime ? unscaledDelta : scaledDelta) * timeScale;
  // A frozen graphic returns before sampling too, so it keeps its last pose.
  if (delta <= 0) return;
  Ref<SkeletonGraphic> self(this);
  // Handlers may add or erase tracks, which could break a loop over the map itself. A track index
  // first added by a handler starts moving on the next step.
  std::vector<int> indices;
  for (const auto& [index, track] : tracks_) indices.push_back(index);
  for (int index : indices) {
    auto it = tracks_.find(index);
    if (it == tracks_.end() || !it->second.current) continue;
    // This shared pointer keeps the entry alive while its handlers run, even if they replace or
    // clear the track.
    std::shared_ptr<TrackEntry> entry = it->second.current;
    const float before = entry->trackTime;
    entry->trackTime += delta * entry->timeScale;
    const float end = entry->animationEnd();
    int completions = 0;
    // A loop completes once for each end it passes: with an end of 0.5, going from 0.4 to 1.1
    // gives floor(2.2) - floor(0.8) = 2. A one-shot completes only on the step that reaches its
    // end. A zero-length one completes on its first step, or on every step if it loops, which also
    // avoids dividing by zero.
    if (end <= 0)
      completions = before <= 0 || entry->loop ? 1 : 0;
    else if (entry->loop)
      completions = static_cast<int>(std::floor(entry->trackTime / end) - std::floor(before / end));
    else
      completions = before < end && entry->trackTime >= end ? 1 : 0;
    for (int i = 0; i < completions; ++i) {
      Complete(*entry);
      if (!self) return;
      it = tracks_.find(index);
      // Once a handler has changed the track, the entry's remaining completions are dropped.
      if (it == tracks_.end() || it->second.current != entry) break;
    }
    it = tracks_.find(index);
    if (it == tracks_.end() || it->second.current != entry) continue;
    Track& track = it->second;
    // This compares track time, not completion, so a looping entry also gives way once the delay
    // is reached.
    if (!track.queue.empty() && entry->trackTime >= track.queue.front()->delay) {
      std::shared_ptr<TrackEntry> next = track.queue.front();
      track.queue.pop_front();
      // The overshoot carries over so no time is lost: leaving at 1.3 with a delay of 1.2 starts
      // the next entry at 0.1.
      next->trackTime = entry->trackTime - next->delay;
      track.current = next;
    }
  }
  // The lowest track with motion shows on the graphic.
  for (const auto& [index, track] : tracks_) {
    // The map is ordered by index, so the first track with motion is the lowest, and the loop
    // stops there.
    if (!track.current || !track.current->animation->motion) continue;
    const TrackEntry& e = *track.current;
    motion_.Bind(e.animation->motion, gameObject());
    const float end = e.animationEnd();
    // A loop wraps and a one-shot holds its last pose: at 1.3 with an end of 1.2 they sample 0.1
    // and 1.2. A zero end samples 0, since fmod by zero is not a number.
    motion_.Sample(end > 0 ? (e.loop ? std::fmod(e.trackTime, end) : std::min(e.trackTime, end)) : 0.0f);
    break;
  }
}

void SkeletonGraphic::Register() {
  TypeRegistry::Get()
      .Register<SkeletonGraphic>("SkeletonGraphic")
      .Field("skeletonData", &SkeletonGraphic::skeletonData)
      .Field("startingAnimation", &SkeletonGraphic::startingAnimation)
      .Field("startingLoop", &SkeletonGraphic::startingLoop)
      .Field("timeScale", &SkeletonGraphic::timeScale)
      .Field("unscaledTime", &SkeletonGraphic::unscaledTime);
}

}  // namespace eng
