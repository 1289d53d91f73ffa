#!/usr/bin/env bash
# Installs, from Debian's packages, what building, testing and running Vorlane needs.
# Idempotent: does nothing when every package is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libwebp-dev libgif-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils fonts-dejavu-core fonts-liberation2
  desktop-file-utils appstream librsvg2-bin dpkg-dev file
  openbox wmctrl valgrind
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
