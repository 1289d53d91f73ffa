#!/usr/bin/env bash
# Measures the desktop program under Xvfb: for each scenario, starts
# build/release/vorlane on a virtual screen, presses the scenario's keys,
# waits for the animation's steady state, then measures over 30 seconds the
# ticks per second, the longest gap between two ticks (a tick is skipped when
# a gap reaches 1.5 periods, 75 ms), the longest tick, and the CPU used by
# the program and by the X server (utime + stime from /proc/PID/stat).
#
#   bash tools/measure-desktop.sh [SCENARIO...]
#
# A scenario is "repos" (no animation: the axes alone) or keys joined by
# colons, pressed in turn: F1 water jet, F2 volcano, F3 fireworks, F4
# tornado, F11 four views first (e.g. F11:F4). Default: repos F1 F2 F3 F4
# F11:F4, about 11 minutes: the tornado is measured after its first 3 minutes
# (ATTENTE_TORNADE=seconds changes that wait, ATTENTE=seconds the others',
# DUREE=seconds the measurement). The program's tick log is the opt-in
# VORLANE_TICK_LOG of app/journalticks.cpp.
set -euo pipefail
cd "$(dirname "$0")/.."

scenarios=("$@")
[[ ${#scenarios[@]} -gt 0 ]] || scenarios=(repos F1 F2 F3 F4 F11:F4)
attente=${ATTENTE:-15}
attente_tornade=${ATTENTE_TORNADE:-180}
duree=${DUREE:-30}

bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target vorlane

tmp=$(mktemp -d)
export XDG_RUNTIME_DIR=$tmp
xvfb_pid=""
vorlane_pid=""
nettoyer() {
  [[ -n $vorlane_pid ]] && kill "$vorlane_pid" 2>/dev/null && wait "$vorlane_pid" 2>/dev/null
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap nettoyer EXIT

source tools/bureau.sh
bureau_xvfb "$tmp"

hz=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
maintenant() { date +%s.%N; }

# The machine's load, which the figures depend on, before and after.
charge() { awk '{print $1, $2, $3}' /proc/loadavg; }
echo "load average (1, 5, 15 min) at start: $(charge) on $(nproc) cores"
printf '%-8s %9s %12s %12s %8s %14s %10s\n' scenario ticks/s "gap max ms" "tick max ms" skipped "vorlane CPU%" "Xvfb CPU%"
for s in "${scenarios[@]}"; do
  journal="$tmp/ticks-$s.log"
  VORLANE_TICK_LOG="$journal" build/release/vorlane &
  vorlane_pid=$!
  fenetre=$(bureau_fenetre "$vorlane_pid" '^Vorlane - ' 30)
  xdotool windowfocus --sync "$fenetre"
  pause=5
  if [[ $s != repos ]]; then
    for touche in ${s//:/ }; do xdotool key "$touche"; done
    pause=$attente
    [[ $s == *F4* ]] && pause=$attente_tornade
  fi
  sleep "$pause"

  lignes0=$(wc -l <"$journal")
  t0=$(maintenant) c0=$(cpu "$vorlane_pid") x0=$(cpu "$xvfb_pid")
  sleep "$duree"
  t1=$(maintenant) c1=$(cpu "$vorlane_pid") x1=$(cpu "$xvfb_pid")
  # The log's lines over the measurement, the one just before included for
  # its time and count: "ms T ticks N ecart_max_us G duree_max_us D".
  tail -n +"$((lignes0 > 0 ? lignes0 : 1))" "$journal" >"$tmp/mesure.log"

  awk -v s="$s" -v c="$((c1 - c0))" -v x="$((x1 - x0))" -v hz="$hz" -v t="$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')" '
    NR == 1 { ms0 = $2; n0 = $4; next }
    { ms1 = $2; n1 = $4; if ($6 > e) e = $6; if ($8 > d) d = $8 }
    END {
      printf "%-8s %9.2f %12.1f %12.2f %8s %14.1f %10.1f\n", s, 1000 * (n1 - n0) / (ms1 - ms0),
             e / 1000, d / 1000, (e >= 75000 ? "yes" : "no"), 100 * c / hz / t, 100 * x / hz / t
    }' "$tmp/mesure.log"
  kill "$vorlane_pid"
  wait "$vorlane_pid" 2>/dev/null || true
  vorlane_pid=""
done
echo "load average (1, 5, 15 min) at end: $(charge)"
