#!/usr/bin/env bash
# tools/fuzz.sh [SECONDS] [TARGET...]: builds the readers' fuzz targets (tools/fuzz) with
# clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in build-fuzz/ and runs
# each for SECONDS (default 3600) on a copy of its seed corpus (tools/fuzz/corpus/NAME);
# without TARGET, every target. Prints a line per target with the runs made; a crash
# leaves its input in build-fuzz/NAME/ (crash-*) and the script exits 1 after the rest.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SECONDS_TO_RUN="${1:-3600}"
shift || true
BUILD="$ROOT/build-fuzz"
cmake -S "$ROOT/tools/fuzz" -B "$BUILD" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$BUILD" --parallel 2 >/dev/null
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for corpus in "$ROOT"/tools/fuzz/corpus/*/; do targets+=("$(basename "$corpus")"); done
fi
status=0
for name in "${targets[@]}"; do
  work="$BUILD/$name"
  mkdir -p "$work/corpus"
  cp -n "$ROOT/tools/fuzz/corpus/$name"/* "$work/corpus/" 2>/dev/null || true
  log="$work/fuzz.log"
  if (cd "$work" && ASAN_OPTIONS=detect_leaks=1 "$BUILD/fuzz_$name" -max_total_time="$SECONDS_TO_RUN" \
        -max_len=65536 -timeout=10 -rss_limit_mb=2048 corpus >"$log" 2>&1); then
    result=ok
  else
    result=FALLO
    status=1
  fi
  runs="$(grep -oE 'Done [0-9]+ runs' "$log" | grep -oE '[0-9]+' | tail -1 || true)"
  printf '%-16s %-5s %s ejecuciones\n' "$name" "$result" "${runs:-?}"
  [ "$result" = ok ] || tail -40 "$log"
done
exit $status
