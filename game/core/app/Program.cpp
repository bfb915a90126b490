#include "game/core/app/Program.h"

#include "game/core/app/GameRunner.h"
#include "game/core/app/ProgramOptions.h"

#include <iostream>

namespace qb {

int RunProgram(int argc, char** argv, const char* defaultAssetsDir) {
  std::optional<int> exitCode;
  ProgramOptions options = ParseProgramOptions(argc, argv, defaultAssetsDir, exitCode);
  if (exitCode) return *exitCode;
  GameRunner runner(options);
  int code = runner.Run();
  if (options.summary) std::cout << runner.SummaryLine() << std::endl;
  return code;
}

}  // namespace qb
