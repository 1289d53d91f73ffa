#!/usr/bin/env bash
# Measures the show as a screensaver draws it, beside the screensaver
# package's particle display modes, the same way in the same run: on Xvfb
# screens of 1920 x 1080 and 3840 x 2160, each program drawing into the root
# window (vorlane --root --animation NAME, no cycle; each of the package's
# programs with its --root and its own defaults), the CPU it uses and the X
# server's (utime + stime from /proc/PID/stat), measured as
# tools/measure-desktop.sh does: after a wait for the steady state, over 30
# seconds. For vorlane also its ticks per second and longest gap between two
# ticks, from its tick log. The package's programs are run as they are
# installed, never read.
#
#   bash tools/measure-screensaver.sh [PROGRAM...]
#
# PROGRAM: jet, volcano, fireworks, tornado (vorlane) or the name of a
# program in /usr/libexec/xscreensaver. Default: the four animations, then
# fireworkx, pyro, eruption and galaxy; about 35 minutes (the tornado is
# measured after its first 3 minutes). ATTENTE, ATTENTE_TORNADE and DUREE
# (seconds) change the waits and the measurement, TAILLES the screens
# ("1920x1080 3840x2160").
set -euo pipefail
cd "$(dirname "$0")/.."

programmes=("$@")
[[ ${#programmes[@]} -gt 0 ]] || programmes=(jet volcano fireworks tornado fireworkx pyro eruption galaxy)
attente=${ATTENTE:-15}
attente_tornade=${ATTENTE_TORNADE:-180}
duree=${DUREE:-30}
read -r -a tailles <<<"${TAILLES:-1920x1080 3840x2160}"
hacks=/usr/libexec/xscreensaver

bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target vorlane

tmp=$(mktemp -d)
export XDG_RUNTIME_DIR=$tmp
chmod 700 "$tmp"
xvfb_pid=""
pid=""
nettoyer() {
  if [[ -n $pid ]]; then kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true; fi
  if [[ -n $xvfb_pid ]]; then kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$tmp"
}
trap nettoyer EXIT
source tools/bureau.sh

hz=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
maintenant() { date +%s.%N; }
charge() { awk '{print $1, $2, $3}' /proc/loadavg; }

echo "load average (1, 5, 15 min) at start: $(charge) on $(nproc) cores"
printf '%-10s %-20s %9s %12s %12s %10s\n' screen program ticks/s "gap max ms" "CPU%" "Xvfb CPU%"
for taille in "${tailles[@]}"; do
  bureau_xvfb "$tmp" "$taille"
  for p in "${programmes[@]}"; do
    journal="$tmp/ticks.log"
    rm -f "$journal"
    pause=$attente
    case $p in
      jet | volcano | fireworks | tornado)
        nom="vorlane $p"
        VORLANE_TICK_LOG="$journal" build/release/vorlane --root --animation "$p" &
        [[ $p == tornado ]] && pause=$attente_tornade
        ;;
      *)
        nom=$p
        "$hacks/$p" --root >/dev/null 2>&1 &
        ;;
    esac
    pid=$!
    sleep "$pause"
    lignes0=0
    [[ -e $journal ]] && lignes0=$(wc -l <"$journal")
    t0=$(maintenant) c0=$(cpu "$pid") x0=$(cpu "$xvfb_pid")
    sleep "$duree"
    t1=$(maintenant) c1=$(cpu "$pid") x1=$(cpu "$xvfb_pid")
    t=$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')
    ticks="-" ecart="-"
    if [[ -e $journal ]]; then
      # "ms T ticks N ecart_max_us G duree_max_us D", the line just before
      # the measurement included for its time and count.
      read -r ticks ecart < <(tail -n +"$((lignes0 > 0 ? lignes0 : 1))" "$journal" | awk '
        NR == 1 { ms0 = $2; n0 = $4; next }
        { ms1 = $2; n1 = $4; if ($6 > e) e = $6 }
        END { printf "%.2f %.1f\n", 1000 * (n1 - n0) / (ms1 - ms0), e / 1000 }')
    fi
    printf '%-10s %-20s %9s %12s %12.1f %10.1f\n' "$taille" "$nom" "$ticks" "$ecart" \
      "$(awk -v c="$((c1 - c0))" -v hz="$hz" -v t="$t" 'BEGIN { print 100 * c / hz / t }')" \
      "$(awk -v c="$((x1 - x0))" -v hz="$hz" -v t="$t" 'BEGIN { print 100 * c / hz / t }')"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=""
  done
  kill "$xvfb_pid"
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
done
echo "load average (1, 5, 15 min) at end: $(charge)"
