/*
 * Passes the static pause and volume on to the audio system, with defaults for reading when there
 * is none, and counts enabled listeners.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
int g_listeners = 0;
}

bool AudioListener::pause() {
  AudioSystem* audio = AudioSystem::Find();
  return audio && audio->paused();
}
void AudioListener::set_pause(bool paused) { AudioSystem::Get().set_paused(paused); }
float AudioListener::volume() {
  AudioSystem* audio = AudioSystem::Find();
  return audio ? audio->volume() : 1.0f;
}
void AudioListener::set_volume(float volume) { AudioSystem::Get().set_volume(volume); }

void AudioListener::OnEnable() {
  counted_ = true;
  // Warns on going from one to two; a third adds no warning.
  if (++g_listeners == 2) Log::Warning("Audio: more than one audio listener is enabled; keep exactly one");
}

void AudioListener::OnDisable() {
  if (counted_) --g_listeners;
  counted_ = false;
}

}  // namespace eng
