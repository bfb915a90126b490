#include "game/core/app/Settings.h"

#include <algorithm>
#include <filesystem>

namespace qb {

void Settings::Open(const std::string& dataFolder) {
  store_.Open((std::filesystem::path(dataFolder) / kFileName).string());
}

bool Settings::Save() { return store_.Save(); }

float Settings::musicVolume() const { return std::clamp(static_cast<float>(store_.GetFloat("musicVolume", 1.0)), 0.0f, 1.0f); }
float Settings::effectsVolume() const {
  return std::clamp(static_cast<float>(store_.GetFloat("effectsVolume", 1.0)), 0.0f, 1.0f);
}
void Settings::set_musicVolume(float v) { store_.SetFloat("musicVolume", std::clamp(v, 0.0f, 1.0f)); }
void Settings::set_effectsVolume(float v) { store_.SetFloat("effectsVolume", std::clamp(v, 0.0f, 1.0f)); }

int Settings::windowWidth() const { return static_cast<int>(std::clamp<int64_t>(store_.GetInt("windowWidth", 1280), 320, 16384)); }
int Settings::windowHeight() const { return static_cast<int>(std::clamp<int64_t>(store_.GetInt("windowHeight", 720), 240, 16384)); }
void Settings::set_windowSize(int width, int height) {
  store_.SetInt("windowWidth", width);
  store_.SetInt("windowHeight", height);
}

bool Settings::fullscreen() const { return store_.GetBool("fullscreen", false); }
void Settings::set_fullscreen(bool on) { store_.SetBool("fullscreen", on); }

int Settings::frameCap() const { return static_cast<int>(std::clamp<int64_t>(store_.GetInt("frameCap", 60), 15, 240)); }
void Settings::set_frameCap(int fps) { store_.SetInt("frameCap", fps); }

std::string Settings::language() const {
  std::string lang = store_.GetString("language", "US");
  return lang == "US" || lang == "US2" || lang == "CN2" ? lang : "US";
}
void Settings::set_language(const std::string& lang) { store_.SetString("language", lang); }

std::string Settings::trackUrl() const { return store_.GetString("trackUrl", ""); }
void Settings::set_trackUrl(const std::string& url) { store_.SetString("trackUrl", url); }

}  // namespace qb
