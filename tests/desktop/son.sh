#!/usr/bin/env bash
# The window's sound in a real sound server that the test starts itself
# (PulseAudio with a null sink, in a private runtime folder), recorded from
# the sink's monitor: vorlane --sound plays the very samples the runner
# writes for the same show (the tornado, --seed 5), and once paused it falls
# silent, faded out. With no sound server, --sound says so in one line and
# the show goes on.
#
#   bash tests/desktop/son.sh VORLANE VORLANE_HEADLESS VORLANE_ECOUTE
set -euo pipefail
programme=$1 headless=$2 ecoute=$3
source "$(dirname "$0")/outils.sh"
exiger_outils Xvfb openbox xdotool pulseaudio pactl parec

source "$(dirname "$0")/../../tools/bureau.sh"
bureau_session son_x11
pa_pid="" rec_pid=""
nettoyer() {
  for pid in $rec_pid $pa_pid; do kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null; done
  bureau_nettoyer
}
trap nettoyer EXIT

bureau_xvfb "$tmp" || echec "no virtual screen"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR PULSE_SERVER
export XDG_RUNTIME_DIR=$tmp HOME=$tmp
bureau_openbox "$tmp" || echec "no window manager"

# The sound server, its own and no other: a null sink at the show's rate,
# whose monitor is the recording.
bureau_pulseaudio "$tmp" || echec "no sound server"
parec -d vorlane.monitor --rate=48000 --channels=2 --format=s16le --raw --latency-msec=20 \
  >"$tmp/son.raw" 2>"$tmp/parec.err" &
rec_pid=$!

VORLANE_TICK_LOG=$tmp/ticks.log "$programme" --sound --animation tornado --seed 5 2>"$tmp/stderr" &
app_pid=$!
fenetre=$(bureau_fenetre "$app_pid" '^Vorlane - ') || echec "no window appeared"
ticks() { awk '{n = $4} END {print n + 0}' "$tmp/ticks.log" 2>/dev/null || echo 0; }
# Five seconds of sound heard, however long the window and the sound server
# took to start (ticks run before the sink plays are not heard) and whatever
# gaps a loaded machine leaves.
entendu() { (($("$ecoute" entendu "$tmp/son.raw") >= 50)); }
bureau_attendre 120 entendu ||
  echec "$("$ecoute" entendu "$tmp/son.raw") tenths of a second heard in $(ticks) ticks"
xdotool windowactivate --sync "$fenetre"
xdotool key space
# A second and a half of what follows the pause.
taille=$(stat -c %s "$tmp/son.raw")
plus_tard() { (($(stat -c %s "$tmp/son.raw") >= taille + 288000)); }
bureau_attendre 60 plus_tard || echec "the recording stalled: $(cat "$tmp/parec.err")"
kill "$rec_pid" && wait "$rec_pid" 2>/dev/null || true
rec_pid=""
kill "$app_pid" && wait "$app_pid" 2>/dev/null || true
app_pid=""
ticks=$(ticks)

# The runner's sound of the same show, past the ticks the window ran.
echo "record $tmp/reference.wav $((ticks + 40))" |
  "$headless" --animation tornado --seed 5 2>>"$tmp/stderr" || echec "the runner failed"
read -r _ blocs _ justes _ sauts _ fin_ref < <("$ecoute" compare "$tmp/reference.wav" "$tmp/son.raw")
read -r _ fin _ crete _ max < <("$ecoute" fin "$tmp/son.raw")
journal=$(tail -n 1 "$tmp/ticks.log")
echo "son_x11: $ticks ticks run; $justes of the recording's $blocs tenths of a second are the" \
  "runner's samples, in $((sauts + 1)) stretch(es), up to its tick $((fin_ref / 2400));" \
  "silent from frame $fin, the last millisecond's peak $crete of $max; the tick log: $journal"
# A tenth of a second of the same samples correlates at 1, one of another
# show's (another seed, another animation) well under 0.5: all but a few are
# the runner's (ticks skipped to keep the sound close behind the picture at
# the start, or a gap where a wake came later than the lead on a loaded
# machine, spoil the one or two tenths they fall in).
((blocs >= 40 && justes * 10 >= blocs * 8)) ||
  echec "the sound heard is not the runner's: $justes of $blocs tenths of a second"
# It played until the pause: the last tenth heard ends within a tenth (two
# ticks) of the last tick run.
((fin_ref >= (ticks - 3) * 2400)) ||
  echec "the sound heard ends at the runner's tick $((fin_ref / 2400)), the show ran $ticks"
# Paused: silence, reached by a fade (a sound cut dead leaves its loudness
# in its last millisecond).
((fin > 0)) || echec "nothing was heard"
((crete * 4 <= max)) || echec "the sound stopped with a click: $crete in its last millisecond, $max at most"

# No sound server: the show goes on, and --sound says why in one line.
PULSE_SERVER=unix:$tmp/aucun "$programme" --sound --animation tornado 2>"$tmp/stderr" &
app_pid=$!
bureau_fenetre "$app_pid" '^Vorlane - ' >/dev/null || echec "no window appeared without a sound server"
dit() { [[ -s $tmp/stderr ]]; }
bureau_attendre 60 dit || echec "--sound without a sound server said nothing"
[[ $(cat "$tmp/stderr") == "vorlane: no sound output (no sound server, or one with no output): the show goes on silent" ]] ||
  echec "--sound without a sound server said something else"
kill -0 "$app_pid" 2>/dev/null || echec "vorlane ended without a sound server"
echo "son_x11: passed"
