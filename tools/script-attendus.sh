#!/usr/bin/env bash
# Writes the expected output of each script of tests/scripts: NAME.txt run by
# the native vorlane-headless (build/release) with the options of NAME.options
# (one word a line, when the file exists), standard output then the error
# line, then "status N". The core's tests and the WebAssembly test run the
# same scripts on the Qt-free show and must print these very bytes.
# With --verifier it writes nothing and fails when the runner no longer
# prints what a NAME.attendu holds (the test scripts_natifs).
# Usage: bash tools/script-attendus.sh [--verifier] [RUNNER]
set -euo pipefail
cd "$(dirname "$0")/.."
verifier=0
if [ "${1:-}" = --verifier ]; then
  verifier=1
  shift
fi
runner=$(realpath "${1:-build/release/vorlane-headless}")
dossier=$PWD/tests/scripts
temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT
echecs=0
for script in "$dossier"/*.txt; do
  nom=${script%.txt}
  options=()
  if [ -f "$nom.options" ]; then mapfile -t options < "$nom.options"; fi
  statut=0
  (cd "$temp" && LC_ALL=C QT_QPA_PLATFORM=offscreen "$runner" "${options[@]}" "$script" > sortie 2>&1) || statut=$?
  if ((verifier)); then
    if { cat "$temp/sortie"; echo "status $statut"; } | cmp -s - "$nom.attendu"; then
      echo "ok   ${nom##*/}"
    else
      echo "FAIL ${nom##*/}: the runner's output differs from ${nom##*/}.attendu"
      echecs=$((echecs + 1))
    fi
  else
    { cat "$temp/sortie"; echo "status $statut"; } > "$nom.attendu"
  fi
done
if ((verifier)); then
  ((echecs == 0)) || exit 1
else
  echo "$(ls "$dossier"/*.attendu | wc -l) expected outputs written in tests/scripts"
fi
