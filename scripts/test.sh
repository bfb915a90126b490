#!/usr/bin/env bash
# Sets up a fresh machine, builds everything and runs every test.
#   scripts/test.sh              normal build
#   scripts/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer build
# Further arguments go to ctest, e.g. scripts/test.sh -L engine
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

dir=build
mode=()
if [ "${1:-}" = "--sanitize" ]; then
  shift
  dir=build-sanitize
  mode=(--sanitize)
  # Leak checks are on by default; the GL test programs turn them off themselves.
  export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1}"
  export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}:halt_on_error=1"
fi

bash scripts/build.sh "${mode[@]}"
jobs=$(nproc 2>/dev/null || echo 2)
cd "$dir"
ctest --output-on-failure --timeout 300 -j"$jobs" "$@"
