#!/usr/bin/env bash
# Installs, from Debian's packages, what building, testing and running Vorlane needs.
# Idempotent: does nothing when every package is already there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libwebp-dev libgif-dev qt6-wayland
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils fonts-dejavu-core fonts-liberation2
  desktop-file-utils appstream librsvg2-bin dpkg-dev file
  lintian man-db groff-base
  openbox wmctrl valgrind
  weston
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if ! command -v apt-get >/dev/null 2>&1; then
  echo "setup: apt-get was not found: install these packages (or your system's equivalents) and run again:" >&2
  echo "  ${missing[*]}" >&2
  exit 1
fi
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
elif command -v sudo >/dev/null 2>&1; then
  echo "Installing with sudo: ${missing[*]}"
  # sudo resets the environment: env sets the front end for apt-get as root.
  sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: these packages are missing and sudo is not installed:" >&2
  echo "  ${missing[*]}" >&2
  echo "Run this script as root (for example: su -c 'bash tools/setup.sh'), or ask your" >&2
  echo "administrator to run: apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
