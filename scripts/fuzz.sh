#!/usr/bin/env bash
# Builds one fuzz target with clang and libFuzzer (address and undefined-
# behaviour sanitizers) in build-fuzz/ and runs it for SECONDS over its seed
# corpus. New inputs the fuzzer finds go to build-fuzz/corpus/TARGET, not the
# repository; a crash is written to build-fuzz/findings/TARGET/ and should be
# copied into fuzz/corpus/TARGET/ once it is understood, so the normal test
# build replays it from then on.
#
#   scripts/fuzz.sh tables 60
#   scripts/fuzz.sh all 60        every target, one after the other
#   scripts/fuzz.sh templates 60 -fork=1 -ignore_crashes=1
#                                 further arguments go to libFuzzer; these two
#                                 go on past a crash the corpus already holds
set -euo pipefail

target=${1:?usage: scripts/fuzz.sh TARGET SECONDS [LIBFUZZER ARGS] (TARGET: a file name in fuzz/targets, or all)}
seconds=${2:-60}
shift $(( $# < 2 ? $# : 2 ))
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-fuzz"

if [ "$target" = all ]; then
  status=0
  for file in "$root"/fuzz/targets/*.cpp; do
    "$0" "$(basename "$file" .cpp)" "$seconds" "$@" || status=1
  done
  exit $status
fi
[ -f "$root/fuzz/targets/$target.cpp" ] || { echo "fuzz.sh: no target fuzz/targets/$target.cpp" >&2; exit 2; }

# clang 14's function sanitizer trips over the coroutine frames it makes
# itself, so that one check is left out.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DQB_FUZZ=ON -DQB_BUILD_TESTS=OFF -DQB_BUILD_BENCH=OFF \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
fi
cmake --build "$build" -j"${QB_JOBS:-8}" --target "fuzz_$target"

mkdir -p "$build/corpus/$target" "$build/findings/$target"
# The log is quiet in the targets; closing the program's own output keeps the
# fuzzer's report readable (its crash reports still reach the terminal).
exec "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
  -close_fd_mask=1 -print_final_stats=1 \
  -artifact_prefix="$build/findings/$target/" "$@" \
  "$build/corpus/$target" "$root/fuzz/corpus/$target"
