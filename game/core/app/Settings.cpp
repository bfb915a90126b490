/*
 * Wraps a key-value store with typed getters and setters, and publishes the most recently opened
 * object through Current. Most getters supply a default and limit what they return, so a
 * hand-edited or missing value still gives a usable setting. Setters change the store alone; sound
 * levels reach the audio sources through ApplyVolumes.
 */
#include "game/core/app/Settings.h"

#include "game/core/services/AudioMgr.h"

#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <filesystem>

namespace qb {

namespace {

// Not owned; it points at the object last opened and is null before that.
Settings* g_current = nullptr;

}  // namespace

Settings::~Settings() {
  // An object replaced by a later Open must not clear its successor.
  if (g_current == this) g_current = nullptr;
}

Settings* Settings::Current() { return g_current; }

// With no settings open, vibration counts as allowed.
bool Settings::VibrationAllowed() { return !g_current || g_current->vibration(); }

void Settings::Open(const std::string& dataFolder) {
  store_.Open((std::filesystem::path(dataFolder) / kFileName).string());
  g_current = this;
}

void Settings::ApplyVolumes() const {
  AudioMgr* audio = AudioMgr::Instance();
  // Nothing is applied without an audio manager, so call this again once one exists.
  if (!audio) return;
  if (eng::AudioSource* music = audio->m_BgmAudio.get()) music->set_volume(musicVolume());
  for (eng::AudioSource* effects : {audio->m_SoundAudio.get(), audio->m_LoopAudio.get()})
    if (effects) effects->set_volume(effectsVolume());
}

bool Settings::Save() { return store_.Save(); }

float Settings::musicVolume() const { return std::clamp(static_cast<float>(store_.GetFloat("musicVolume", 1.0)), 0.0f, 1.0f); }
float Settings::effectsVolume() const {
  return std::clamp(static_cast<float>(store_.GetFloat("effectsVolume", 1.0)), 0.0f, 1.0f);
}
void Settings::set_musicVolume(float v) { store_.SetFloat("musicVolume", std::clamp(v, 0.0f, 1.0f)); }
void Settings::set_effectsVolume(float v) { store_.SetFloat("effectsVolume", std::clamp(v, 0.0f, 1.0f)); }

// Clamped as 64-bit before narrowing, so a huge stored number becomes 16384 instead of wrapping; a
// stored 100 reads as 320.
int Settings::windowWidth() const { return static_cast<int>(std::clamp<int64_t>(store_.GetInt("windowWidth", 1280), 320, 16384)); }
int Settings::windowHeight() const { return static_cast<int>(std::clamp<int64_t>(store_.GetInt("windowHeight", 720), 240, 16384)); }
// Stored as given; the limits apply when the size is read back.
void Settings::set_windowSize(int width, int height) {
  store_.SetInt("windowWidth", width);
  store_.SetInt("windowHeight", height);
}

bool Settings::vibration() const { return store_.GetBool("vibration", true); }
void Settings::set_vibration(bool on) { store_.SetBool("vibration", on); }

bool Settings::fullscreen() const { return store_.GetBool("fullscreen", false); }
void Settings::set_fullscreen(bool on) { store_.SetBool("fullscreen", on); }

// A stored 500 reads as 240, and 0 as 15, so the cap is never zero.
int Settings::frameCap() const { return static_cast<int>(std::clamp<int64_t>(store_.GetInt("frameCap", 60), 15, 240)); }
void Settings::set_frameCap(int fps) { store_.SetInt("frameCap", fps); }

std::string Settings::language() const {
  std::string lang = store_.GetString("language", "US");
  // An unknown code reads as US, though set_language stores it unchecked.
  return lang == "US" || lang == "US2" || lang == "CN2" ? lang : "US";
}
void Settings::set_language(const std::string& lang) { store_.SetString("language", lang); }

std::string Settings::trackUrl() const { return store_.GetString("trackUrl", ""); }
void Settings::set_trackUrl(const std::string& url) { store_.SetString("trackUrl", url); }

}  // namespace qb
