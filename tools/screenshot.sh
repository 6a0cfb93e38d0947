#!/usr/bin/env bash
# tools/screenshot.sh [FOLDER]: saves one PNG picture per window of the program into
# FOLDER (default screenshots/), each window filled with sample data, and the first
# page of the built-in invoice, receipt and report card (Factura.png, Recibo.png,
# BoletinNotas.png) rendered from the PDF files lumashots writes, with pdftoppm
# (poppler-utils), the edition launcher (Lanzador.png), which draws itself, and the
# first pages of the user manual (Manual-1.png ...). The lite edition's pictures
# (lumastd's main window and receipt form) are named lumastd-*.png.
# Uses the build in build/ (or in $BUILD_DIR) and brings the lumashots program up to
# date there. The windows are drawn on Qt's offscreen platform, so no display, Xvfb
# or window manager is needed.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="${BUILD_DIR:-$ROOT/build}"
OUT="${1:-screenshots}"

if [ ! -f "$BUILD/build.ninja" ] && [ ! -f "$BUILD/Makefile" ]; then
  echo "No hay compilación en $BUILD (cmake -S $ROOT -B $BUILD -G Ninja)" >&2
  exit 1
fi
cmake --build "$BUILD" --target lumashots lumalaunch --parallel 2 >/dev/null

mkdir -p "$OUT"
# A Spanish desktop, as a school's: what follows the system's language (month names
# of the settlements window) is drawn in Spanish whatever this machine's locale.
LANG=es_ES.UTF-8 LC_ALL= QT_QPA_PLATFORM=offscreen "$BUILD/bin/lumashots" "$OUT"
# The edition launcher draws itself.
QT_QPA_PLATFORM=offscreen "$BUILD/bin/lumalaunch" --screenshot "$OUT/Lanzador.png"
echo "$OUT/Lanzador.png"
for pdf in Factura Recibo BoletinNotas; do
  pdftoppm -png -r 110 -f 1 -l 1 -singlefile "$OUT/$pdf.pdf" "$OUT/$pdf"
  echo "$OUT/$pdf.png"
done
rm -f "$OUT/.logo-muestra.png"
# The manual shows pictures of docs/manual/img; when a chapter names one that is not
# there yet (tools/manual/refresh-images.sh copies it from these pictures), the
# manual cannot be made now and its pages are left out.
if ! cmake --build "$BUILD" --target manual_pdf --parallel 2 >/dev/null 2>&1; then
  echo "No se ha podido hacer el manual (cmake --build $BUILD --target manual_pdf): faltan sus páginas" >&2
  exit 0
fi
for page in 1 2 3 4; do
  pdftoppm -png -r 80 -f "$page" -l "$page" -singlefile "$BUILD/bin/ZULLumaresca2014.pdf" "$OUT/Manual-$page"
  echo "$OUT/Manual-$page.png"
done
