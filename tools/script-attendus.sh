#!/usr/bin/env bash
# Writes the expected output of each script of tests/scripts: NAME.txt run by
# the native vorlane-headless (build/release) with the options of NAME.options
# (one word a line, when the file exists), standard output then the error
# line, then "status N". The core's tests and the WebAssembly test run the
# same scripts on the Qt-free show and must print these very bytes.
# Usage: bash tools/script-attendus.sh [RUNNER]
set -euo pipefail
cd "$(dirname "$0")/.."
runner=$(realpath "${1:-build/release/vorlane-headless}")
dossier=$PWD/tests/scripts
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT
for script in "$dossier"/*.txt; do
  nom=${script%.txt}
  options=()
  if [ -f "$nom.options" ]; then mapfile -t options < "$nom.options"; fi
  statut=0
  (cd "$temp" && LC_ALL=C QT_QPA_PLATFORM=offscreen "$runner" "${options[@]}" "$script" > sortie 2>&1) || statut=$?
  { cat "$temp/sortie"; echo "status $statut"; } > "$nom.attendu"
done
echo "$(ls "$dossier"/*.attendu | wc -l) expected outputs written in tests/scripts"
