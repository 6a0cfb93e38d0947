#!/usr/bin/env bash
# tools/fuzz.sh [SECONDS] [TARGET...]: builds the readers' fuzz targets (tools/fuzz) with
# clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in build-fuzz/ and runs
# each for SECONDS (default 3600) on a copy of its seed corpus (tools/fuzz/corpus/NAME);
# without TARGET, every target. LUMA_FUZZ_JOBS targets run at a time (default 1; each
# takes one processor). Prints a line per target with the runs made; a crash leaves its
# input in build-fuzz/NAME/ (crash-*, with fuzz.log) and the script exits 1 after the rest.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
SECONDS_TO_RUN="${1:-3600}"
shift || true
BUILD="$ROOT/build-fuzz"
JOBS="${LUMA_FUZZ_JOBS:-1}"
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for corpus in "$ROOT"/tools/fuzz/corpus/*/; do targets+=("$(basename "$corpus")"); done
fi
build_targets=()
for name in "${targets[@]}"; do build_targets+=("fuzz_$name"); done

cmake -S "$ROOT/tools/fuzz" -B "$BUILD" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
if ! cmake --build "$BUILD" --parallel "${LUMA_FUZZ_BUILD_JOBS:-2}" --target "${build_targets[@]}" >"$BUILD/build.log" 2>&1; then
  tail -60 "$BUILD/build.log"
  exit 1
fi

run_one() {
  local name="$1" work="$BUILD/$1"
  mkdir -p "$work/corpus"  # what earlier runs found stays
  cp -n "$ROOT/tools/fuzz/corpus/$name"/* "$work/corpus/" 2>/dev/null || true
  local result=ok
  if ! (cd "$work" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$BUILD/fuzz_$name" -max_total_time="$SECONDS_TO_RUN" -max_len=65536 -timeout=10 \
        -rss_limit_mb=2048 corpus >"$work/fuzz.log" 2>&1); then
    result=FALLO
  fi
  local runs
  runs="$(grep -oE 'Done [0-9]+ runs' "$work/fuzz.log" | grep -oE '[0-9]+' | tail -1 || true)"
  printf '%-16s %-5s %s ejecuciones\n' "$name" "$result" "${runs:-?}" >"$work/result"
}

for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
  run_one "$name" &
done
wait

status=0
for name in "${targets[@]}"; do
  cat "$BUILD/$name/result"
  if ! grep -q ' ok ' "$BUILD/$name/result"; then
    status=1
    tail -40 "$BUILD/$name/fuzz.log"
  fi
done
exit $status
