/*
 * Plays sounds by clip name through three audio sources on one game object. Awake makes the
 * sources, LoadAllSounds fills the name map, and Play and SetBgm look clips up in it, so a name
 * asked for before loading has finished is dropped. Each control method tests its source first and
 * does nothing while that source is absent.
 */
#include "game/core/services/AudioMgr.h"

#include "game/core/assets/ResourceMgr.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

namespace qb {
namespace {

// With playOnAwake off, a new source stays silent until a clip is played on it.
eng::AudioSource* AddSource(eng::GameObject* holder, bool loop) {
  auto* source = holder->AddComponent<eng::AudioSource>();
  source->playOnAwake = false;
  source->set_loop(loop);
  return source;
}

}  // namespace

void AudioMgr::Awake() {
  SelfRegistered<AudioMgr>::Awake();
  eng::GameObject* holder = gameObject();
  // A listener already on the object is kept, so no second one is added beside it.
  if (!holder->GetComponent<eng::AudioListener>()) holder->AddComponent<eng::AudioListener>();
  m_BgmAudio = AddSource(holder, true);
  m_SoundAudio = AddSource(holder, false);
  m_LoopAudio = AddSource(holder, false);
}

eng::Routine AudioMgr::LoadAllSounds() {
  eng::RegisterAudioLoaders();
  std::vector<std::shared_ptr<eng::AudioClip>> clips;
  ResourceMgr* resources = ResourceMgr::Instance();
  if (auto bundle = resources ? resources->GetBundle("Sound/sound") : nullptr) {
    // Bundle reads finish on a later frame, as they would off a device's storage.
    co_await eng::NextFrame();
    clips = bundle->LoadAllAssets<eng::AudioClip>();
  } else {
    clips = eng::Resources::LoadAll<eng::AudioClip>("Sound");
  }
  // Null clips are skipped, and of two clips with the same name the later one replaces the
  // earlier.
  for (auto& clip : clips)
    if (clip) m_AllAudiosMap[clip->name] = clip;
}

std::shared_ptr<eng::AudioClip> AudioMgr::GetClip(const std::string& name) const {
  auto it = m_AllAudiosMap.find(name);
  return it == m_AllAudiosMap.end() ? nullptr : it->second;
}

void AudioMgr::Play(const std::string& name, float volume, bool isLoop) {
  auto clip = GetClip(name);
  if (!clip) return;
  // Only one loop can sound at a time: a new one takes over the source's clip. The volume argument
  // reaches one-shots only.
  if (isLoop) {
    if (eng::AudioSource* loop = m_LoopAudio.get()) {
      loop->set_clip(clip);
      loop->set_loop(true);
      loop->Play();
    }
    return;
  }
  if (eng::AudioSource* sound = m_SoundAudio.get()) sound->PlayOneShot(clip, volume);
}

void AudioMgr::SetBgm(const std::string& bgmName) {
  auto clip = GetClip(bgmName);
  eng::AudioSource* bgm = m_BgmAudio.get();
  if (!clip || !bgm) return;
  if (bgm->isPlaying() && bgm->clipName() == bgmName) return;
  bgm->set_clip(clip);
  bgm->set_loop(true);
  bgm->Play();
}

void AudioMgr::PlayRandomBossBgm() {
  // Filled on first use with Boss_bgm1 to Boss_bgm5; a list that already has entries is used as it
  // is.
  if (bossBgmList.empty())
    for (int i = 1; i <= 5; ++i) bossBgmList.push_back("Boss_bgm" + std::to_string(i));
  // If the pick is the tune already playing, SetBgm lets it run on.
  SetBgm(bossBgmList[eng::Random::Range(0, static_cast<int>(bossBgmList.size()))]);
}

void AudioMgr::PauseBgm() {
  if (auto* bgm = m_BgmAudio.get()) bgm->Pause();
}

void AudioMgr::ResumeBgm() {
  if (auto* bgm = m_BgmAudio.get()) bgm->UnPause();
}

void AudioMgr::PauseSound() {
  if (auto* sound = m_SoundAudio.get()) sound->Pause();
}

void AudioMgr::ResumeSound() {
  if (auto* sound = m_SoundAudio.get()) sound->UnPause();
}

void AudioMgr::StopSoundLoop() {
  if (auto* loop = m_LoopAudio.get()) {
    loop->Stop();
    // Play sets both the loop flag and the clip again, so nothing of the old loop carries over.
    loop->set_loop(false);
    loop->set_clip(nullptr);
  }
}

}  // namespace qb
