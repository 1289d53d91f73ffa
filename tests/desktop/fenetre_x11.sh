#!/usr/bin/env bash
# The main window under an X11 window manager (openbox on Xvfb), as a person
# sees it: its frame's top-left corner at (-4, -4), or nearer the screen when
# the frame's border is thinner, so that the title bar is on screen; its outer
# size, frame included, 1160 x 842 (from the window manager's
# _NET_FRAME_EXTENTS); the 3D view's axes meeting 580 and 421 pixels into the
# scene, at the same screen point before and after F11 then F10; moved, then
# maximized and restored by the window manager, back where it was moved to.
#
#   bash tests/desktop/fenetre_x11.sh VORLANE VORLANE_EXAMEN
set -euo pipefail
programme=$1 examen=$2
source "$(dirname "$0")/outils.sh"
exiger_outils Xvfb openbox xdotool xprop xwininfo wmctrl

source "$(dirname "$0")/../../tools/bureau.sh"
bureau_session fenetre_x11

bureau_xvfb "$tmp" || echec "no virtual screen"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR
export XDG_RUNTIME_DIR=$tmp
bureau_openbox "$tmp" || echec "no window manager"

"$programme" 2>"$tmp/stderr" &
app_pid=$!
fenetre=$(bureau_fenetre "$app_pid" '^Vorlane - ') || echec "no window appeared"

# The client area's place and size, and the frame around it.
geometrie() {
  xwininfo -id "$fenetre" | awk '
    /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}
cadre() { xprop -id "$fenetre" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ','; }
# The window settles once its frame is known: wait until it stops changing.
precedent=""
pose() {
  local actuel
  actuel="$(geometrie) / $(cadre)"
  [[ $actuel == "$precedent" && -n $(cadre) ]] && return 0
  precedent=$actuel
  return 1
}
bureau_attendre 60 pose || echec "the window did not settle: $precedent"
read -r x y w h < <(geometrie)
read -r gauche droite haut bas < <(cadre) || echec "no _NET_FRAME_EXTENTS"
echo "fenetre_x11: client $x,$y ${w}x$h, frame extents $gauche $droite $haut $bas"

exterieur="$((w + gauche + droite))x$((h + haut + bas))"
[[ $exterieur == 1160x842 ]] || echec "outer size $exterieur, not 1160x842"
bord=$((gauche < 4 ? gauche : 4))
coin="$((x - gauche)),$((y - haut))"
[[ $coin == "-$bord,-$bord" ]] || echec "frame at $coin, not -$bord,-$bord"
# The title bar lies between the frame's top border and the client area.
((y - haut + gauche >= 0)) || echec "the title bar starts at y = $((y - haut + gauche)), off screen"

origine() {
  "$examen" capture "$tmp/ecran.png" || echec "no screen capture"
  "$examen" origine "$tmp/ecran.png" || echec "no axes on screen"
}
read -r _ ox oy _ sx sy < <(origine)
echo "fenetre_x11: axes at $ox,$oy, scene from $sx,$sy"
[[ "$((ox - sx)),$((oy - sy))" == 580,421 ]] ||
  echec "the 3D origin is at $((ox - sx)),$((oy - sy)) in the scene, not 580,421"

# The axes' meeting point on screen, or nothing when no axes show.
point_des_axes() {
  "$examen" capture "$tmp/ecran.png" >/dev/null 2>&1 || return 0
  "$examen" origine "$tmp/ecran.png" 2>/dev/null | awk '{print $2 "," $3}'
}
axes_ailleurs() { [[ $(point_des_axes) != "$ox,$oy" ]]; }
axes_revenus() { [[ $(point_des_axes) == "$ox,$oy" ]]; }
xdotool windowactivate --sync "$fenetre"
xdotool key F11
bureau_attendre 60 axes_ailleurs || echec "F11 did not lay the four views out"
xdotool key F10
bureau_attendre 60 axes_revenus ||
  echec "after F11 then F10 the axes are at $(point_des_axes), not $ox,$oy"

# Moved, then maximized and restored (as the title bar's double click and
# the maximize button ask openbox): the window comes back where it was moved
# to.
xdotool windowmove --sync "$fenetre" 100 80
est() { [[ $(geometrie) == "$1" ]]; }
# Settled once its place has not changed over three looks (0.3 s).
stable() {
  local g
  g=$(geometrie)
  if [[ $g == "${derniere:-}" ]]; then
    ((++pareilles >= 3)) && return 0
  else
    derniere=$g
    pareilles=0
  fi
  return 1
}
derniere=""
pareilles=0
bureau_attendre 60 stable || echec "the window did not settle after the move (at $(geometrie))"
deplacee=$(geometrie)
# Maximized: the window manager says so and the window has stopped moving
# (it moves, then grows).
maximisee() { xprop -id "$fenetre" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }
maximisee_et_stable() { maximisee && [[ $(geometrie) != "$deplacee" ]] && stable; }
wmctrl -i -r "$fenetre" -b add,maximized_vert,maximized_horz
derniere=""
pareilles=0
bureau_attendre 60 maximisee_et_stable ||
  echec "the window manager did not maximize the window (at $(geometrie), $(xprop -id "$fenetre" _NET_WM_STATE))"
wmctrl -i -r "$fenetre" -b remove,maximized_vert,maximized_horz
bureau_attendre 60 est "$deplacee" ||
  echec "maximized then restored, the window is at $(geometrie), not $deplacee"

kill -0 "$app_pid" 2>/dev/null || echec "vorlane ended early"
echo "fenetre_x11: passed"
