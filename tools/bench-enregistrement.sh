#!/usr/bin/env bash
# The desktop program's CPU while it records its window, side by side with
# not recording: build/release/vorlane runs the four-view tornado with its
# sound on, on a virtual screen (Xvfb, openbox) with a sound server of its
# own, once without recording and once recording into each video format
# (Ctrl+R, the name typed in the dialog); after ATTENTE seconds it is
# measured over DUREE seconds: the ticks per second, the CPU used by vorlane
# (utime + stime from /proc/PID/stat: the window's thread and the encoder's),
# in % of one core, and the longest tick and the latest wake of the tick log.
#
#   bash tools/bench-enregistrement.sh [FORMAT...]
#
# Default: none mp4 webm mkv, ATTENTE=3, DUREE=20 (about two minutes). The
# figures depend on the machine's load, printed before and after.
set -euo pipefail
cd "$(dirname "$0")/.."

formats=("$@")
[[ ${#formats[@]} -gt 0 ]] || formats=(none mp4 webm mkv)
attente=${ATTENTE:-3}
duree=${DUREE:-20}

cmake --preset release >/dev/null
cmake --build --preset release --target vorlane vorlane_video >/dev/null

source tools/bureau.sh
bureau_session bench-enregistrement
pa_pid=""
nettoyer() {
  if [[ -n $pa_pid ]]; then kill "$pa_pid" 2>/dev/null && wait "$pa_pid" 2>/dev/null; fi
  bureau_nettoyer
}
trap nettoyer EXIT
bureau_xvfb "$tmp"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR PULSE_SERVER
export XDG_RUNTIME_DIR=$tmp HOME=$tmp
bureau_openbox "$tmp"
bureau_pulseaudio "$tmp" || exit 1

hz=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
maintenant() { date +%s.%N; }
ticks() { awk '{n = $4} END {print n + 0}' "$1"; }
# The longest tick and the latest wake over the log's lines from line $2 on.
pires() { awk -v d="$2" 'NR >= d {for (i = 1; i < NF; i++) {if ($i == "ecart_max_us" && $(i+1) > e) e = $(i+1); if ($i == "duree_max_us" && $(i+1) > t) t = $(i+1)}} END {printf "%.1f %.1f\n", t / 1000, e / 1000}' "$1"; }
charge() { awk '{print $1, $2, $3}' /proc/loadavg; }

echo "load average (1, 5, 15 min) at start: $(charge) on $(nproc) cores"
printf '%-6s %8s %13s %16s %16s %10s\n' format ticks/s "vorlane CPU%" "longest tick ms" "latest wake ms" "MB"
for f in "${formats[@]}"; do
  journal=$tmp/ticks-$f.log
  VORLANE_TICK_LOG=$journal build/release/vorlane --sound --animation tornado --views 4 \
    2>"$tmp/stderr" &
  app_pid=$!
  fenetre=$(bureau_fenetre "$app_pid" '^Vorlane - ' 30)
  if [[ $f != none ]]; then
    xdotool windowactivate --sync "$fenetre"
    xdotool key ctrl+r
    dialogue=$(bureau_fenetre "$app_pid" '^Enregistrer une vid' 30)
    xdotool windowactivate --sync "$dialogue"
    xdotool key ctrl+a
    xdotool type --delay 20 "$tmp/film.$f"
    xdotool key Return
  fi
  sleep "$attente"
  ligne=$(($(wc -l <"$journal") + 1))
  t0=$(maintenant) c0=$(cpu "$app_pid") k0=$(ticks "$journal")
  sleep "$duree"
  t1=$(maintenant) c1=$(cpu "$app_pid") k1=$(ticks "$journal")
  taille=0
  if [[ $f != none ]]; then
    xdotool windowactivate --sync "$fenetre"
    xdotool key ctrl+r
    fini() { [[ -s $tmp/film.$f ]]; }
    bureau_attendre 60 fini
    taille=$(stat -c %s "$tmp/film.$f")
  fi
  read -r longue tard < <(pires "$journal" "$ligne")
  kill "$app_pid" && wait "$app_pid" 2>/dev/null || true
  app_pid=""
  awk -v f="$f" -v t0="$t0" -v t1="$t1" -v hz="$hz" -v c="$((c1 - c0))" -v k="$((k1 - k0))" \
    -v l="$longue" -v e="$tard" -v o="$taille" \
    'BEGIN {t = t1 - t0; printf "%-6s %8.1f %13.1f %16s %16s %10.1f\n", f, k / t, 100 * c / hz / t, l, e, o / 1e6}'
done
echo "load average (1, 5, 15 min) at end: $(charge)"
