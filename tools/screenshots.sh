#!/usr/bin/env bash
# Makes the README's screenshots with the headless runner (same bytes every run).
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
shoot demarrage "tick"
shoot jetdeau "press F1" "tick 100"
shoot volcan "press F2" "tick 48"
shoot feux "press F3" "tick 45"
shoot tornade "press F4" "tick 1200"
shoot quatre-vues "press F11" "press F1" "tick 100"
QT_SCALE_FACTOR=2 shoot scale2 "press F1" "tick 100"
