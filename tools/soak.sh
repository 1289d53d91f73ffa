#!/usr/bin/env bash
# The long soak: random but reproducible vorlane-headless scripts (see
# tests/soak/main.cpp), with every invariant checked after every step.
#
#   bash tools/soak.sh
#
# 1. Under the sanitizers: vorlane-headless of the asan preset
#    (AddressSanitizer and UndefinedBehaviorSanitizer) driven by the Release
#    soak, SCRIPTS scripts (default 50) of TICKS ticks each (default 20,000),
#    seeds SEED, SEED+1, ... (default 1): 1,000,000 ticks. Every run of ticks
#    the scripts draw is TICK_SCALE times longer (default 4): a tick costs
#    far less than a command (a resize to 8192 x 8192 and the repaints at that
#    size cost as much as hundreds of ticks), so this reaches the million
#    ticks with some 50,000 commands instead of 350,000. The scripts are
#    shared among JOBS soaks running side by side (default: the number of
#    processors), each printing its own figures, then their sum.
# 2. Memory: MEMORY_SCRIPTS (default 4) scripts of MEMORY_TICKS ticks
#    (default 50,000) with the Release build, whose VmRSS must stay flat to
#    within 16 MB from the first phase of a script to its last (under
#    AddressSanitizer the allocator's caches blur VmRSS, so part 1 allows
#    256 MB and its LeakSanitizer checks each run's end instead).
# Each part prints what it covered: scripts, ticks, commands by kind, the
# sizes asked for, and VmRSS and VmHWM after the first phase and at the end.
# A failure prints its seed and the script that replays it.
set -euo pipefail
cd "$(dirname "$0")/.."

graine=${SEED:-1}
scripts=${SCRIPTS:-50}
ticks=${TICKS:-20000}
jobs=${JOBS:-$(nproc)}

bash tools/setup.sh
cmake --preset asan >/dev/null
cmake --build --preset asan --target vorlane-headless
cmake --preset release >/dev/null
cmake --build --preset release --target vorlane-soak vorlane-headless

source tools/commun.sh
commun_sanitizers "$PWD/tests/sanitizers/lsan.supp"

soak=build/release/tests/soak/vorlane-soak
sorties=$(mktemp -d)
trap 'rm -rf "$sorties"' EXIT

# The figures of several soaks (their --json summaries) added up: the counts
# summed, the sizes and memory readings as their extremes; printed as the soak
# prints its own.
Somme() {
  jq -rs '
    def somme(f): map(f) | add;
    def fusion(f): map(f | to_entries) | add | group_by(.key)
                   | map("\(.[0].key) \(map(.value) | add)") | join(", ");
    "scripts \(somme(.scripts)), ticks \(somme(.ticks)), feux ticks \(somme(.ticks_feux)), commands \(somme(.commandes)), particles checked \(somme(.particules))",
    "commands by kind: \(fusion(.par_commande))",
    "keys and controls: \(fusion(.par_nom))",
    "steps by state: \(fusion(.par_etat))",
    "sizes asked: width \(map(.largeur[0]) | min)..\(map(.largeur[1]) | max), height \(map(.hauteur[0]) | min)..\(map(.hauteur[1]) | max)",
    "memory (kB, worst script): VmRSS \(map(.rss_premier) | max) after the first phase, \(map(.rss_dernier) | max) after the last (growth \(map(.croissance) | max)); VmHWM \(map(.hwm_premier) | max) after the first phase, \(map(.hwm_fin) | max) at the end"
  ' "$@"
}

debut=$SECONDS
echo "== soak under AddressSanitizer and UndefinedBehaviorSanitizer ($jobs soaks side by side)"
pids=()
for ((j = 0; j < jobs; j++)); do
  premier=$((scripts * j / jobs))
  n=$((scripts * (j + 1) / jobs - premier))
  ((n > 0)) || continue
  "$soak" --runner build/asan/vorlane-headless --memory-slack-mb 256 \
    --tick-scale "${TICK_SCALE:-4}" --seed "$((graine + premier))" --scripts "$n" \
    --ticks "$ticks" --json "$sorties/$j.json" >"$sorties/$j.txt" 2>&1 &
  pids+=($!)
done
echec=0
for pid in "${pids[@]}"; do wait "$pid" || echec=1; done
cat "$sorties"/*.txt
((echec == 0)) || { echo "soak: FAILED under the sanitizers"; exit 1; }
echo "-- all of them, in $((SECONDS - debut)) s:"
Somme "$sorties"/*.json

echo "== memory, Release build"
debut_memoire=$SECONDS
"$soak" --seed "$((graine + scripts))" \
  --scripts "${MEMORY_SCRIPTS:-4}" --ticks "${MEMORY_TICKS:-50000}"
echo "-- in $((SECONDS - debut_memoire)) s"
echo "soak: passed in $((SECONDS - debut)) s"
