#!/usr/bin/env bash
# tools/deb-check.sh [BUILD_DIR]: makes the Debian package from a build (cpack -G DEB),
# installs it as a person would (apt-get install ./file.deb, which brings the
# dependencies the package declares), starts the installed lumapro with
# --quit-after-start in a home folder of its own, checks where its files went and
# removes the package again (kept with KEEP=1). Debian 12, as root or with sudo.
# The build folder defaults to build/ (scripts/build.sh build), brought up to date.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
fail() { echo "FALLO: $*" >&2; exit 1; }

cmake --build "$BUILD" --parallel 2 >/dev/null
rm -f "$BUILD"/lumaresca_*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null)
deb="$(ls "$BUILD"/lumaresca_*.deb)"
echo "Paquete: $deb ($(du -h "$deb" | cut -f1))"
dpkg-deb --field "$deb" Package Version Depends
dpkg-deb --field "$deb" Depends | grep -q libqt6widgets6 || fail "el paquete no declara sus dependencias"

export DEBIAN_FRONTEND=noninteractive
home="$(mktemp -d)"
trap 'rm -rf "$home"; [ "${KEEP:-0}" = 1 ] || $SUDO apt-get remove -y -qq lumaresca >/dev/null' EXIT
$SUDO apt-get install -y -qq "$deb" >/dev/null

for f in /usr/bin/lumapro /usr/bin/lumalaunch /usr/bin/lumaread /usr/share/lumaresca/ZULLumaresca2014EXT.ZUL \
  /usr/share/applications/es.lumaresca.lumapro.desktop /usr/share/icons/hicolor/48x48/apps/lumaresca.png \
  /usr/share/metainfo/es.lumaresca.lumaresca.metainfo.xml; do
  [ -e "$f" ] || fail "el paquete no ha instalado $f"
done

env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" QT_QPA_PLATFORM=offscreen /usr/bin/lumapro --quit-after-start ||
  fail "lumapro no arranca"
[ -f "$home/.config/lumaresca/ZULLumaresca2014EXT.INI" ] || fail "falta el INI en ~/.config/lumaresca"
[ -f "$home/.local/share/lumaresca/ZULLumaresca2014EXT.ZUR" ] || fail "faltan los recursos en ~/.local/share/lumaresca"
env HOME="$home" /usr/bin/lumatool version
echo "El paquete se instala y lumapro arranca"
