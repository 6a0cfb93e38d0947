#!/usr/bin/env bash
# tools/fuzz-archive.sh [SECONDS]: builds the backup archive reader's fuzz target with
# clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in build-fuzz/ and
# runs it for SECONDS (default 3600) on a copy of the seed corpus; a crash leaves its
# input in build-fuzz/ (crash-*) and the script exits 1. CI runs it for 60 seconds.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SECONDS_TO_RUN="${1:-3600}"
BUILD="$ROOT/build-fuzz"
cmake -S "$ROOT/tools/fuzz" -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$BUILD" --parallel 2 >/dev/null
mkdir -p "$BUILD/corpus"
cp -n "$ROOT"/tools/fuzz/corpus/* "$BUILD/corpus/"
cd "$BUILD"
ASAN_OPTIONS=detect_leaks=1 ./fuzz_archive -max_total_time="$SECONDS_TO_RUN" -max_len=65536 -timeout=10 \
  -rss_limit_mb=2048 corpus
