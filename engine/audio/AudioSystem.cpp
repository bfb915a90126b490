/*
 * Keeps the table of voices and the clock that ends them, and passes changes on to a replaceable
 * backend. Positions and endings come from Update's delta and the clip's length, not from the
 * device, so they are the same with the null backend. The id Play hands out names the voice both
 * in the table and in the backend.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

// Room for a busy fight's shots, hits and cries sounding at once.
AudioSystem::AudioSystem() : backend_(std::make_unique<NullAudioBackend>()) {
  voices_.reserve(128);
  ended_.reserve(128);
}

AudioSystem::~AudioSystem() {
  // The hook holds a raw pointer to this object, so it must go first, unless the engine itself is
  // already gone.
  if (hookId_ && Engine::HasCurrent()) Engine::Current().RemoveHook(hookId_);
}

AudioSystem& AudioSystem::Get() {
  Engine& engine = Engine::Current();
  if (auto* existing = engine.GetService<AudioSystem>()) return *existing;
  auto* audio = engine.AddService(std::make_unique<AudioSystem>());
  audio->hookId_ = engine.AddHook(FramePhase::Tweens, [audio] { audio->Update(Time::unscaledDeltaTime()); });
  return *audio;
}

AudioSystem* AudioSystem::Find() {
  if (!Engine::HasCurrent()) return nullptr;
  return Engine::Current().GetService<AudioSystem>();
}

void AudioSystem::Install(std::unique_ptr<AudioBackend> backend) {
  // The old device falls silent but the table stays, so running voices still advance and end on
  // time. A null argument brings in the null backend, so backend_ can be used unchecked.
  for (auto& [id, v] : voices_) backend_->Stop(id);
  backend_ = backend ? std::move(backend) : std::make_unique<NullAudioBackend>();
  backend_->SetAllPaused(paused_);
}

std::vector<std::pair<int, AudioSystem::Voice>>::iterator AudioSystem::FindVoice(int voice) {
  // The binary search relies on ids only growing and on erase keeping the order.
  auto it = std::lower_bound(voices_.begin(), voices_.end(), voice,
                             [](const std::pair<int, Voice>& v, int id) { return v.first < id; });
  return it != voices_.end() && it->first == voice ? it : voices_.end();
}

std::vector<std::pair<int, AudioSystem::Voice>>::const_iterator AudioSystem::FindVoice(int voice) const {
  return const_cast<AudioSystem*>(this)->FindVoice(voice);
}

int AudioSystem::Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop) {
  if (!clip) return 0;
  const int id = nextVoice_++;
  Voice v;
  v.clip = clip;
  v.volume = volume;
  v.loop = loop;
  v.startFrame = Time::HasCurrent() ? Time::frameCount() : 0;
  voices_.emplace_back(id, std::move(v));
  // The device gets the product, say 0.5 * 0.4 = 0.2; the voice keeps its own 0.5, from which
  // set_volume works out the level again.
  backend_->Start(id, clip, volume * volume_, loop);
  return id;
}

void AudioSystem::Stop(int voice) {
  auto it = FindVoice(voice);
  if (it == voices_.end()) return;
  voices_.erase(it);
  backend_->Stop(voice);
}

void AudioSystem::SetPaused(int voice, bool paused) {
  auto it = FindVoice(voice);
  if (it == voices_.end() || it->second.paused == paused) return;
  it->second.paused = paused;
  backend_->SetPaused(voice, paused);
}

void AudioSystem::SetVolume(int voice, float volume) {
  auto it = FindVoice(voice);
  if (it == voices_.end()) return;
  it->second.volume = volume;
  backend_->SetVolume(voice, volume * volume_);
}

void AudioSystem::SetLoop(int voice, bool loop) {
  auto it = FindVoice(voice);
  if (it != voices_.end()) it->second.loop = loop;
}

bool AudioSystem::Exists(int voice) const { return FindVoice(voice) != voices_.end(); }

bool AudioSystem::IsPaused(int voice) const {
  auto it = FindVoice(voice);
  return it != voices_.end() && it->second.paused;
}

double AudioSystem::Position(int voice) const {
  auto it = FindVoice(voice);
  return it == voices_.end() ? 0.0 : it->second.position;
}

void AudioSystem::set_paused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  backend_->SetAllPaused(paused);
}

void AudioSystem::set_volume(float volume) {
  volume_ = std::max(0.0f, volume);
  for (auto& [id, v] : voices_) backend_->SetVolume(id, v.volume * volume_);
}

void AudioSystem::Update(float unscaledDelta) {
  if (paused_) return;
  const std::int64_t frame = Time::HasCurrent() ? Time::frameCount() : 0;
  std::vector<int>& ended = ended_;
  ended.clear();
  for (auto& [id, v] : voices_) {
    // A voice started in frame 10 gets its first delta in frame 11, so time from before it began
    // is not counted.
    if (v.paused || v.startFrame >= frame) continue;
    v.position += unscaledDelta;
    const double length = v.clip->length;
    if (v.position < length) continue;
    // The overshoot carries into the next round: a 2 s clip at 2.1 goes on from 0.1. A clip of
    // length 0 ends even when looping, as fmod by 0 gives NaN.
    if (v.loop && length > 0) {
      v.position = std::fmod(v.position, length);
    } else {
      ended.push_back(id);
    }
  }
  // Stop erases from voices_, which would invalidate the loop above, so the ids are gathered
  // first.
  for (int id : ended) Stop(id);
}

}  // namespace eng
