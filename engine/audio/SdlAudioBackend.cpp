/*
 * Plays voices through SDL_mixer, each on a mixer channel of its own. owner_ tells which voice a
 * channel was last given to, and chunks_ keeps each clip's decoded chunk until the backend goes.
 * Open sizes owner_ and so must succeed before any voice call, which is why MakeSdlAudioBackend
 * hands out opened backends only. A voice that got no channel is simply not found by later calls.
 */
#include "engine/audio/AudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace eng {
namespace {

constexpr int kChannels = 32;

class SdlAudioBackend final : public AudioBackend {
 public:
  bool Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
      return false;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      Log::Warning(std::string("Audio: no sound device (") + Mix_GetError() + "); playing silently");
      Mix_Quit();
      // Undone here because the destructor skips its cleanup while open_ is false.
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    Mix_AllocateChannels(kChannels);
    // 0 marks a channel without a voice; AudioSystem's ids start at 1.
    owner_.assign(kChannels, 0);
    open_ = true;
    return true;
  }

  ~SdlAudioBackend() override {
    if (!open_) return;
    // The order matters: channels halt before their chunks are freed, and chunks are freed while
    // the mixer is still open.
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : chunks_) Mix_FreeChunk(chunk.chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  const char* name() const override { return "sdl"; }

  void Start(int voice, const std::shared_ptr<AudioClip>& clip, float volume, bool loop) override {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return;
    // The first -1 asks for any free channel; the last argument repeats forever at -1 and plays
    // once at 0.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
      if (!warnedFull_) Log::Warning("Audio: every channel is busy; a sound was dropped");
      warnedFull_ = true;
      return;
    }
    // Replaces the id of a voice that finished here earlier, if one was left.
    owner_[channel] = voice;
    Mix_Volume(channel, ToMixVolume(volume));
    // Pausing all channels reached only those playing at that moment, so a later one is paused by
    // itself.
    if (allPaused_) Mix_Pause(channel);
  }

  void Stop(int voice) override {
    if (int c = ChannelOf(voice); c >= 0) {
      Mix_HaltChannel(c);
      owner_[c] = 0;
    }
  }

  void SetPaused(int voice, bool paused) override {
    if (int c = ChannelOf(voice); c >= 0) {
      if (paused)
        Mix_Pause(c);
      else if (!allPaused_)
        Mix_Resume(c);
    }
  }

  void SetVolume(int voice, float volume) override {
    if (int c = ChannelOf(voice); c >= 0) Mix_Volume(c, ToMixVolume(volume));
  }

  void SetAllPaused(bool paused) override {
    allPaused_ = paused;
    if (paused)
      Mix_Pause(-1);
    else
      Mix_Resume(-1);
  }

 private:
  struct Loaded {
    std::shared_ptr<AudioClip> clip;  // keeps the bytes the chunk was made from
    Mix_Chunk* chunk = nullptr;
  };

  // Levels above 1 play at full volume; 0.5 becomes 64 of the mixer's 128.
  static int ToMixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME); }

  int ChannelOf(int voice) const {
    for (int c = 0; c < kChannels; ++c)
      if (owner_[c] == voice) return c;
    return -1;
  }

  Mix_Chunk* ChunkOf(const std::shared_ptr<AudioClip>& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second.chunk;
    SDL_RWops* rw = SDL_RWFromConstMem(clip->data.data(), static_cast<int>(clip->data.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) Log::Error("Audio: cannot decode \"" + clip->name + "\": " + Mix_GetError());
    // A failed decode is stored as null too, so its error is logged once and later starts return
    // quietly.
    chunks_[clip.get()] = {clip, chunk};
    return chunk;
  }

  bool open_ = false;
  bool allPaused_ = false;
  bool warnedFull_ = false;
  std::vector<int> owner_;
  std::unordered_map<const AudioClip*, Loaded> chunks_;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSdlAudioBackend() {
  auto backend = std::make_unique<SdlAudioBackend>();
  // AudioSystem::Install turns this null into the silent backend.
  if (!backend->Open()) return nullptr;
  return backend;
}

}  // namespace eng
