/*
 * Turns a component's clip and settings into voices of the AudioSystem, holding just their integer
 * ids: voice_ for the main clip (0 for none) and oneShots_ for the overlapping ones. The system
 * ends voices by itself, so an id here can outlive its voice; calls with such an id find nothing
 * and do nothing. Play and PlayOneShot go through Get, which makes the service if needed, while
 * Pause, UnPause and Stop use Find, so that silencing a source never creates one.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace eng {

void AudioSource::set_clip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  if (voice_) {
    AudioSystem::Get().Stop(voice_);
    voice_ = 0;
  }
  clip_ = std::move(clip);
}

std::string AudioSource::clipName() const { return clip_ ? clip_->name : std::string(); }

void AudioSource::set_loop(bool loop) {
  loop_ = loop;
  if (voice_) AudioSystem::Get().SetLoop(voice_, loop);
}

void AudioSource::set_volume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (auto* audio = AudioSystem::Find()) {
    if (voice_) audio->SetVolume(voice_, Effective());
    // Each shot's own scale is kept so that a new source volume can be applied to it: volume 0.5
    // and scale 0.8 give 0.4.
    for (const auto& shot : oneShots_) audio->SetVolume(shot.voice, Effective(shot.scale));
  }
}

void AudioSource::set_mute(bool mute) {
  mute_ = mute;
  // The stored volume is unchanged; sending it again makes Effective give 0 when muted and the
  // former level when not, without restarting a sound.
  set_volume(volume_);
}

void AudioSource::Prune() {
  AudioSystem* audio = AudioSystem::Find();
  std::erase_if(oneShots_, [audio](const OneShot& s) { return !audio || !audio->Exists(s.voice); });
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource on \"" + (gameObject() ? gameObject()->name() : name()) +
                 "\": cannot play while disabled");
    return;
  }
  AudioSystem& audio = AudioSystem::Get();
  // One main voice at a time: playing again starts the clip over, while one-shots carry on.
  if (voice_) audio.Stop(voice_);
  voice_ = clip_ ? audio.Play(clip_, Effective(), loop_) : 0;
  paused_ = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
  if (!clip || !isActiveAndEnabled()) return;
  Prune();
  AudioSystem& audio = AudioSystem::Get();
  const int voice = audio.Play(clip, Effective(volumeScale), false);
  // A shot started on a paused source waits with the others for UnPause.
  if (paused_) audio.SetPaused(voice, true);
  oneShots_.push_back({voice, volumeScale});
}

void AudioSource::Pause() {
  AudioSystem* audio = AudioSystem::Find();
  if (!audio) return;
  paused_ = true;
  if (voice_) audio->SetPaused(voice_, true);
  for (const auto& shot : oneShots_) audio->SetPaused(shot.voice, true);
}

void AudioSource::UnPause() {
  AudioSystem* audio = AudioSystem::Find();
  paused_ = false;
  if (!audio) return;
  if (voice_) audio->SetPaused(voice_, false);
  for (const auto& shot : oneShots_) audio->SetPaused(shot.voice, false);
}

void AudioSource::Stop() {
  AudioSystem* audio = AudioSystem::Find();
  if (audio) {
    if (voice_) audio->Stop(voice_);
    for (const auto& shot : oneShots_) audio->Stop(shot.voice);
  }
  voice_ = 0;
  oneShots_.clear();
  paused_ = false;
}

bool AudioSource::isPlaying() const {
  AudioSystem* audio = AudioSystem::Find();
  // voice_ keeps its id after the clip has run out, so the system must be asked whether it still
  // exists.
  return voice_ && audio && audio->Exists(voice_) && !audio->IsPaused(voice_);
}

float AudioSource::time() const {
  AudioSystem* audio = AudioSystem::Find();
  return voice_ && audio ? static_cast<float>(audio->Position(voice_)) : 0.0f;
}

void AudioSource::OnEnable() {
  // OnDisable has dropped the old voice, so enabling again plays the clip from its beginning.
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

void AudioSource::Register() {
  TypeRegistry::Get()
      .Register<AudioSource>("AudioSource")
      .Field("clip", &AudioSource::clip_)
      .Field("loop", &AudioSource::loop_)
      .Field("volume", &AudioSource::volume_)
      .Field("mute", &AudioSource::mute_)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Method("Play", &AudioSource::Play)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause)
      .Method("Stop", &AudioSource::Stop);
}

void RegisterAudioComponents() {
  RegisterAudioLoaders();
  AudioSource::Register();
  TypeRegistry::Get().Register<AudioListener>("AudioListener");
}

}  // namespace eng
