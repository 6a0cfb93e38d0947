#!/usr/bin/env bash
# tools/kill-test.sh invoice-run|import|backup|restore|remittance|returns|report-import [ROUNDS]: kills a
# lumatool write (SIGKILL) at a random moment ROUNDS times (default 100) and checks the
# file after each kill:
#   invoice-run  the monthly run over 3,000 students: none or all of its invoices,
#                with the series counter in step;
#   import       20,000 students imported from a CSV file: the file whole, with every
#                index of the student table, and none or all of the students;
#   remittance   a SEPA remittance of 3,000 invoices, killed at random moments, when its
#                unfinished file is whole and when its file appears: the file sound,
#                no remittance file without its remittance, no remittance without all
#                its invoices collected, and what was left settled at the next start;
#   returns      3,000 returns of a pain.002 report applied: all of them or none;
#   backup       a backup over an existing archive of five parts (killed at random and
#                the moment its first part is renamed into place): the previous archive
#                byte for byte or the new one whole, no unfinished or stale part;
#   restore      a restore of two company databases (killed at random, the moment a
#                database file appears and the moment the list changes): the list and
#                the database files in step, every listed file a whole company database;
#   report-import  a report imported into a resource file of some megabytes: the
#                file reads back whole, the old one or the new one.
# Prints the summary line of the check. Uses the test build in build-test/ (or in
# $BUILD_DIR).
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD_DIR:-$ROOT/build-test}"
case "${1:-}" in
  invoice-run) TEST=lumatool_invoice_run_test FILTER='InvoiceRunKillTest.*' ;;
  import) TEST=lumatool_import_test FILTER='ImportKillTest.*' ;;
  backup) TEST=lumatool_backup_test FILTER='BackupKillTest.AKilledBackup*' ;;
  restore) TEST=lumatool_backup_test FILTER='BackupKillTest.AKilledRestore*' ;;
  remittance) TEST=lumatool_sepa_test FILTER='RemittanceKillTest.*' ;;
  returns) TEST=lumatool_sepa_test FILTER='ReturnsKillTest.*' ;;
  report-import) TEST=lumatool_reports_test FILTER='ReportImportKillTest.*' ;;
  *) echo "uso: tools/kill-test.sh invoice-run|import|backup|restore|remittance|returns|report-import [ROUNDS]" >&2; exit 2 ;;
esac
ROUNDS="${2:-100}"

cmake --build "$BUILD" --target "$TEST" lumatool --parallel 2 >/dev/null
LUMA_KILL_ROUNDS="$ROUNDS" "$BUILD/tests/$TEST" --gtest_filter="$FILTER" --gtest_brief=1 |
  grep -E "^Muertes|FAILED|Failure|PASSED"
