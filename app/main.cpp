/*
 * Hands the command line and QB_DEFAULT_ASSETS to qb::RunProgram and exits with its result.
 */
#include "game/core/app/Program.h"

int main(int argc, char** argv) { return qb::RunProgram(argc, argv, QB_DEFAULT_ASSETS); }
