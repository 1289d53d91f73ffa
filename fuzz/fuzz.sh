#!/usr/bin/env bash
# Runs one libFuzzer target for SECONDS (the test fuzz.NAME), from the
# checked-in corpus and from what earlier runs kept in BUILD/corpus/NAME; a
# crash is written to BUILD/crashes/NAME/ and fails the test. Prints the
# executions, the coverage reached (libFuzzer's cov and ft) and the crashes;
# on a failure, the end of libFuzzer's log (BUILD/NAME.log).
#
#   fuzz.sh TARGET NAME DICTIONARY SECONDS CORPUS BUILD
set -euo pipefail
cible=$1 nom=$2 dictionnaire=$3 secondes=$4 corpus=$5 build=$6
travail=$build/corpus/$nom
crashes=$build/crashes/$nom
journal=$build/$nom.log
mkdir -p "$travail" "$crashes"
debut=$SECONDS
resultat=0
"$cible" -dict="$dictionnaire" -max_total_time="$secondes" -timeout=30 \
  -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$crashes/" \
  "$travail" "$corpus" >"$journal" 2>&1 || resultat=$?
executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$journal" | tail -1)
couverture=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$journal" | tail -1 || true)
echo "fuzz $nom: $((SECONDS - debut)) s, ${executions:-?} executions, ${couverture:-no coverage line}," \
  "corpus $(ls "$travail" | wc -l) inputs, crashes $(ls "$crashes" | wc -l)"
if [ "$resultat" -ne 0 ]; then
  echo "fuzz $nom: failed (status $resultat); the end of $journal:"
  tail -40 "$journal"
  exit 1
fi
