#pragma once

#include "engine/storage/KeyedStore.h"

#include <functional>
#include <optional>
#include <string>

namespace qb {

// What the player (or the machine's owner) changes and expects to find again:
// volumes, vibration, window, frame cap, language and the tracking endpoint.
// Kept in "settings.json" in the data folder; command-line options override a
// run without being written back. The last one opened is the run's current
// settings (the program's), which the settings screen changes and the game
// reads, until it is destroyed.
class Settings {
 public:
  static constexpr const char* kFileName = "settings.json";

  Settings() = default;
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;
  ~Settings();

  // The settings of this run, or null when none were opened.
  static Settings* Current();
  // Vibration is on unless the current settings say off.
  static bool VibrationAllowed();

  void Open(const std::string& dataFolder);
  bool Save();

  // The volumes onto the game's music and effect sources.
  void ApplyVolumes() const;
  // Switches the window to fullscreen or back; installed by whoever owns
  // the window (nothing on a phone). False when refused.
  std::function<bool(bool)> fullscreenSwitch;

  float musicVolume() const;
  float effectsVolume() const;
  void set_musicVolume(float v);
  void set_effectsVolume(float v);
  int windowWidth() const;
  int windowHeight() const;
  void set_windowSize(int width, int height);
  bool vibration() const;
  void set_vibration(bool on);
  bool fullscreen() const;
  void set_fullscreen(bool on);
  int frameCap() const;
  void set_frameCap(int fps);
  std::string language() const;
  void set_language(const std::string& lang);
  std::string trackUrl() const;
  void set_trackUrl(const std::string& url);

 private:
  eng::KeyedStore store_;
};

}  // namespace qb
