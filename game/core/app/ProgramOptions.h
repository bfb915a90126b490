#pragma once

#include "game/core/events/SceneName.h"

#include <cstdint>
#include <optional>
#include <string>

namespace qb {

// The command line of `quellbrook`.
struct ProgramOptions {
  bool headless = false;
  std::string lang;  // empty: the settings file's (US by default)
  std::string dataDir;
  std::string assetsDir;
  std::string scene = SceneName::s_StartScene;
  std::uint64_t seed = 1;
  int frames = 0;  // 0: run until the window closes (headless: one frame)
  std::string clock;
  std::string host;
  std::optional<std::string> trackUrl;
  std::string screenshot;
  int windowWidth = 0;  // 0: the settings file's
  int windowHeight = 0;
  bool fullscreen = false;
  // Seconds a windowed frame advances the game by; 0: the real clock. Tests
  // run a window on a fixed step to be exact.
  double frameStep = 0;
  bool summary = false;
  bool checkContent = false;
  int level = 0;  // 0: the profile's level, through the home screen
  bool dev = false;
  int autoplay = 0;  // levels the bot plays before the run ends; 0: no bot
  double botSkill = 1.0;  // 0 (slow, off the mark) to 1 (quick, on the head)
};

// Parses argv. On --help or a bad option prints to the given streams and
// returns the exit code in `exitCode`; otherwise exitCode stays empty.
ProgramOptions ParseProgramOptions(int argc, char** argv, const std::string& defaultAssets,
                                   std::optional<int>& exitCode);

}  // namespace qb
