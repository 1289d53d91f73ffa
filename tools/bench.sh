#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them all, each REPETITIONS times
# (default 10), then prints one line per benchmark: the median wall time, the
# spread (fastest and slowest repetition, coefficient of variation), the
# median CPU time, and the rate of the primitives (dots or projections per
# millisecond), and last the real window's worst tick as a multiple of the
# bare kernel's (BM_NoyauPireTick). The repetitions of all the benchmarks are
# run in a random interleaved order, so that a change in the machine's load
# during the run touches them alike. The raw Google Benchmark output is kept in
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
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 \
  --benchmark_color=false "$@" 2>/dev/null | tee "$resultats" >/dev/null

# Lines look like: NAME_STAT  TIME UNIT  CPU UNIT  REPS  [counter=VALUE[k]/s]
awk '
  function valeur(t,  v) {  # "78.7183k/s" -> 78718.3
    sub(/\/s$/, "", t); v = t + 0
    if (t ~ /k$/) v *= 1e3; else if (t ~ /M$/) v *= 1e6; else if (t ~ /G$/) v *= 1e9
    return v
  }
  BEGIN { unite["ns"] = 1; unite["us"] = 1e3; unite["ms"] = 1e6; unite["s"] = 1e9 }
  /^BM_/ && match($1, /_(median|min|max|cv)$/) {
    nom = substr($1, 4, RSTART - 4); stat = substr($1, RSTART + 1)
    if (!(nom in vu)) { vu[nom] = 1; ordre[++n] = nom }
    temps[nom, stat] = $2 " " $3
    if (stat == "median") {
      cpu[nom] = $4 " " $5
      mur_ns[nom] = $2 * unite[$3]; cpu_ns[nom] = $4 * unite[$5]
    }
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
    fenetre = "PireTickFenetre/quatre_vues"; noyau = "NoyauPireTick"
    if (mur_ns[fenetre] > 0 && mur_ns[noyau] > 0) {
      printf "\nWorst tick, real window, as a multiple of the bare kernel (medians): %.2f in wall time, %.2f in CPU time\n",
             mur_ns[fenetre] / mur_ns[noyau], cpu_ns[fenetre] / cpu_ns[noyau]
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
NoyauPireTick: the worst tick's bare work with no interface at all (bench/bench_noyau.cpp): the
  5000 specks' steps and projections in extended precision, each dot erased and drawn into a
  plain pixel buffer, the echo kept as numbers. The ratio above compares the real window's
  worst tick with it. On a busy machine trust the CPU-time one: the window benchmark sleeps
  while paused and then runs its timed part uninterrupted, the kernel never sleeps and gets
  preempted inside it.
LEGENDE
