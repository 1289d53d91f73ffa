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
  locales
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# As root, or through sudo: the commands that change the system.
en_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    echo "setup: run this script as root (for example: su -c 'bash tools/setup.sh') to run: $*" >&2
    exit 1
  fi
}

# The tests compare the headless runner's output under a French locale with
# the C locale's: fr_FR.UTF-8 is generated when missing.
locale_francaise() {
  locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8' && return 0
  echo "Generating the locale fr_FR.UTF-8"
  en_root sed -i 's/^# *\(fr_FR\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'fr_FR.UTF-8 UTF-8' /etc/locale.gen || echo 'fr_FR.UTF-8 UTF-8' | en_root tee -a /etc/locale.gen >/dev/null
  en_root locale-gen
}

if [ ${#missing[@]} -eq 0 ]; then
  locale_francaise
  exit 0
fi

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
locale_francaise
