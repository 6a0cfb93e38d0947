#!/usr/bin/env bash
# tools/kill-import.sh [ROUNDS]: kills "lumatool import students --yes" (SIGKILL) at a
# random moment ROUNDS times (default 100) while it imports 20,000 students, and
# checks after each kill that the file is whole, with every index of the student
# table, and holds none or all of the students. Prints the summary line of the check.
# Uses the test build in build-test/ (or in $BUILD_DIR).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD_DIR:-$ROOT/build-test}"
ROUNDS="${1:-100}"

cmake --build "$BUILD" --target lumatool_import_test lumatool --parallel 2 >/dev/null
LUMA_KILL_ROUNDS="$ROUNDS" "$BUILD/tests/lumatool_import_test" \
  --gtest_filter='ImportKillTest.*' --gtest_brief=1 | grep -E "^Muertes|FAILED|Failure|PASSED"
