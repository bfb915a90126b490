#pragma once

#include "game/core/app/ProgramOptions.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace qb::test {

// Options for a whole headless run of the shipped game, as the command line
// gives them: `frames` frames, started at `level` (0: at the home screen),
// with a data folder of its own named after `name`, emptied first.
inline ProgramOptions HeadlessRunOptions(int frames, int level, const std::string& name) {
  ProgramOptions o;
  o.headless = true;
  o.frames = frames;
  o.level = level;
  o.assetsDir = std::string(QB_SOURCE_DIR) + "/assets";
  o.dataDir = ::testing::TempDir() + "/qb-" + name + "-" + std::to_string(::getpid());
  std::filesystem::remove_all(o.dataDir);
  return o;
}

}  // namespace qb::test
