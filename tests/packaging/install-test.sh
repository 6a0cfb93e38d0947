#!/usr/bin/env bash
# install-test.sh BUILD: installs the build into a temporary prefix, makes the prefix
# read-only and starts the installed programs with a home folder of their own. The
# programs must take their files from the prefix and keep the person's files in the
# XDG folders, writing nothing into the prefix; the menu entries and the AppStream
# file must pass their validators.
set -euo pipefail
BUILD="$1"
WORK="$(mktemp -d)"
trap 'chmod -R u+w "$WORK"; rm -rf "$WORK"' EXIT
PREFIX="$WORK/prefix"
HOME_DIR="$WORK/home"
fail() { echo "FALLO: $*" >&2; exit 1; }

cmake --install "$BUILD" --prefix "$PREFIX" >/dev/null

for f in bin/lumapro bin/lumalaunch bin/lumatool \
  share/lumaresca/ZULLumaresca2014EXT.ZUL share/lumaresca/MastersMDB/ZULLumaExtV4.MMDB \
  share/applications/es.lumaresca.lumapro.desktop share/applications/es.lumaresca.lumalaunch.desktop \
  share/icons/hicolor/scalable/apps/lumaresca.svg share/metainfo/es.lumaresca.lumaresca.metainfo.xml; do
  [ -e "$PREFIX/$f" ] || fail "no se ha instalado $f"
done
# Each PNG icon is a PNG of its size (width and height from the IHDR chunk).
for size in 16 22 24 32 48 64 128 256; do
  png="$PREFIX/share/icons/hicolor/${size}x${size}/apps/lumaresca.png"
  read -r -a b <<<"$(od -An -tu1 -w24 -N24 "$png")"
  [ "${b[1]} ${b[2]} ${b[3]}" = "80 78 71" ] || fail "$png no es un PNG"
  w=$(((b[16] << 24) | (b[17] << 16) | (b[18] << 8) | b[19]))
  h=$(((b[20] << 24) | (b[21] << 16) | (b[22] << 8) | b[23]))
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || fail "$png mide ${w}x$h"
done
# What a run from the build tree leaves beside the programs is not installed.
left="$(find "$PREFIX" -name '*.INI' -o -name '*.ZUR' -o -name DATADIR -o -name Temp)"
[ -z "$left" ] || fail "se han instalado archivos de una ejecución: $left"

for f in "$PREFIX"/share/applications/*.desktop; do
  desktop-file-validate "$f" || fail "$f no es válido"
done
appstreamcli validate --no-net "$PREFIX"/share/metainfo/*.metainfo.xml >/dev/null ||
  fail "el archivo AppStream no es válido"

chmod -R a-w "$PREFIX"
mkdir "$HOME_DIR"
touch "$WORK/start"
run() {
  env HOME="$HOME_DIR" XDG_CONFIG_HOME="$HOME_DIR/.config" XDG_DATA_HOME="$HOME_DIR/.local/share" \
    QT_QPA_PLATFORM=offscreen "$@"
}
programs=(lumapro)
[ -e "$PREFIX/bin/lumastd" ] && programs+=(lumastd)
for program in "${programs[@]}"; do
  run "$PREFIX/bin/$program" --quit-after-start || fail "$program no arranca instalado"
done
config="$HOME_DIR/.config/lumaresca"
data="$HOME_DIR/.local/share/lumaresca"
[ -f "$config/ZULLumaresca2014EXT.INI" ] || fail "falta el archivo INI en $config"
[ -f "$data/ZULLumaresca2014EXT.ZUR" ] || fail "falta el archivo de recursos en $data"
[ -d "$data/DATADIR" ] || fail "falta la carpeta de datos $data/DATADIR"
grep -qF "\"$PREFIX/share/lumaresca/ZULLumaresca2014EXT.ZUL\"" "$config/registry.json" ||
  fail "el programa no ha leído el archivo de aplicación instalado"
# lumatool finds the installed master.
run "$PREFIX/bin/lumatool" db create "$data/DATADIR/prueba.MDB" >/dev/null || fail "lumatool db create"
written="$(find "$PREFIX" -newer "$WORK/start")"
[ -z "$written" ] || fail "se ha escrito en el prefijo: $written"
echo "Instalación correcta"
