#include "game/core/app/Program.h"

#include "game/core/app/ContentCheck.h"
#include "game/core/app/GameRunner.h"
#include "game/core/app/ProgramOptions.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <iostream>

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
  GameRunner runner(options);
  int code = runner.Run();
  if (options.summary) std::cout << runner.SummaryLine() << std::endl;
  return code;
}

}  // namespace qb
