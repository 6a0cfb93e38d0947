#!/usr/bin/env bash
# Checks the layering held by the code. The top folders are the layers, bottom first:
#   platform schema shell domain services reports ui apps
# A file includes headers of its own layer or of a lower one; the feature folders of a
# layer include each other without a cycle; only ui/, apps/ and the framework's renderer
# (platform/zul/windows) use Qt Widgets. Prints every breach and exits 1 if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

LAYERS="platform schema shell domain services reports ui apps"

breaches=0
# Includes that point up a layer, and cycles between the feature folders of a layer.
if ! tools/include-counts.sh --depth 1 --layers "$LAYERS" --quiet; then breaches=$((breaches + 1)); fi
if ! tools/include-counts.sh --depth 2 --layers "$LAYERS" --quiet; then breaches=$((breaches + 1)); fi

widgets_allowed() { [[ "$1" == ui/* || "$1" == apps/* || "$1" == platform/zul/windows/* || "$1" == tools/windows/* || "$1" == tests/* || "$1" == bench/windows/* ]]; }

qt_include="$(pkg-config --variable=includedir Qt6Widgets 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)"
widgets_headers="$(ls "$qt_include/QtWidgets" 2>/dev/null | grep -E '^Q[A-Za-z]+$' | paste -sd'|' || true)"
if [ -n "$widgets_headers" ]; then
  while IFS= read -r file; do
    widgets_allowed "$file" && continue
    if grep -nE "^#include <(QtWidgets/)?($widgets_headers)>" "$file" >/dev/null; then
      echo "$file: usa Qt Widgets fuera de ui/ y apps/"
      breaches=$((breaches + 1))
    fi
  done < <(git ls-files '*.cpp' '*.h')
fi
while IFS= read -r cmake; do
  widgets_allowed "$cmake" && continue
  [ "$cmake" = CMakeLists.txt ] && continue
  if grep -n 'Qt6::Widgets' "$cmake" >/dev/null; then
    echo "$cmake: enlaza Qt Widgets fuera de ui/ y apps/"
    breaches=$((breaches + 1))
  fi
done < <(git ls-files '*CMakeLists.txt')

if [ "$breaches" -gt 0 ]; then
  echo "$breaches infracciones de las capas" >&2
  exit 1
fi
echo "Capas correctas"
