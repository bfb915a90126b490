/*
 * Turns a command line into one run and its exit code: options are parsed first, then either the
 * content check or the game runs.
 */
#include "game/core/app/Program.h"

#include "game/bot/Bot.h"
#include "game/core/app/ContentCheck.h"
#include "game/core/app/GameRunner.h"
#include "game/core/app/ProgramOptions.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <iostream>
#include <memory>

namespace qb {

int RunProgram(int argc, char** argv, const char* defaultAssetsDir) {
  std::optional<int> exitCode;
  ProgramOptions options = ParseProgramOptions(argc, argv, defaultAssetsDir, exitCode);
  if (exitCode) return *exitCode;
  // The log goes to standard error, so the summary is the last line on standard output.
  auto logger = spdlog::stderr_color_mt("quellbrook");
  logger->set_pattern("%l: %v");
  spdlog::set_default_logger(logger);
  if (options.checkContent) return RunContentCheck(options.assetsDir, std::cout);
  // The bot holds on to the runner, so the runner is declared first and destroyed last.
  GameRunner runner(options);
  std::unique_ptr<Bot> bot;
  if (options.autoplay > 0) bot = std::make_unique<Bot>(runner, Bot::Options{options.autoplay, options.botSkill, options.seed}, std::cout);
  int code = runner.Run();
  // Run builds the summary even when set-up fails, so a line is printed then too.
  if (options.summary) std::cout << runner.SummaryLine() << std::endl;
  return code;
}

}  // namespace qb
