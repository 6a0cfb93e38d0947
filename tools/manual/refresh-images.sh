#!/usr/bin/env bash
# tools/manual/refresh-images.sh: takes the window pictures again with
# tools/screenshot.sh and copies into docs/manual/img/ those the manual's chapters
# show (every "img/NAME.png" they name), so the pictures follow the windows.
# The pictures are kept in the repository: the build never draws windows.
# Uses the build in build/ (or in $BUILD_DIR), as tools/screenshot.sh does.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
MANUAL="$ROOT/docs/manual"
SHOTS="$(mktemp -d)"
LOG="$(mktemp)"
trap 'rm -rf "$SHOTS" "$LOG"' EXIT

if ! "$ROOT/tools/screenshot.sh" "$SHOTS" >"$LOG" 2>&1; then
  cat "$LOG" >&2
  exit 1
fi
mkdir -p "$MANUAL/img"
missing=0
for name in $(grep -oh 'img/[A-Za-z0-9_.-]*\.png' "$MANUAL"/[0-9][0-9]-*.md | sort -u); do
  if [ -f "$SHOTS/${name#img/}" ]; then
    cp "$SHOTS/${name#img/}" "$MANUAL/$name"
    echo "$MANUAL/$name"
  else
    echo "El manual muestra $name, pero tools/screenshot.sh no la ha hecho" >&2
    missing=1
  fi
done
exit $missing
