#!/usr/bin/env bash
# The desktop program's CPU with its sound on and off, side by side: for each
# animation, build/release/vorlane runs on a virtual screen (Xvfb) with a
# sound server of its own (PulseAudio, a null sink at 48,000 Hz, as the
# desktop test son_x11 has), once silent and once with --sound; after
# ATTENTE seconds it is measured over DUREE seconds: the ticks per second, and
# the CPU used by vorlane and by the sound server (utime + stime from
# /proc/PID/stat), in % of one core.
#
#   bash tools/bench-son.sh [ANIMATION...]
#
# Default: jet volcano fireworks tornado, ATTENTE=5, DUREE=20 (about three
# and a half minutes). The figures depend on the machine's load, printed
# before and after.
set -euo pipefail
cd "$(dirname "$0")/.."

animations=("$@")
[[ ${#animations[@]} -gt 0 ]] || animations=(jet volcano fireworks tornado)
attente=${ATTENTE:-5}
duree=${DUREE:-20}

cmake --preset release >/dev/null
cmake --build --preset release --target vorlane >/dev/null

tmp=$(mktemp -d)
xvfb_pid="" pa_pid="" vorlane_pid=""
nettoyer() {
  for pid in $vorlane_pid $pa_pid $xvfb_pid; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  rm -rf "$tmp"
}
trap nettoyer EXIT

source tools/bureau.sh
bureau_xvfb "$tmp"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM PULSE_SERVER
export XDG_RUNTIME_DIR=$tmp HOME=$tmp
bureau_pulseaudio "$tmp" || exit 1

hz=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
maintenant() { date +%s.%N; }
ticks() { awk '{n = $4} END {print n + 0}' "$1"; }
charge() { awk '{print $1, $2, $3}' /proc/loadavg; }

echo "load average (1, 5, 15 min) at start: $(charge) on $(nproc) cores"
printf '%-10s %-6s %8s %13s %13s\n' animation sound ticks/s "vorlane CPU%" "server CPU%"
for a in "${animations[@]}"; do
  for son in off on; do
    journal=$tmp/ticks-$a-$son.log
    options=(--animation "$a")
    [[ $son == on ]] && options+=(--sound)
    VORLANE_TICK_LOG=$journal build/release/vorlane "${options[@]}" 2>"$tmp/stderr" &
    vorlane_pid=$!
    bureau_fenetre "$vorlane_pid" '^Vorlane - ' 30 >/dev/null
    sleep "$attente"
    t0=$(maintenant) c0=$(cpu "$vorlane_pid") p0=$(cpu "$pa_pid") k0=$(ticks "$journal")
    sleep "$duree"
    t1=$(maintenant) c1=$(cpu "$vorlane_pid") p1=$(cpu "$pa_pid") k1=$(ticks "$journal")
    kill "$vorlane_pid" && wait "$vorlane_pid" 2>/dev/null || true
    vorlane_pid=""
    # The tick log is written once a second: the rate is within a second.
    awk -v a="$a" -v s="$son" -v t0="$t0" -v t1="$t1" -v hz="$hz" \
      -v c="$((c1 - c0))" -v p="$((p1 - p0))" -v k="$((k1 - k0))" \
      'BEGIN {t = t1 - t0; printf "%-10s %-6s %8.1f %13.1f %13.1f\n", a, s, k / t, 100 * c / hz / t, 100 * p / hz / t}'
  done
done
echo "load average (1, 5, 15 min) at end: $(charge)"
