#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/TypeRegistry.h"

#include <filesystem>
#include <memory>
#include <string>

namespace eng {

// A sound from the content tree ("Sound/Button" is assets/Sound/Button.wav or
// .ogg). Its length comes from the file itself, so code that waits for a
// sound to end waits the same with or without a sound device. The bytes stay
// with the clip for the device to decode.
class AudioClip : public Asset {
 public:
  float length = 0;  // seconds
  int frequency = 0;
  int channels = 0;
  std::int64_t samples = 0;  // per channel
  std::string data;          // the file's bytes

  // Null (logged) when the file is missing or is not a WAV or OGG Vorbis file.
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file);
  static std::shared_ptr<AudioClip> FromMemory(std::string bytes, const std::string& name);
};

// Teaches Resources to load clips from .wav and .ogg files.
void RegisterAudioLoaders();

// Templates name a clip by resource path: "Sound/Button" or {"asset": "Sound/Button"}.
template <>
struct FieldTraits<std::shared_ptr<AudioClip>> {
  static bool Load(std::shared_ptr<AudioClip>& v, const nlohmann::json& j, LoadContext& ctx);
};

}  // namespace eng
