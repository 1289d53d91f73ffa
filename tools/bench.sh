#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them all, each REPETITIONS times
# (default 10), then prints one line per benchmark: the median wall time, the
# spread (fastest and slowest repetition, coefficient of variation), the
# median CPU time, and the rate of the primitives (dots or projections per
# millisecond). The raw Google Benchmark output is kept in
# $BUILD/bench/resultats.txt.
#
#   bash tools/bench.sh [REPETITIONS] [Google Benchmark options...]
#   bash tools/bench.sh 5 --benchmark_filter=PireTick
#
# VORLANE_BUILD_DIR chooses another build directory than build/release.
set -euo pipefail
cd "$(dirname "$0")/.."

repetitions=10
if [[ $# -gt 0 && $1 =~ ^[0-9]+$ ]]; then
  repetitions=$1
  shift
fi

bash tools/setup.sh
build=${VORLANE_BUILD_DIR:-build/release}
if [[ -z ${VORLANE_BUILD_DIR:-} ]]; then
  cmake --preset release -DVORLANE_BUILD_BENCH=ON >/dev/null
else
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORLANE_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$build" --target vorlane_bench

resultats="$build/bench/resultats.txt"
echo "Running the benchmarks ($repetitions repetitions each, a few minutes)..."
"$build/bench/vorlane_bench" --benchmark_repetitions="$repetitions" \
  --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 \
  --benchmark_color=false "$@" 2>/dev/null | tee "$resultats" >/dev/null

# Lines look like: NAME_STAT  TIME UNIT  CPU UNIT  REPS  [counter=VALUE[k]/s]
awk '
  function valeur(t,  v) {  # "78.7183k/s" -> 78718.3
    sub(/\/s$/, "", t); v = t + 0
    if (t ~ /k$/) v *= 1e3; else if (t ~ /M$/) v *= 1e6; else if (t ~ /G$/) v *= 1e9
    return v
  }
  /^BM_/ && match($1, /_(median|min|max|cv)$/) {
    nom = substr($1, 4, RSTART - 4); stat = substr($1, RSTART + 1)
    if (!(nom in vu)) { vu[nom] = 1; ordre[++n] = nom }
    temps[nom, stat] = $2 " " $3
    if (stat == "median") cpu[nom] = $4 " " $5
    if (NF >= 7 && stat == "median") {
      split($7, kv, "="); taux[nom] = sprintf("%s %.0f", kv[1], valeur(kv[2]))
    }
  }
  END {
    printf "%-46s %12s %12s %12s %7s %12s  %s\n", "benchmark", "median", "min", "max", "cv", "cpu median", "rate"
    for (i = 1; i <= n; i++) {
      b = ordre[i]
      printf "%-46s %12s %12s %12s %7s %12s  %s\n", b, temps[b, "median"], temps[b, "min"],
             temps[b, "max"], temps[b, "cv"], cpu[b], taux[b]
    }
  }' "$resultats"
cat <<'LEGENDE'

PireTickFenetre: the worst tick, the tornado's 5000 specks all in flight with the axes on,
  through the real window off screen (TForm1::Timer1Timer: simulation, projections, status
  echo, dots into the scene's raster, repaint marked); _et_peinture adds Qt's repaint.
PireTickMemoire: the same tick with a lean in-memory window: sans_dessin is the simulation,
  projections and status echo alone; raster adds the dots into a raster in plain memory.
TickRegime: a normal run of each animation in four views on the real window, in its steady
  state (the tornado after 3 minutes). FormCreate: the driver's pools. CreationFenetre: the
  whole main window. Points/W: dots of width W into a raster. Projection: with its echo.
LEGENDE
