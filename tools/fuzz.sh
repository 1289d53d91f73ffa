#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 60):
#
#   bash tools/fuzz.sh [SECONDS] [TARGET]...
#
# TARGET is script, ligne_vorlane or ligne_headless (default: all three, one
# after the other). Each starts from the checked-in corpus fuzz/corpus/TARGET
# and from what earlier runs kept in build/fuzz/corpus/TARGET; a crash is
# written to build/fuzz/crashes/TARGET/ and fails the run. Prints, per target,
# the executions, the coverage reached (libFuzzer's cov and ft) and the crashes.
set -euo pipefail
cd "$(dirname "$0")/.."
secondes=${1:-60}
shift || true
cibles=("$@")
[ ${#cibles[@]} -eq 0 ] && cibles=(script ligne_vorlane ligne_headless)

bash tools/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

source tools/commun.sh
commun_sanitizers "$PWD/fuzz/lsan.supp"
statut=0
for cible in "${cibles[@]}"; do
  case $cible in
    script) dictionnaire=fuzz/script.dict ;;
    ligne_vorlane | ligne_headless) dictionnaire=fuzz/ligne.dict ;;
    *) echo "fuzz.sh: unknown target: $cible" >&2; exit 2 ;;
  esac
  travail=build/fuzz/corpus/$cible
  crashes=build/fuzz/crashes/$cible
  journal=build/fuzz/$cible.log
  mkdir -p "$travail" "$crashes"
  debut=$SECONDS
  resultat=0
  build/fuzz/fuzz/fuzz_$cible -dict="$dictionnaire" -max_total_time="$secondes" -timeout=30 \
    -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$crashes/" \
    "$travail" "fuzz/corpus/$cible" >"$journal" 2>&1 || resultat=$?
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$journal" | tail -1)
  couverture=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$journal" | tail -1 || true)
  echo "fuzz $cible: $((SECONDS - debut)) s, ${executions:-?} executions, ${couverture:-no coverage line}," \
    "corpus $(ls "$travail" | wc -l) inputs, crashes $(ls "$crashes" | wc -l)"
  if [ "$resultat" -ne 0 ]; then
    echo "fuzz $cible: failed (status $resultat); the end of $journal:" >&2
    tail -40 "$journal" >&2
    statut=1
  fi
done
exit $statut
