#pragma once

#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip;

// Plays clips: one main clip (Play, looping or not) and any number of
// overlapping one-shots. Pause, UnPause and Stop act on all of them; a
// source that is disabled or destroyed falls silent. isPlaying is about the
// main clip: true from Play until it ends, is stopped or paused (the
// listener's pause does not change it; time just stands still).
class AudioSource : public Component {
 public:
  // One-shots overlap on a busy source (a gun firing fast, the game's shared
  // sound source); their room is made with the source, so a sound in a fight
  // allocates nothing.
  AudioSource() { oneShots_.reserve(32); }

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A different clip stops the one playing.
  void set_clip(std::shared_ptr<AudioClip> clip);
  // The clip's name, "" without one.
  std::string clipName() const;
  bool loop() const { return loop_; }
  void set_loop(bool loop);
  float volume() const { return volume_; }
  void set_volume(float volume);
  bool mute() const { return mute_; }
  void set_mute(bool mute);
  bool playOnAwake = true;

  void Play();
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;
  // Seconds into the main clip.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Register();

 private:
  float Effective(float scale = 1.0f) const { return mute_ ? 0.0f : volume_ * scale; }
  void Prune();

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1;
  bool mute_ = false;
  bool paused_ = false;
  int voice_ = 0;
  struct OneShot {
    int voice;
    float scale;
  };
  std::vector<OneShot> oneShots_;
};

// Registers AudioSource and AudioListener with the component registry and the
// clip loader with Resources.
void RegisterAudioComponents();

}  // namespace eng
