#!/usr/bin/env bash
# tools/fuzz-long.sh [TARGET...]: every reader's fuzz target (or those named) for an
# hour each, as many at a time as there are processors (LUMA_FUZZ_JOBS to choose).
set -euo pipefail
export LUMA_FUZZ_JOBS="${LUMA_FUZZ_JOBS:-$(nproc)}"
exec "$(dirname "${BASH_SOURCE[0]}")/fuzz.sh" 3600 "$@"
