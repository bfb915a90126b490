/*
 * Turns the bytes of a WAV or OGG Vorbis file into a clip whose length and format are known
 * without a sound device. FromFile reads the file and passes it to FromMemory, which tries each
 * format and then keeps the undecoded bytes in the clip. RegisterAudioLoaders must run before
 * clips are requested through Resources, which the template field loader at the end also relies
 * on.
 */
#include "engine/audio/AudioClip.h"

#include "engine/assets/Resources.h"
#include "engine/core/Content.h"
#include "engine/core/Log.h"

#include <cstring>

namespace eng {
namespace {

// Little-endian, and the caller makes sure four bytes are there. The bytes 44 AC 00 00 (hex) give
// 44100; without the unsigned char casts, AC could be sign-extended and spoil the upper bits.
std::uint32_t U32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t U16(const std::string& b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

// RIFF/WAVE: the "fmt " chunk gives the rate and frame size, the "data" chunk the frames.
bool ReadWav(const std::string& b, AudioClip& clip) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
  std::uint32_t rate = 0, byteRate = 0;
  std::uint16_t blockAlign = 0, channels = 0;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::string id = b.substr(at, 4);
    const std::uint32_t size = U32(b, at + 4);
    const std::size_t body = at + 8;
    if (id == "fmt " && size >= 16 && body + 16 <= b.size()) {
      channels = U16(b, body + 2);
      rate = U32(b, body + 4);
      byteRate = U32(b, body + 8);
      blockAlign = U16(b, body + 12);
    } else if (id == "data") {
      // The "fmt " chunk must come before "data", as the length cannot be worked out without it.
      if (!rate || !blockAlign || !byteRate) return false;
      // A writer that never went back to fill in the size leaves it too big.
      const std::size_t bytes = std::min<std::size_t>(size, b.size() - body);
      clip.frequency = static_cast<int>(rate);
      clip.channels = channels;
      // With 176400 bytes, 4 bytes a frame and a rate of 44100, this gives 44100 samples and a
      // length of 1 second.
      clip.samples = static_cast<std::int64_t>(bytes / blockAlign);
      clip.length = static_cast<float>(static_cast<double>(clip.samples) / rate);
      return true;
    }
    // Chunks are padded to an even size: one with its body at 20 and a size of 5 is followed by
    // the next at 26.
    at = body + size + (size & 1);
  }
  return false;
}

}  // namespace

bool ReadOggVorbis(const std::string& bytes, AudioClip& clip);

std::shared_ptr<AudioClip> AudioClip::FromMemory(std::string bytes, const std::string& name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  // ReadWav writes to the clip only when it succeeds, so the OGG reader gets it with nothing but
  // the name set.
  if (!ReadWav(bytes, *clip) && !ReadOggVorbis(bytes, *clip)) {
    Log::Error("AudioClip \"" + name + "\": not a WAV or OGG Vorbis sound");
    return nullptr;
  }
  // Moved only now, because both readers need the bytes.
  clip->data = std::move(bytes);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file) {
  auto bytes = Content::ReadFile(file);
  if (!bytes) {
    Log::Error("AudioClip: cannot read " + file.string());
    return nullptr;
  }
  return FromMemory(std::move(*bytes), file.stem().string());
}

void RegisterAudioLoaders() {
  Resources::RegisterLoader<AudioClip>({".wav", ".ogg"},
                                       [](const std::filesystem::path& f) { return AudioClip::FromFile(f); });
}

bool FieldTraits<std::shared_ptr<AudioClip>>::Load(std::shared_ptr<AudioClip>& v, const nlohmann::json& j,
                                                   LoadContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return true;
  }
  std::string path;
  if (j.is_string()) {
    path = j.get<std::string>();
  } else if (j.is_object() && j.contains("asset") && j["asset"].is_string()) {
    path = j["asset"].get<std::string>();
  } else {
    return false;
  }
  // TryLoad keeps a missing file out of the log, as the context reports it. The result is still
  // true: false is kept for JSON of the wrong shape.
  v = Resources::TryLoad<AudioClip>(path);
  if (!v) ctx.Error("", "no sound \"" + path + "\"");
  return true;
}

}  // namespace eng
