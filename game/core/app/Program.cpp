#include "game/core/app/Program.h"

namespace qb {

int RunProgram(int, char**, const char*) { return 0; }

}  // namespace qb
