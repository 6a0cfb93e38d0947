#!/usr/bin/env bash
# Counts the includes between folders: one line "FROM -> TO COUNT" for each pair of
# different folders, a folder being the first DEPTH parts of a path (default 1).
# With --layers "A B C ..." (bottom first) a pair whose target lies above its source
# is marked "UP", folders that include each other round a cycle are named, and the
# script exits 1 if there is either: the layering check runs it so.
#   tools/include-counts.sh [--depth N] [--layers "platform schema ..."] [--quiet]
set -euo pipefail
cd "$(dirname "$0")/.."
depth=1 layers="" quiet=0
while [ $# -gt 0 ]; do
  case "$1" in
    --depth) depth="$2"; shift 2 ;;
    --layers) layers="$2"; shift 2 ;;
    --quiet) quiet=1; shift ;;
    *) echo "Uso: $0 [--depth N] [--layers \"CAPA CAPA...\"] [--quiet]" >&2; exit 2 ;;
  esac
done

git ls-files '*.cpp' '*.h' | grep -vE '^(tests|bench|tools)/' |
  while IFS= read -r file; do
    sed -nE "s|^#include \"([^\"]+)\".*|$file \\1|p" "$file"
  done |
  awk -v depth="$depth" -v layers="$layers" -v quiet="$quiet" '
    function unit(path,   parts, n, i, out) {
      n = split(path, parts, "/")
      if (n - 1 < depth) depth_used = n - 1; else depth_used = depth
      if (depth_used < 1) return "."
      out = parts[1]
      for (i = 2; i <= depth_used; ++i) out = out "/" parts[i]
      return out
    }
    function rank(u,   top) { top = u; sub(/\/.*/, "", top); return (top in order) ? order[top] : -1 }
    BEGIN { n = split(layers, names, " "); for (i = 1; i <= n; ++i) order[names[i]] = i }
    {
      from = unit($1); to = unit($2)
      if (from != to) count[from " -> " to]++
    }
    END {
      up = 0
      for (pair in count) {
        split(pair, ends, " -> ")
        mark = ""
        if (layers != "" && rank(ends[1]) >= 0 && rank(ends[2]) > rank(ends[1])) { mark = " UP"; ++up }
        if (!quiet || mark != "") print pair " " count[pair] mark | "sort"
      }
      close("sort")
      # Folders on a cycle: what is left once every folder that reaches no remaining
      # folder, or that no remaining folder reaches, has been taken away, again and again.
      for (pair in count) { split(pair, ends, " -> "); node[ends[1]] = 1; node[ends[2]] = 1 }
      do {
        removed = 0
        for (n in node) {
          out = 0
          into = 0
          for (pair in count) {
            split(pair, ends, " -> ")
            if (ends[1] == n && (ends[2] in node)) out = 1
            if (ends[2] == n && (ends[1] in node)) into = 1
          }
          if (!out || !into) { delete node[n]; removed = 1 }
        }
      } while (removed)
      cycle = ""
      for (n in node) cycle = cycle " " n
      if (layers != "" && cycle != "") print "Carpetas en un ciclo de includes:" cycle > "/dev/stderr"
      if (up > 0) print up " pares de carpetas con includes hacia arriba" > "/dev/stderr"
      if (layers != "" && (up > 0 || cycle != "")) exit 1
    }'
