#!/usr/bin/env bash
# The window records itself by keys alone: Ctrl+R, a file's name typed in
# the dialog and Return, then Ctrl+R again, which finishes the file. FFmpeg
# reads it: H.264 and AAC, a frame for each tick it ran, the show's sound
# heard in it (the show plays into a sound server of the test's own).
#
#   bash tests/desktop/enregistrement.sh VORLANE
set -euo pipefail
programme=$1
source "$(dirname "$0")/outils.sh"
exiger_outils Xvfb openbox xdotool pulseaudio pactl ffprobe ffmpeg

source "$(dirname "$0")/../../tools/bureau.sh"
bureau_session enregistrement_x11
pa_pid=""
# The program first, while its sound server still answers it.
nettoyer() {
  local pa=$pa_pid
  bureau_nettoyer
  if [[ -n $pa ]]; then kill "$pa" 2>/dev/null && wait "$pa" 2>/dev/null; fi
}
trap nettoyer EXIT

bureau_xvfb "$tmp" || echec "no virtual screen"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR PULSE_SERVER
export XDG_RUNTIME_DIR=$tmp HOME=$tmp
bureau_openbox "$tmp" || echec "no window manager"
bureau_pulseaudio "$tmp" || echec "no sound server"

VORLANE_TICK_LOG=$tmp/ticks.log "$programme" --sound --animation fireworks 2>"$tmp/stderr" &
app_pid=$!
fenetre=$(bureau_fenetre "$app_pid" '^Vorlane - ') || echec "no window appeared"
# The ticks the window has run, as its log last said: it writes a line a
# second, so they may be some twenty behind.
ticks() { awk '{n = $4} END {print n + 0}' "$tmp/ticks.log" 2>/dev/null || echo 0; }
lignes() { wc -l <"$tmp/ticks.log" 2>/dev/null || echo 0; }
xdotool windowactivate --sync "$fenetre"
xdotool key ctrl+r
dialogue=$(bureau_fenetre "$app_pid" '^Enregistrer une vid') || echec "Ctrl+R opened no dialog"
xdotool windowactivate --sync "$dialogue"
# The name's field has the keyboard, its proposed name selected.
xdotool key ctrl+a
xdotool type --delay 30 "$tmp/film.mp4"
xdotool key Return
ferme() { ! xdotool search --all --onlyvisible --pid "$app_pid" --name '^Enregistrer une vid' >/dev/null 2>&1; }
bureau_attendre 60 ferme || echec "the dialog stayed open"
# The recording starts as the dialog returns, which a loaded machine may
# let the window do a tick after the dialog is gone: the ticks counted from
# the log's next line on ran while it recorded.
vu=$(ticks)
n=$(lignes)
suivante() { (($(lignes) > n)); }
bureau_attendre 60 suivante || echec "the tick log stopped: $(tail -2 "$tmp/ticks.log")"
debut=$(ticks)
assez() { (($(ticks) >= debut + 60)); }
bureau_attendre 120 assez || echec "the show ran $(($(ticks) - debut)) ticks while recording"
xdotool windowactivate --sync "$fenetre"
xdotool key ctrl+r
ecrit() { [[ -s $tmp/film.mp4 ]]; }
bureau_attendre 120 ecrit || echec "no film.mp4 after the second Ctrl+R: $(ls "$tmp")"
kill -0 "$app_pid" 2>/dev/null || echec "vorlane ended"
# The file is whole once the recording has stopped: the log's next line
# counts every tick it ran.
n=$(lignes)
bureau_attendre 60 suivante || echec "the tick log stopped: $(tail -2 "$tmp/ticks.log")"
fin=$(ticks)

flux=$(ffprobe -v error -count_frames -show_entries stream=codec_name,nb_read_frames -of csv=p=0 \
  "$tmp/film.mp4" 2>"$tmp/ffprobe.err") || echec "ffprobe cannot read it: $(cat "$tmp/ffprobe.err")"
video=$(sed -n 1p <<<"$flux") son=$(sed -n 2p <<<"$flux")
[[ ${video%%,*} == h264 && ${son%%,*} == aac ]] || echec "streams: $(tr '\n' ' ' <<<"$flux")"
images=${video##*,}
# A frame for each tick it recorded: at least the 60 counted while it
# surely ran, at most every tick from the dialog seen closed to the file
# written.
((images >= 60 && images <= fin - vu + 1)) ||
  echec "$images frames: 60 ticks at least ran while recording, $((fin - vu)) at most"
volume=$(ffmpeg -v info -nostats -i "$tmp/film.mp4" -map 0:a -af volumedetect -f null - 2>&1 |
  sed -n 's/.*max_volume: \(-\?[0-9.]*\) dB/\1/p')
[[ -n $volume ]] && awk -v v="$volume" 'BEGIN {exit !(v > -40)}' ||
  echec "the sound is not heard in it (max_volume ${volume:-unknown} dB)"
kill "$app_pid" && wait "$app_pid" 2>/dev/null || true
app_pid=""
echo "enregistrement_x11: $images frames, H.264 and AAC, the sound's peak at $volume dB"
