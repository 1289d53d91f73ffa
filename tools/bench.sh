#!/usr/bin/env bash
# Builds the benchmarks (Release) and runs them all, each REPETITIONS times
# (default 10), then prints one line per benchmark: the median wall time, the
# spread (fastest and slowest repetition, coefficient of variation), the
# median CPU time, and the rate of the primitives (dots or projections per
# millisecond), and last the real window's worst tick as a multiple of the
# bare kernel's (BM_NoyauPireTick). The repetitions of all the benchmarks are
# run in a random interleaved order, so that a change in the machine's load
# during the run touches them alike. The raw Google Benchmark output is kept in
# build/release/bench/resultats.json (its JSON format, which this script reads).
#
#   bash tools/bench.sh [REPETITIONS] [Google Benchmark options...]
#   bash tools/bench.sh 5 --benchmark_filter=PireTick
set -euo pipefail
cd "$(dirname "$0")/.."

repetitions=10
if [[ $# -gt 0 && $1 =~ ^[0-9]+$ ]]; then
  repetitions=$1
  shift
fi

bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target vorlane_bench

resultats=build/release/bench/resultats.json
echo "Running the benchmarks ($repetitions repetitions each, a few minutes)..."
build/release/bench/vorlane_bench --benchmark_repetitions="$repetitions" \
  --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 \
  --benchmark_out="$resultats" --benchmark_out_format=json "$@" >/dev/null 2>&1

# Google Benchmark's JSON: one entry per benchmark and statistic (its
# aggregate_name), the times in its time_unit, a rate as an extra counter.
jq -r '
  def standard: ["name", "family_index", "per_family_instance_index", "run_name", "run_type",
                 "repetitions", "threads", "aggregate_name", "aggregate_unit", "iterations",
                 "real_time", "cpu_time", "time_unit"];
  def temps(t): "\(t * 1000 | round / 1000) \(.time_unit)";
  def ns(t): t * ({"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[.time_unit]);
  [.benchmarks[] | select(.run_type == "aggregate")] as $b
  | ($b | map(.run_name) | reduce .[] as $n ([]; if index([$n]) then . else . + [$n] end)) as $noms
  | def stat($n; $s): first($b[] | select(.run_name == $n and .aggregate_name == $s));
    (["benchmark", "median", "min", "max", "cv", "cpu median", "rate"] | @tsv),
    ($noms[] as $n
     | stat($n; "median") as $m
     | [($n | ltrimstr("BM_")), ($m | temps(.real_time)), (stat($n; "min") | temps(.real_time)),
        (stat($n; "max") | temps(.real_time)), "\(stat($n; "cv").real_time * 10000 | round / 100) %",
        ($m | temps(.cpu_time)),
        ($m | to_entries | map(select(.key as $k | standard | index([$k]) | not))
         | map("\(.key) \(.value | round)") | join(" "))] | @tsv)
' "$resultats" | column -t -s $'\t'
jq -r '
  def ns(t): t * ({"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[.time_unit]);
  def mediane($n): first(.benchmarks[] | select(.run_name == $n and .aggregate_name == "median"));
  ((mediane("BM_PireTickFenetre/quatre_vues")) as $f | (mediane("BM_NoyauPireTick")) as $k
   | if $f and $k then
       "\nWorst tick, real window, as a multiple of the bare kernel (medians): " +
       "\(($f | ns(.real_time)) / ($k | ns(.real_time)) * 100 | round / 100) in wall time, " +
       "\(($f | ns(.cpu_time)) / ($k | ns(.cpu_time)) * 100 | round / 100) in CPU time"
     else empty end),
  ((mediane("BM_PireTickMemoire/quatre_vues_sans_dessin")) as $t
   | .benchmarks[] | select(.aggregate_name == "median" and (.run_name | startswith("BM_Son")))
   | "Sound, \(.run_name | ltrimstr("BM_")), as a share of the worst tick in memory (medians): " +
     "\(ns(.real_time) / ($t | ns(.real_time)) * 1000 | round / 10) % in wall time, " +
     "\(ns(.cpu_time) / ($t | ns(.cpu_time)) * 1000 | round / 10) % in CPU time")
' "$resultats"
cat <<'LEGENDE'

PireTickFenetre: the worst tick, the tornado's 5000 specks all in flight with the axes on,
  through the real window off screen (TForm1::Tick: simulation, projections, status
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
Son: a tick's sound alone (bench/bench_son.cpp), for each animation as it runs in four views
  (the tick itself untimed), and on the worst tick's state (SonPireTick/son_seul;
  tick_et_son times the worst tick and its sound together).
LEGENDE
