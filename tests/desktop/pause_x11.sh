#!/usr/bin/env bash
# A paused show stays a picture under an X11 window manager (openbox on
# Xvfb): the four-view tornado, started from the command line and paused,
# is still on screen after the window is resized, after F12 (full screen)
# and after a zoom, though no tick runs.
#
#   bash tests/desktop/pause_x11.sh VORLANE VORLANE_EXAMEN
set -euo pipefail
programme=$1 examen=$2
source "$(dirname "$0")/outils.sh"
exiger_outils Xvfb openbox xdotool xwininfo

source "$(dirname "$0")/../../tools/bureau.sh"
bureau_session pause_x11

bureau_xvfb "$tmp" || echec "no virtual screen"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR
export XDG_RUNTIME_DIR=$tmp
bureau_openbox "$tmp" || echec "no window manager"

"$programme" --animation tornado --views 4 2>"$tmp/stderr" &
app_pid=$!
fenetre=$(bureau_fenetre "$app_pid" '^Vorlane - ') || echec "no window appeared"

# The tornado's lit pixels on screen now.
specks() {
  "$examen" capture "$tmp/ecran.png" >/dev/null 2>&1 || { echo 0; return; }
  "$examen" tornade "$tmp/ecran.png"
}
assez() { (($(specks) >= 400)); }
bureau_attendre 60 assez || echec "the tornado did not show ($(specks) pixels)"

xdotool windowactivate --sync "$fenetre"
xdotool key space
# Paused: the picture stops changing, over three looks (a loaded machine
# can leave the show a moment between two).
precedent=-1 pareils=0
fige() {
  local n
  n=$(specks)
  if [[ $n == "$precedent" ]]; then
    ((++pareils >= 2)) && return 0
  else
    precedent=$n pareils=0
  fi
  return 1
}
bureau_attendre 60 fige || echec "the show did not pause ($(specks) pixels, $precedent before)"
avant=$precedent
echo "pause_x11: paused with $avant tornado pixels on screen"
# After each command, the paused tornado shows again: at least a quarter of
# its pixels (a smaller or zoomed layout leaves some out of the window).
visible() { (($(specks) >= avant / 4)); }
apres() {
  bureau_attendre 60 visible || echec "after $1 the paused tornado shows $(specks) pixels, not $avant"
  echo "pause_x11: after $1: $(specks) pixels"
}

xdotool windowsize --sync "$fenetre" 1000 700
apres "a resize"
xdotool key F12
plein() { [[ $(xwininfo -id "$fenetre" | awk '/Width:/ {print $NF}') == 1280 ]]; }
bureau_attendre 60 plein || echec "F12 did not fill the screen ($(xwininfo -id "$fenetre" | awk '/Width:|Height:/ {printf "%s ", $NF}'))"
apres "F12"
xdotool key ctrl+equal
apres "a zoom"
xdotool key Escape
apres "Escape"

kill -0 "$app_pid" 2>/dev/null || echec "vorlane ended early"
echo "pause_x11: passed"
