#pragma once

#include "game/core/app/GameRunner.h"
#include "game/core/app/ProgramOptions.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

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

// What a whole run leaves: the program's exit code, its summary line and the
// error lines it logged.
struct HeadlessRunResult {
  int exitCode = -1;
  nlohmann::json summary;
  std::vector<std::string> errors;
};

// `hook` (may be empty) runs after every frame, as GameRunner::SetFrameHook.
inline HeadlessRunResult RunHeadless(const ProgramOptions& o,
                                     const std::function<void(GameRunner&, int frame)>& hook = {}) {
  HeadlessRunResult result;
  eng::LogCapture log;
  GameRunner runner(o);
  if (hook) runner.SetFrameHook([&runner, &hook](int frame) { hook(runner, frame); });
  result.exitCode = runner.Run();
  result.summary = nlohmann::json::parse(runner.SummaryLine());
  for (const eng::LogLine& line : log.Lines())
    if (line.level == eng::LogLevel::Error) result.errors.push_back(line.text);
  return result;
}

}  // namespace qb::test
