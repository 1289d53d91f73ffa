#!/usr/bin/env bash
# Installs, from Debian's packages, what building, testing and running Vorlane needs.
# Idempotent: does nothing when every package is already there.
#
#   bash tools/setup.sh [arm64]
#
# arm64 adds the ARM64 cross compiler and qemu for the arm64 preset
# (cmake --workflow --preset arm64). tools/web.sh installs what WebAssembly
# and the page need.
set -euo pipefail
source "$(dirname "$0")/paquets.sh"

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libwebp-dev libgif-dev qt6-wayland libxcb1-dev
  libavcodec-dev libavformat-dev libswscale-dev libswresample-dev libavutil-dev ffmpeg
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils fonts-dejavu-core fonts-liberation2
  desktop-file-utils appstream librsvg2-bin dpkg-dev file
  lintian man-db groff-base
  jq
  openbox wmctrl valgrind
  dbus at-spi2-core python3-pyatspi
  orca speech-dispatcher speech-dispatcher-espeak-ng espeak-ng python3-speechd procps
  xscreensaver xscreensaver-data xscreensaver-data-extra x11-xserver-utils libxml2-utils passwd
  weston
  clang libclang-rt-14-dev
  locales
  chromium
)
# Node and npm from Debian, unless a Node with its npm is already there (a
# nodejs package from elsewhere that carries npm conflicts with Debian's).
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

# The tests compare the headless runner's output under a French locale with
# the C locale's: fr_FR.UTF-8 is generated when missing.
locale_francaise() {
  locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8' && return 0
  echo "Generating the locale fr_FR.UTF-8"
  en_root sed -i 's/^# *\(fr_FR\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'fr_FR.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' | en_root tee -a /etc/locale.gen >/dev/null
  en_root locale-gen
}

for option in "$@"; do
  case $option in
    arm64) packages+=(g++-aarch64-linux-gnu qemu-user googletest) ;;
    *) echo "setup: unknown option: $option (arm64)" >&2; exit 2 ;;
  esac
done

installer_paquets setup "${packages[@]}"
locale_francaise

# The browser tests drive chromium through playwright-core, pinned by
# tests/web/package-lock.json.
racine=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -d "$racine/tests/web/node_modules/playwright-core" ] ||
  [ ! -d "$racine/tests/web/node_modules/axe-core" ]; then
  (cd "$racine/tests/web" && npm ci --no-audit --no-fund)
fi
