#!/usr/bin/env bash
# The cost of the software extended type: the worst tick (the tornado's 5000
# specks in flight, four views, the lean in-memory window) timed with the
# processor's long double and with EtenduLogiciel forced on x86
# (-DVORLANE_ETENDU_LOGICIEL=ON), two Qt-free builds of vorlane_bench_coeur
# (the bench-materiel and bench-logiciel presets) run in turn, ROUNDS times (default 3); then the median times and their
# ratio. With "sans_dessin" the tick is the simulation, the projections and
# the status echo; with "raster" the dots are also drawn into a raster.
#
#   bash tools/bench-etendu.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
tours=${1:-3}

bash tools/setup.sh
for genre in materiel logiciel; do
  cmake --preset "bench-$genre" >/dev/null
  cmake --build --preset "bench-$genre" >/dev/null
done

resultats=build/bench-logiciel/comparaison.txt
: >"$resultats"
echo "Timing the worst tick, $tours rounds of each type in turn..."
for ((i = 1; i <= tours; i++)); do
  for genre in materiel logiciel; do
    "build/bench-$genre/bench/vorlane_bench_coeur" --benchmark_filter='PireTickMemoire/quatre_vues' \
      --benchmark_repetitions=5 --benchmark_min_time=0.2 --benchmark_format=json 2>/dev/null |
      jq -r --arg genre $genre '.benchmarks[] | select(.run_type == "iteration")
        | {"ns": 0.001, "us": 1, "ms": 1000, "s": 1e6}[.time_unit] as $us
        | "\($genre) \(.run_name | ltrimstr("BM_PireTickMemoire/quatre_vues_")) \(.real_time * $us) \(.cpu_time * $us)"' \
        >>"$resultats"
  done
done

# Lines: TYPE TICK WALL_US CPU_US
awk '
  function mediane(liste,  n, v, i, j, t) {
    n = split(liste, v, " ")
    for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] + 0 > v[j] + 0; j--) {
      t = v[j]; v[j] = v[j - 1]; v[j - 1] = t
    }
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
  }
  { mur[$1, $2] = mur[$1, $2] " " $3; cpu[$1, $2] = cpu[$1, $2] " " $4; ticks[$2] = 1 }
  END {
    printf "%-12s %22s %22s %8s %8s\n", "worst tick", "long double (wall/cpu)", "EtenduLogiciel", "ratio", "cpu"
    for (t in ticks) {
      mm = mediane(mur["materiel", t]); ml = mediane(mur["logiciel", t])
      cm = mediane(cpu["materiel", t]); cl = mediane(cpu["logiciel", t])
      printf "%-12s %10.0f / %6.0f us %10.0f / %6.0f us %7.2fx %7.2fx\n", t, mm, cm, ml, cl, ml / mm, cl / cm
    }
  }' "$resultats"
