#!/usr/bin/env bash
# tools/deb-clean-check.sh [BUILD_DIR]: the Debian package on a clean Debian 12. Makes
# the package (cpack -G DEB), builds a minimal Debian 12 system with debootstrap in a
# temporary folder, installs the package there with apt-get (which must bring every
# library it needs from the archive), and starts lumapro and lumastd with
# --quit-after-start as a new user, whose files must land in the XDG folders. As root,
# with network access to deb.debian.org; takes a few minutes (the base system is
# downloaded). The folder is removed afterwards (kept with KEEP=1).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$(cd "${1:-$ROOT/build}" && pwd)"
fail() { echo "FALLO: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "hace falta ser root (debootstrap y chroot)"
command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null

cmake --build "$BUILD" --parallel 2 >/dev/null
rm -f "$BUILD"/lumaresca_*.deb
(cd "$BUILD" && cpack -G DEB >/dev/null)
deb="$(ls "$BUILD"/lumaresca_*.deb)"
echo "Paquete: $deb"

system="$(mktemp -d)"
chmod 755 "$system"  # the root of the new system: every user must reach it
cleanup() {
  umount "$system/proc" 2>/dev/null || true
  [ "${KEEP:-0}" = 1 ] || rm -rf "$system"
}
trap cleanup EXIT
debootstrap --variant=minbase bookworm "$system" http://deb.debian.org/debian >/dev/null
cp "$deb" "$system/tmp/lumaresca.deb"
cp /etc/resolv.conf "$system/etc/resolv.conf"
mount -t proc proc "$system/proc"
chroot "$system" /bin/bash -c \
  'export DEBIAN_FRONTEND=noninteractive; apt-get update -qq && apt-get install -y -qq /tmp/lumaresca.deb >/dev/null' ||
  fail "el paquete no se instala en un Debian 12 limpio"
chroot "$system" useradd -m ana
for program in lumapro lumastd; do
  chroot "$system" su ana -c "cd && QT_QPA_PLATFORM=offscreen /usr/bin/$program --quit-after-start >/dev/null 2>&1" ||
    fail "$program no arranca"
done
for f in .config/lumaresca/ZULLumaresca2014EXT.INI .local/share/lumaresca/ZULLumaresca2014EXT.ZUR \
  .config/lumaresca/ZULLumaresca2014LITE.INI; do
  [ -e "$system/home/ana/$f" ] || fail "falta ~/$f"
done
chroot "$system" su ana -c "lumatool demo ~/demo.mdb >/dev/null" || fail "lumatool demo falla"
echo "El paquete se instala en un Debian 12 limpio y los programas arrancan"
