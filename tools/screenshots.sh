#!/usr/bin/env bash
# Makes the README's screenshots and recordings with the headless runner
# (same bytes every run).
set -euo pipefail
cd "$(dirname "$0")/.."
headless=${1:-build/release/vorlane-headless}
out=docs/screenshots
mkdir -p "$out"
shoot() {  # name, then the script's lines
  local name=$1
  shift
  printf '%s\n' "$@" "png $out/$name.png" | "$headless"
}
film() {  # name, frames, then the script's lines
  local name=$1 frames=$2
  shift 2
  printf '%s\n' "$@" "record $out/$name.webp $frames" | "$headless"
}
shoot demarrage "tick"
shoot jetdeau "press F1" "tick 100"
shoot volcan "press F2" "tick 48"
shoot feux "press F3" "tick 45"
shoot tornade "press F4" "tick 1200"
shoot quatre-vues "press F11" "press F1" "tick 100"
QT_SCALE_FACTOR=2 shoot scale2 "press F1" "tick 100"
# Three seconds of each animation, for the README.
film jetdeau 60 "press F1" "tick 80"
film volcan 60 "press F2" "tick 30"
film feux 60 "press F3" "tick 20"
film tornade 60 "press F4" "tick 1170"
