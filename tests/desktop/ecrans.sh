#!/usr/bin/env bash
# The show on screens where the window cannot have its size, and on a large
# one. On a 1920 x 1080 X11 screen (openbox on Xvfb), the window in four
# views at the scale factors 1, 1.5 and 2, which it is shrunk to fit: each
# view keeps its axes and its caption in its own quarter of the scene, and the
# status bar all the panels it shows at scale 1 (vorlane-examen vues). Then --root on a 3840 x 2160 screen, no window
# manager: the fireworks, zoomed for the screen, fill at least a quarter of its
# height in some picture of 20 over 8 s; with --zoom 1 they would not.
#
#   bash tests/desktop/ecrans.sh VORLANE VORLANE_EXAMEN
set -euo pipefail
programme=$1 examen=$2
source "$(dirname "$0")/outils.sh"
exiger_outils Xvfb openbox xdotool xwininfo

source "$(dirname "$0")/../../tools/bureau.sh"
bureau_session ecrans
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
export XDG_RUNTIME_DIR=$tmp
chmod 700 "$tmp"

bureau_xvfb "$tmp" 1920x1080 || echec "no virtual screen"
bureau_openbox "$tmp" || echec "no window manager"

# The client area of window W: X Y WIDTH HEIGHT.
client() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /Width:/ {w = $NF} /Height:/ {h = $NF} END {print x, y, w, h}'
}
for echelle in 1 1.5 2; do
  QT_SCALE_FACTOR=$echelle "$programme" --views 4 2>"$tmp/stderr" &
  app_pid=$!
  fenetre=$(bureau_fenetre "$app_pid" '^Vorlane - ') || echec "no window at scale $echelle"
  # Placed and laid out once the window manager's frame is known: the views
  # are looked at until they are right or a minute has passed.
  vues() {
    read -r x y w h < <(client "$fenetre") || return 1
    "$examen" capture "$tmp/ecran.png" >"$tmp/examen.txt" 2>&1 || return 1
    "$examen" vues "$tmp/ecran.png" "$x" "$y" "$w" "$h" >"$tmp/vues.txt" 2>&1 || return 1
    # and the status bar painted with the panels it has at scale 1.
    [[ $echelle == 1 ]] || (($(awk '/^panneaux/ {print $2}' "$tmp/vues.txt") == panneaux_1))
  }
  bureau_attendre "${ATTENTE:-60}" vues || echec "at scale $echelle, window $(client "$fenetre"): $(tr '\n' ';' <"$tmp/vues.txt")"
  echo "ecrans: scale $echelle, window $(client "$fenetre"): $(tr '\n' ';' <"$tmp/vues.txt")"
  # The status bar keeps the panels it has at scale 1.
  panneaux=$(awk '/^panneaux/ {print $2}' "$tmp/vues.txt")
  [[ $echelle == 1 ]] && panneaux_1=$panneaux
  ((panneaux == panneaux_1)) || echec "at scale $echelle the status bar shows $panneaux panels, $panneaux_1 at scale 1"
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
done
kill "$wm_pid" "$xvfb_pid"
wait "$wm_pid" "$xvfb_pid" 2>/dev/null || true
wm_pid="" xvfb_pid=""

# --root on a 3840 x 2160 screen: the fireworks' height, the largest in 20
# pictures taken over 8 s (as many re-arms' bursts as that holds).
mkdir "$tmp/grand"
bureau_xvfb "$tmp/grand" 3840x2160 || echec "no 3840 x 2160 virtual screen"
hauteur_des_feux() {
  env -u XSCREENSAVER_WINDOW "$programme" --root --animation fireworks "$@" 2>"$tmp/stderr" &
  app_pid=$!
  local plus=0 i debut
  debut=$(date +%s%N)
  for i in $(seq 20); do
    "$examen" capture "$tmp/racine.png" >/dev/null 2>&1 || echec "no capture of the root window"
    read -r _ _ _ _ h < <("$examen" etendue "$tmp/racine.png")
    ((h > plus)) && plus=$h
    # A picture every 400 ms of the wall clock, whatever the capture took.
    local attente=$(((debut + i * 400000000 - $(date +%s%N)) / 1000000))
    ((attente > 0)) && sleep "$(printf '0.%03d' "$attente")"
  done
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
  hauteur=$plus
}
hauteur_des_feux --zoom 1
sans_zoom=$hauteur
hauteur_des_feux
echo "ecrans: --root on 3840 x 2160: the fireworks $hauteur pixels high ($sans_zoom with --zoom 1)"
((hauteur * 4 >= 2160)) || echec "the fireworks are $hauteur pixels high on a 2160-pixel screen"
((sans_zoom * 4 < 2160)) || echec "with --zoom 1 the fireworks are $sans_zoom pixels high: the test sees no zoom"
: >"$tmp/stderr"
echo "ecrans: passed"
