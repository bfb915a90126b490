#pragma once

#include "game/core/events/Singleton.h"

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

namespace qb {

// The game's sounds by name: one music source (looping), one source for
// overlapping one-shot effects and one for a single looping effect (a
// vehicle's engine). Added to the boot object at start-up; names that are
// not loaded are ignored, so a missing clip never stops the game.
class AudioMgr : public SelfRegistered<AudioMgr> {
 public:
  std::map<std::string, std::shared_ptr<eng::AudioClip>> m_AllAudiosMap;
  eng::Ref<eng::AudioSource> m_BgmAudio;
  eng::Ref<eng::AudioSource> m_SoundAudio;
  eng::Ref<eng::AudioSource> m_LoopAudio;
  std::vector<std::string> bossBgmList;

  AudioMgr() = default;

  void Awake() override;

  // Every clip of the bundle "Sound/sound" if it is loaded, else of the
  // built-in folder "Sound", each under its own name.
  eng::Routine LoadAllSounds();

  void Play(const std::string& name, float volume = 1.0f, bool isLoop = false);
  // Starts that music unless it is already what plays.
  void SetBgm(const std::string& bgmName);
  void PlayRandomBossBgm();
  void PauseBgm();
  void ResumeBgm();
  void PauseSound();
  void ResumeSound();
  void StopSoundLoop();

  std::shared_ptr<eng::AudioClip> GetClip(const std::string& name) const;
};

}  // namespace qb
