#!/usr/bin/env bash
# tools/kill-test.sh MODE|all [ROUNDS]: kills a lumatool write (SIGKILL) at random
# moments ROUNDS times (default 100) and checks the file after each kill: sound
# (PRAGMA integrity_check), and the work wholly there or wholly absent, with no file
# left without its record. Prints the summary line of each check ("Muertes: ...")
# and whether it passed. Uses the test build in build-test/ (or in $BUILD_DIR).
set -euo pipefail

# One line per mode: name, test program, gtest filter, what is killed.
MODES='
backup         lumatool_backup_test       BackupKillTest.AKilledBackup*   a backup over an archive of five parts (also as its first part is put in place)
collection     lumatool_kill_test         CollectionKillTest.*            2,000 invoices collected and numbered
duplication    lumatool_kill_test         DuplicationKillTest.*           a course of 30 groups and 8,000 enrolments copied
import         lumatool_import_test       ImportKillTest.*                20,000 students imported from a CSV file
invoice-run    lumatool_invoice_run_test  InvoiceRunKillTest.*            the monthly run over 3,000 students
mass-deletion  lumatool_kill_test         MassDeletionKillTest.*          a centre of the 3,000-student demo deleted
remittance     lumatool_sepa_test         RemittanceKillTest.*            a remittance of 3,000 invoices (also as its unfinished file is whole and as its file appears)
report-import  lumatool_reports_test      ReportImportKillTest.*          a report imported into a resource file of some megabytes
restore        lumatool_backup_test       BackupKillTest.AKilledRestore*  a restore of two databases (also as a file appears and as the list changes)
returns        lumatool_sepa_test         ReturnsKillTest.*               3,000 returns of a pain.002 report applied
'

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD_DIR:-$ROOT/build-test}"
MODE="${1:-}"
ROUNDS="${2:-100}"

usage() {
  echo "uso: tools/kill-test.sh MODO|all [VUELTAS]" >&2
  echo "$MODES" | awk 'NF { printf "  %-14s", $1; for (i = 4; i <= NF; ++i) printf " %s", $i; print "" }' >&2
  exit 2
}

SELECTED="$(echo "$MODES" | awk -v m="$MODE" 'NF && (m == "all" || $1 == m)')"
[ -n "$MODE" ] && [ -n "$SELECTED" ] || usage
[[ "$ROUNDS" =~ ^[1-9][0-9]*$ ]] || usage

# shellcheck disable=SC2046
cmake --build "$BUILD" --target $(echo "$SELECTED" | awk '{ print $2 }' | sort -u) lumatool --parallel 2 >/dev/null

STATUS=0
while read -r name test filter _; do
  echo "== $name"
  if ! LUMA_KILL_ROUNDS="$ROUNDS" "$BUILD/tests/$test" --gtest_filter="$filter" --gtest_brief=1 >"$BUILD/kill-$name.log" 2>&1; then
    STATUS=1
  fi
  grep -E "^Muertes|FAILED|Failure|PASSED" "$BUILD/kill-$name.log" || true
done <<<"$SELECTED"
exit "$STATUS"
