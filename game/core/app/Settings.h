#pragma once

#include "engine/storage/KeyedStore.h"

#include <optional>
#include <string>

namespace qb {

// What the player (or the machine's owner) changes and expects to find again:
// volumes, window, frame cap, language and the tracking endpoint. Kept in
// "settings.json" in the data folder; command-line options override a run
// without being written back.
class Settings {
 public:
  static constexpr const char* kFileName = "settings.json";

  void Open(const std::string& dataFolder);
  bool Save();

  float musicVolume() const;
  float effectsVolume() const;
  void set_musicVolume(float v);
  void set_effectsVolume(float v);
  int windowWidth() const;
  int windowHeight() const;
  void set_windowSize(int width, int height);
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
