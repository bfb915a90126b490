// The one place stb_vorbis is compiled: OGG clip lengths come from here.
#include "engine/audio/AudioClip.h"

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmisleading-indentation"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <stb_vorbis.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
// stb_vorbis leaves one-letter macros behind.
#undef L
#undef C
#undef R

namespace eng {

bool ReadOggVorbis(const std::string& bytes, AudioClip& clip) {
  // Ogg streams begin with these four bytes; other data is turned away with the clip untouched.
  if (bytes.size() < 4 || bytes.compare(0, 4, "OggS") != 0) return false;
  int error = 0;
  // The decoder reads straight from bytes without a copy, which holds because it is closed before
  // the function returns.
  stb_vorbis* vorbis = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &error, nullptr);
  if (!vorbis) return false;
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
  clip.frequency = static_cast<int>(info.sample_rate);
  clip.channels = info.channels;
  // Samples are counted per channel: 88200 at 44100 Hz make 2 s, mono or stereo.
  // AudioSystem::Update ends or wraps voices by this length.
  clip.samples = stb_vorbis_stream_length_in_samples(vorbis);
  clip.length = stb_vorbis_stream_length_in_seconds(vorbis);
  stb_vorbis_close(vorbis);
  // The fields are already filled in by now, even when the result is false.
  return clip.frequency > 0;
}

}  // namespace eng
