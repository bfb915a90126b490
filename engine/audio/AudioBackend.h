#pragma once

#include <memory>

namespace eng {

class AudioClip;

// Where voices are heard. The audio system keeps every voice's state (which
// clip, how far in, paused, looping) on the engine clock; a backend only
// mirrors it on a device. The null backend hears nothing.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual const char* name() const = 0;
  virtual void Start(int voice, const std::shared_ptr<AudioClip>& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual void SetPaused(int voice, bool paused) = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void SetAllPaused(bool paused) = 0;
};

class NullAudioBackend final : public AudioBackend {
 public:
  const char* name() const override { return "null"; }
  void Start(int, const std::shared_ptr<AudioClip>&, float, bool) override {}
  void Stop(int) override {}
  void SetPaused(int, bool) override {}
  void SetVolume(int, float) override {}
  void SetAllPaused(bool) override {}
};

// SDL_mixer on the default device (SDL_AUDIODRIVER=dummy works with no sound
// card). Null, with a warning, when no device opens.
std::unique_ptr<AudioBackend> MakeSdlAudioBackend();

}  // namespace eng
