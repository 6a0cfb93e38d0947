#!/usr/bin/env bash
# tools/kill-invoice-run.sh [ROUNDS]: kills "lumatool invoices run --yes" (SIGKILL) at
# a random moment ROUNDS times (default 100) over a school of 3,000 students, and
# checks after each kill that the file holds none or all of the run's invoices with
# the series counter in step. Prints the summary line of the check.
# Uses the test build in build-test/ (or in $BUILD_DIR).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD_DIR:-$ROOT/build-test}"
ROUNDS="${1:-100}"

cmake --build "$BUILD" --target lumatool_invoice_run_test lumatool --parallel 2 >/dev/null
LUMA_KILL_ROUNDS="$ROUNDS" "$BUILD/tests/lumatool_invoice_run_test" \
  --gtest_filter='InvoiceRunKillTest.*' --gtest_brief=1 | grep -E "^Muertes|FAILED|Failure|PASSED"
