#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace eng {

class AudioClip;

// Every sounding voice and the listener's pause and volume, advanced once a
// frame on the unscaled clock (sounds do not slow down with the time scale).
// A voice that does not loop ends when its clip's length has played, with or
// without a device. An engine service made on first use with the null
// backend; the program installs the SDL one in a window.
class AudioSystem {
 public:
  AudioSystem();
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  static AudioSystem& Get();
  static AudioSystem* Find();

  // Replaces the device; voices carry on (a new device picks them up as they start).
  void Install(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  // A new voice (0 if the clip is null). It plays from the next frame.
  int Play(const std::shared_ptr<AudioClip>& clip, float volume, bool loop);
  void Stop(int voice);
  void SetPaused(int voice, bool paused);
  void SetVolume(int voice, float volume);
  void SetLoop(int voice, bool loop);
  // Started and not yet ended or stopped (paused voices count).
  bool Exists(int voice) const;
  bool IsPaused(int voice) const;
  double Position(int voice) const;
  int voiceCount() const { return static_cast<int>(voices_.size()); }

  // The listener's pause: every voice holds where it is.
  void set_paused(bool paused);
  bool paused() const { return paused_; }
  void set_volume(float volume);
  float volume() const { return volume_; }

  void Update(float unscaledDelta);

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool paused = false;
    double position = 0;
    std::int64_t startFrame = 0;
  };
  // Sorted by id (ids only grow, so a new voice goes last); a list and not a
  // map so that starting a sound reuses its storage.
  std::vector<std::pair<int, Voice>> voices_;
  std::vector<std::pair<int, Voice>>::iterator FindVoice(int voice);
  std::vector<std::pair<int, Voice>>::const_iterator FindVoice(int voice) const;
  std::vector<int> ended_;  // kept between frames, so that ending voices allocates nothing
  std::unique_ptr<AudioBackend> backend_;
  int nextVoice_ = 1;
  bool paused_ = false;
  float volume_ = 1;
  int hookId_ = 0;
};

}  // namespace eng
