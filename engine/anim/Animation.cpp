/*
 * Plays one clip at a time by name, keeping a time and speed for each clip. Play picks a state and
 * binds the clip player to it; each Step then advances that state's time, fires the events passed
 * and samples the pose. The playing state is a pointer into the state list, so that list must not
 * change once it is filled.
 */
#include "engine/anim/Animation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace eng {

void Animation::BuildStates() {
  // Filled once only: rebuilding would leave playing_ and pointers handed out by operator[]
  // dangling. Clips added to the fields later are therefore not picked up.
  if (!states_.empty()) return;
  for (const auto& c : clips)
    if (c) states_.push_back({c, 1.0f, 0.0});
  if (clip && std::none_of(states_.begin(), states_.end(), [&](const AnimationState& s) { return s.clip == clip; }))
    states_.push_back({clip, 1.0f, 0.0});
}

AnimationState* Animation::operator[](const std::string& name) {
  BuildStates();
  for (auto& s : states_)
    if (s.clip->name == name) return &s;
  return nullptr;
}

bool Animation::Play() {
  if (!clip) return false;
  return Play(clip->name);
}

bool Animation::Play(const std::string& name) {
  AnimationState* state = (*this)[name];
  if (!state) {
    Log::Warning("Animation on \"" + (gameObject() ? gameObject()->name() : this->name()) + "\": no clip \"" + name +
                 "\"");
    return false;
  }
  // Playing the clip that already runs lets it go on from its current time; only a change of state
  // rewinds and marks the start as fresh.
  if (playing_ != state) {
    if (playing_) playing_->time = 0;
    state->time = 0;
    fresh_ = true;
  }
  playing_ = state;
  player_.Bind(state->clip, gameObject());
  return true;
}

void Animation::Stop() {
  if (playing_) playing_->time = 0;
  playing_ = nullptr;
}

bool Animation::IsPlaying(const std::string& name) const { return playing_ && playing_->clip->name == name; }

void Animation::Awake() { BuildStates(); }

void Animation::OnEnable() {
  AnimatedComponent::OnEnable();
  if (playAutomatically && clip && !playing_) Play();
}

void Animation::Step(float scaledDelta, float) {
  if (!playing_) return;
  AnimationState& s = *playing_;
  const double from = s.time;
  s.time += std::max(0.0f, scaledDelta * s.speed);
  // Fresh holds for the first step after a start, so that an event at time 0 fires once.
  const bool fresh = fresh_;
  fresh_ = false;
  const double length = s.length();
  const bool ends = !s.clip->loop && s.time >= length;
  Ref<Animation> self(this);
  player_.Bind(s.clip, gameObject());
  player_.FireEvents(from, ends ? length : s.time, fresh);
  // An event's receiver may have destroyed this component, stopped it or started another clip; the
  // old state must then not be sampled.
  if (!self || playing_ != &s) return;
  float at = static_cast<float>(s.time);
  if (length > 0) at = s.clip->loop ? static_cast<float>(std::fmod(s.time, length)) : std::min<float>(at, length);
  player_.Sample(at);
  // Stopping comes after the sample, so the object keeps the clip's last pose although the time is
  // rewound.
  if (ends) Stop();
}

void Animation::Register() {
  TypeRegistry::Get()
      .Register<Animation>("Animation")
      .Field("clips", &Animation::clips)
      .Field("clip", &Animation::clip)
      .Field("playAutomatically", &Animation::playAutomatically)
      .Method("Stop", &Animation::Stop);
}

}  // namespace eng
