#!/usr/bin/env bash
# The page's speed beside the desktop's: the worst tick (the tornado's 5000
# specks in flight, four views, the axes) in the native program's real window
# (BM_PireTickFenetre/quatre_vues of vorlane_bench) and in the page in
# Debian's chromium, timed with the page's own clock (bench/page.js); their
# ratio. Then, unless told --sans-cpu, the CPU at the four-view tornado's
# steady state: the browser's (all its processes) with the ticks it keeps a
# second, and the desktop program's with the X server's under Xvfb
# (tools/measure-desktop.sh F11:F4), some six minutes in all.
#
#   bash tools/bench-web.sh [--sans-cpu]
set -euo pipefail
cd "$(dirname "$0")/.."
cpu=1
[ "${1:-}" = --sans-cpu ] && cpu=0

# The page, built (its tests run) by tools/web.sh when it is not there.
[ -f build/web/index.html ] || bash tools/web.sh

bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target vorlane_bench

natif=$(QT_QPA_PLATFORM=offscreen build/release/bench/vorlane_bench \
  --benchmark_filter='PireTickFenetre/quatre_vues$' --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 --benchmark_format=json 2>/dev/null |
  jq '.benchmarks[] | select(.aggregate_name == "median")
      | .real_time * {"ns": 0.001, "us": 1, "ms": 1000, "s": 1e6}[.time_unit] | round')
echo "native worst tick (real window, four views): median ${natif} us"

sortie=$(node bench/page.js build/web --sans-cpu)
echo "$sortie" | grep -v '^page-tick-us'
page=$(echo "$sortie" | awk '$1 == "page-tick-us" { print $2 }')
awk -v p="$page" -v n="$natif" 'BEGIN { printf "page / native: %.1f times\n", p / n }'

if ((cpu)); then
  node bench/page.js build/web | grep 'steady state'
  ATTENTE_TORNADE=180 DUREE=30 bash tools/measure-desktop.sh F11:F4
fi
