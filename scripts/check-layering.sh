#!/usr/bin/env bash
# Checks the layering held by the code: a folder includes only its own headers and
# those of lower layers, and only windows/ folders and the programs use Qt Widgets.
# Prints every breach and exits 1 if there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# Layer of each folder (the longest matching prefix counts); a file may include
# headers of its own folder or of a strictly lower layer. Same number: siblings.
LAYERS="
App/Version.h 0
platform/core 1
platform/os 2
platform/translate 2
platform/zul/dialect 3
platform/zul 4
platform/zul/windows 5
App/CodiComu/bank 5
App/CodiComu/sepa 5
rules/schema 5
App/CodiComu 6
App/CodiComu/database 7
App/CodiComu/users 8
App/CodiComu/config 9
App/CodiComu/backup 10
App/CodiComu/import 7
App/CodiComu/online 10
rules 10
reports 10
reports/windows 11
rules/windows 11
processes 11
App/CodiComu/windows 12
processes/windows 13
App/windows 14
launcher 15
App/lumapro 15
App/lumastd 15
App/Application 15
App/lumatool 15
tools 15
bench 15
"

layer_of() {  # prints "prefix layer" of the longest prefix of $1, or nothing
  local path="$1" best="" rank=""
  while read -r prefix n; do
    [ -z "$prefix" ] && continue
    if [[ "$path" == "$prefix" || "$path" == "$prefix"/* ]] && [ ${#prefix} -gt ${#best} ]; then
      best="$prefix" rank="$n"
    fi
  done <<<"$LAYERS"
  [ -n "$best" ] && echo "$best $rank"
  return 0
}

qt_include="$(pkg-config --variable=includedir Qt6Widgets 2>/dev/null || echo /usr/include/x86_64-linux-gnu/qt6)"
widgets_headers="$(ls "$qt_include/QtWidgets" 2>/dev/null | grep -E '^Q[A-Za-z]+$' | paste -sd'|' || true)"

breaches=0
while IFS= read -r file; do
  read -r own own_rank <<<"$(layer_of "$file")" || continue
  [ -z "${own:-}" ] && continue
  while IFS= read -r inc; do
    read -r other other_rank <<<"$(layer_of "$inc")" || true
    [ -z "${other:-}" ] && continue
    if [ "$other" != "$own" ] && [ "$other_rank" -ge "$own_rank" ]; then
      echo "$file: incluye $inc (capa $other, no inferior a $own)"
      breaches=$((breaches + 1))
    fi
  done < <(sed -nE 's/^#include "([^"]+)".*/\1/p' "$file")
  if [[ "$file" != */windows/* && "$file" != App/lumapro/* && "$file" != launcher/* && -n "$widgets_headers" ]]; then
    if grep -nE "^#include <(QtWidgets/)?($widgets_headers)>" "$file" >/dev/null; then
      echo "$file: usa Qt Widgets fuera de una carpeta windows/"
      breaches=$((breaches + 1))
    fi
  fi
done < <(git ls-files '*.cpp' '*.h' | grep -v '^tests/')

while IFS= read -r cmake; do
  case "$cmake" in */windows/* | App/lumapro/* | launcher/* | tests/* | CMakeLists.txt) continue ;; esac
  if grep -n 'Qt6::Widgets' "$cmake" >/dev/null; then
    echo "$cmake: enlaza Qt Widgets fuera de una carpeta windows/"
    breaches=$((breaches + 1))
  fi
done < <(git ls-files '*CMakeLists.txt')

echo "Includes entre carpetas:"
tools/include-counts.sh --depth 1 | sed 's/^/  /'

if [ "$breaches" -gt 0 ]; then
  echo "$breaches infracciones de las capas" >&2
  exit 1
fi
echo "Capas correctas"
