#!/usr/bin/env bash
# Sets up a fresh machine, builds, and starts the game in a window.
# Arguments go to the game, e.g. scripts/play.sh --lang CN2
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh --target quellbrook
exec ./build/app/quellbrook "$@"
