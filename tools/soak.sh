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

export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

soak=build/release/tests/soak/vorlane-soak
sorties=$(mktemp -d)
trap 'rm -rf "$sorties"' EXIT

# The figures of several soaks' outputs added up: the counts summed, the sizes
# and memory readings as their extremes.
Somme() {
  awk '
    function paires(texte, table,  n, i, p, k) {
      n = split(texte, p, ", ")
      for (i = 1; i <= n; i++) { k = p[i]; sub(/ [0-9]+$/, "", k); table[k] += substr(p[i], length(k) + 2) }
    }
    function liste(table,  k, s, cles, n, i, j) {
      n = 0
      for (k in table) {  # in order, as the soak prints them
        for (j = ++n; j > 1 && cles[j - 1] > k; j--) cles[j] = cles[j - 1]
        cles[j] = k
      }
      s = ""; for (i = 1; i <= n; i++) s = s (i > 1 ? ", " : "") cles[i] " " table[cles[i]]
      return s
    }
    function max(a, b) { return a > b ? a : b }
    /^scripts / {
      gsub(/,/, ""); scripts += $2; ticks += $4; feux += $7; commandes += $9; particules += $12
    }
    /^commands by kind: / { paires(substr($0, 19), parkind) }
    /^keys and controls: / { paires(substr($0, 20), parnom) }
    /^steps by state: / { paires(substr($0, 17), paretat) }
    /^sizes asked: / {
      sub(/,/, "", $4); split($4, w, /\.\./); split($6, h, /\.\./)
      if (tailles++ == 0 || w[1] + 0 < wmin) wmin = w[1] + 0
      if (tailles == 1 || h[1] + 0 < hmin) hmin = h[1] + 0
      wmax = max(wmax, w[2] + 0); hmax = max(hmax, h[2] + 0)
    }
    /^memory / {
      sub(/\);/, "", $16)
      rss1 = max(rss1, $6 + 0); rss2 = max(rss2, $11 + 0); croiss = max(croiss, $16 + 0)
      hwm1 = max(hwm1, $18 + 0); hwm2 = max(hwm2, $23 + 0)
    }
    END {
      printf "scripts %d, ticks %d, feux ticks %d, commands %d, particles checked %d\n",
             scripts, ticks, feux, commandes, particules
      print "commands by kind: " liste(parkind)
      print "keys and controls: " liste(parnom)
      print "steps by state: " liste(paretat)
      printf "sizes asked: width %d..%d, height %d..%d\n", wmin, wmax, hmin, hmax
      printf "memory (kB, worst script): VmRSS %d after the first phase, %d after the last (growth %d); VmHWM %d after the first phase, %d at the end\n",
             rss1, rss2, croiss, hwm1, hwm2
    }' "$@"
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
    --ticks "$ticks" >"$sorties/$j.txt" 2>&1 &
  pids+=($!)
done
echec=0
for pid in "${pids[@]}"; do wait "$pid" || echec=1; done
cat "$sorties"/*.txt
((echec == 0)) || { echo "soak: FAILED under the sanitizers"; exit 1; }
echo "-- all of them, in $((SECONDS - debut)) s:"
Somme "$sorties"/*.txt

echo "== memory, Release build"
debut_memoire=$SECONDS
"$soak" --seed "$((graine + scripts))" \
  --scripts "${MEMORY_SCRIPTS:-4}" --ticks "${MEMORY_TICKS:-50000}"
echo "-- in $((SECONDS - debut_memoire)) s"
echo "soak: passed in $((SECONDS - debut)) s"
