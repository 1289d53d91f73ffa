#!/usr/bin/env bash
# The window for a keyboard and screen-reader user, on a 1600 x 1200 X11
# screen (openbox on Xvfb): the accessibility tree read over AT-SPI (its bus
# started by dbus-run-session) while xdotool types, by accessibilite.py; then
# the window at the scale factors 1.5 and 2, which fits the screen.
#
#   bash tests/desktop/accessibilite_x11.sh VORLANE VORLANE_EXAMEN
set -euo pipefail
programme=$1 examen=$2
ici=$(cd "$(dirname "$0")" && pwd)
source "$ici/outils.sh"
exiger_outils Xvfb openbox xdotool xwininfo xprop dbus-run-session
if [[ ! -x /usr/libexec/at-spi-bus-launcher ]]; then
  echo "skipped: at-spi2-core is not installed (tools/setup.sh installs it)"
  exit 77
fi
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
  echo "skipped: python3-pyatspi is not installed (tools/setup.sh installs it)"
  exit 77
fi
# A session bus of the test's own, on which the accessibility bus starts.
if [[ -z ${VORLANE_BUS_DE_SESSION:-} ]]; then
  export VORLANE_BUS_DE_SESSION=1
  exec dbus-run-session -- bash "$0" "$@"
fi

source "$ici/../../tools/bureau.sh"
bureau_session accessibilite_x11

ecran=1600x1200
bureau_xvfb "$tmp" "$ecran" || echec "no virtual screen"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
export XDG_RUNTIME_DIR=$tmp
bureau_openbox "$tmp" || echec "no window manager"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$programme" 2>"$tmp/stderr" &
app_pid=$!
fenetre=$(bureau_fenetre "$app_pid" '^Vorlane - ') || echec "no window appeared"
VORLANE_PID=$app_pid VORLANE_FENETRE=$fenetre VORLANE_EXAMEN=$examen VORLANE_TMP=$tmp \
  /usr/bin/python3 "$ici/accessibilite.py" || echec "see above"
kill "$app_pid"
wait "$app_pid" 2>/dev/null || true
app_pid=""

# At each scale factor the window, frame included, is on the screen: the
# client area (its status bar at the bottom) wholly, and the frame past the
# screen's edges by no more than the border the placing hides.
IFS=x read -r ecran_l ecran_h <<<"$ecran"
for echelle in 1 1.5 2; do
  QT_SCALE_FACTOR=$echelle "$programme" 2>"$tmp/stderr" &
  app_pid=$!
  fenetre=$(bureau_fenetre "$app_pid" '^Vorlane - ') || echec "no window at scale $echelle"
  geometrie() {
    local cadre
    cadre=$(xprop -id "$fenetre" _NET_FRAME_EXTENTS | sed -n 's/.*= //p' | tr -d ',')
    [[ -n $cadre ]] || return 1
    xwininfo -id "$fenetre" | awk -v cadre="$cadre" '
      /Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
      /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h, cadre}'
  }
  # Placed once the window manager's frame is known: wait until it settles.
  precedent="" stable=0
  stable() {
    local actuel
    actuel=$(geometrie) || return 1
    if [[ $actuel == "$precedent" ]]; then ((++stable >= 5)); else precedent=$actuel stable=0; return 1; fi
  }
  bureau_attendre 60 stable || echec "the window did not settle at scale $echelle ($precedent)"
  read -r x y w h gauche droite haut bas <<<"$precedent"
  echo "accessibilite_x11: scale $echelle: client $x,$y ${w}x$h, frame $gauche $droite $haut $bas"
  ((x >= 0 && y >= 0 && x + w <= ecran_l && y + h <= ecran_h)) ||
    echec "at scale $echelle the window's client area $x,$y ${w}x$h leaves the ${ecran} screen"
  ((x - gauche >= -4 && y - haut >= -4 && x + w + droite <= ecran_l && y + h + bas <= ecran_h)) ||
    echec "at scale $echelle the window's frame leaves the ${ecran} screen"
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
done
echo "accessibilite_x11: passed"
