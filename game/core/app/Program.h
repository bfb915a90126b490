#pragma once

namespace qb {

// Parses the command line and runs the game (window, headless or a one-shot
// tool such as the content check). Returns the process exit code.
int RunProgram(int argc, char** argv, const char* defaultAssetsDir);

}  // namespace qb
