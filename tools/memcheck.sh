#!/usr/bin/env bash
# Runs vorlane-headless under valgrind's memcheck with a short script that
# goes through every animation, both view layouts, the axes switch, the
# scroll bars, resizes from nothing to past the raster's limit, the fireworks'
# timer, every query, a screenshot, the About box and "Quiter".
# Fails on any invalid access or leak (definite, indirect or possible); what
# the libraries keep reachable until the end is not a leak.
#
#   bash tools/memcheck.sh [VORLANE-HEADLESS]
#
# Without an argument, builds build/memcheck (optimised, with debug
# information) first.
set -euo pipefail
cd "$(dirname "$0")/.."

headless=${1:-}
if [[ -z $headless ]]; then
  bash tools/setup.sh
  cmake -S . -B build/memcheck -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVORLANE_BUILD_TESTS=OFF -DVORLANE_BUILD_BENCH=OFF >/dev/null
  cmake --build build/memcheck --target vorlane-headless
  headless=build/memcheck/vorlane-headless
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cat >"$tmp/script.txt" <<EOF
tick
press F1
tick 40
scroll x 3
scroll y 1000
tick 10
press F11
press F2
tick 40
dump tab_volcan 0 9
press F9
press F3
tick 40
feux 2
tick 10
centres
press F9
press F10
click bt_tornade
tick 40
resize 0 0
tick 3
resize 1 1
tick 3
resize 20000 20000
tick 3
resize 640 480
click Vues2D_menu
tick 10
status
origins
flags
dump tab_tornade 0 99
png $tmp/capture.png
click Apropos_menu
click Quiter1
EOF

valgrind --tool=memcheck --leak-check=full --show-leak-kinds=definite,indirect,possible \
  --errors-for-leak-kinds=definite,indirect,possible --error-exitcode=1 \
  --suppressions=tests/sanitizers/valgrind.supp --num-callers=30 \
  "$headless" "$tmp/script.txt" >"$tmp/sortie.txt" 2>"$tmp/valgrind.txt" || {
  cat "$tmp/valgrind.txt"
  echo "memcheck: FAILED"
  exit 1
}
grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|still reachable' \
  "$tmp/valgrind.txt" | sed 's/^==[0-9]*== */memcheck: /'
echo "memcheck: passed ($(wc -l <"$tmp/sortie.txt") lines printed)"
