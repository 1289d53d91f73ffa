#!/usr/bin/env bash
# The show drawn into another program's X11 window (--window-id), on Xvfb
# with no window manager: a window made by vorlane-examen, magenta, then
# vorlane --window-id on it. The water jet's colours fill it with no magenta
# left and nothing of the controls (no light grey); its 3D view's axes meet
# at the window's centre, and at the new centre once the window is resized;
# a second vorlane in the same window ends on SIGTERM, status 0, printing
# nothing; the window destroyed, the first ends, status 0, printing nothing
# (how long after is printed). --root with no screensaver's window named
# fills the screen's root window the same way. A window that does not exist,
# or no display: one line, status 1.
#
#   bash tests/desktop/fenetre_donnee.sh VORLANE VORLANE_EXAMEN
set -euo pipefail
programme=$1 examen=$2
source "$(dirname "$0")/outils.sh"
exiger_outils Xvfb xwininfo

source "$(dirname "$0")/../../tools/bureau.sh"
bureau_session fenetre_donnee
fenetre_pid=""
trap 'exec 7>&- 2>/dev/null; [[ -n $fenetre_pid ]] && kill $fenetre_pid 2>/dev/null; bureau_nettoyer' EXIT

bureau_xvfb "$tmp" || echec "no virtual screen"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR
export XDG_RUNTIME_DIR=$tmp
chmod 700 "$tmp"

# The other program's window, driven through a pipe.
mkfifo "$tmp/commandes"
"$examen" fenetre 100 80 640 400 <"$tmp/commandes" >"$tmp/id" 2>"$tmp/fenetre.err" &
fenetre_pid=$!
exec 7>"$tmp/commandes"
bureau_attendre 60 test -s "$tmp/id" || echec "the test's window did not appear: $(cat "$tmp/fenetre.err")"
id=$(head -n1 "$tmp/id")

"$programme" --window-id "$id" --animation jet 2>"$tmp/stderr" >"$tmp/stdout" &
app_pid=$!

# zone X Y W H: what that rectangle of the screen shows now ("couleurs N
# clairs N fond N axes X Y").
zone() {
  if ! "$examen" capture "$tmp/ecran.png" >"$tmp/examen.txt" 2>&1; then
    vu="no capture of the screen: $(cat "$tmp/examen.txt")"
    return 1
  fi
  "$examen" zone "$tmp/ecran.png" "$@"
}
# The scene fills the window at 100,80 (or the rectangle LEFT TOP W H): specks
# of colour, no magenta, no control, and the axes meeting at X Y.
montre() {
  local largeur=$1 hauteur=$2 x=$3 y=$4 gauche=${5:-100} haut=${6:-80} couleurs clairs fond ax ay
  zone "$gauche" "$haut" "$largeur" "$hauteur" >"$tmp/zone.txt" || return 1
  read -r _ couleurs _ clairs _ fond _ ax ay <"$tmp/zone.txt"
  vu="$couleurs coloured, $clairs light grey, $fond magenta, axes at $ax,$ay"
  ((couleurs >= 50 && clairs == 0 && fond == 0)) && [[ $ax,$ay == "$x,$y" ]]
}
vu="nothing yet"
bureau_attendre 60 montre 640 400 320 200 ||
  echec "in the 640x400 window: $vu (wanted the jet's colours, no magenta, no control, axes at 320,200)"
echo "fenetre_donnee: 640x400: $vu"

echo "taille 900 600" >&7
bureau_attendre 60 montre 900 600 450 300 ||
  echec "resized to 900x600: $vu (wanted the axes at 450,300 and the window filled)"
echo "fenetre_donnee: 900x600: $vu"

# SIGTERM, the screensaver daemon's way to stop it: a second show in the
# same window, once its child window is there.
enfants() { xwininfo -children -id "$id" | awk '/children?[.:]/ {print $1}'; }
"$programme" --window-id "$id" --animation volcano 2>"$tmp/stderr2" >"$tmp/stdout2" &
second_pid=$!
deux_enfants() { [[ $(enfants) == 2 ]]; }
bureau_attendre 60 deux_enfants || echec "no second child in the window ($(enfants))"
kill -TERM "$second_pid"
statut=0
wait "$second_pid" || statut=$?
echo "fenetre_donnee: SIGTERM: status $statut"
((statut == 0)) || echec "status $statut after SIGTERM"
[[ ! -s $tmp/stderr2 && ! -s $tmp/stdout2 ]] || echec "on SIGTERM it printed: $(cat "$tmp/stdout2" "$tmp/stderr2")"

# Destroyed: the end, how long after printed (some 100 ms; a loaded machine
# takes longer, so the test only waits for it).
echo "detruire" >&7
debut=$(date +%s%N)
fini() { ! kill -0 "$app_pid" 2>/dev/null; }
bureau_attendre 60 fini || echec "vorlane still runs 60 s after its window was destroyed"
duree=$((($(date +%s%N) - debut) / 1000000))
statut=0
wait "$app_pid" || statut=$?
app_pid=""
echo "fenetre_donnee: ended $duree ms after the window, status $statut"
((statut == 0)) || echec "status $statut after the window was destroyed"
[[ ! -s $tmp/stderr && ! -s $tmp/stdout ]] || echec "it printed: $(cat "$tmp/stdout" "$tmp/stderr")"

# --root outside a screensaver: the root window of the display's screen
# (Xvfb's only one, 1280 x 1024), its centre the axes'.
env -u XSCREENSAVER_WINDOW "$programme" --root --animation jet 2>"$tmp/stderr" >"$tmp/stdout" &
app_pid=$!
montre_ou_fini() { ! kill -0 "$app_pid" 2>/dev/null || montre 1280 1024 640 512 0 0; }
bureau_attendre 60 montre_ou_fini && kill -0 "$app_pid" 2>/dev/null ||
  echec "--root: $vu (wanted the jet's colours on the whole screen, axes at 640,512)$(
    kill -0 "$app_pid" 2>/dev/null || echo "; it has ended")"
echo "fenetre_donnee: --root: $vu"
kill -TERM "$app_pid"
statut=0
wait "$app_pid" || statut=$?
app_pid=""
((statut == 0)) || echec "--root: status $statut after SIGTERM"
[[ ! -s $tmp/stderr && ! -s $tmp/stdout ]] || echec "--root printed: $(cat "$tmp/stdout" "$tmp/stderr")"

# No such window: one line, status 1.
statut=0
"$programme" --window-id 0x1fffff0 >"$tmp/stdout" 2>"$tmp/stderr" || statut=$?
lignes=$(wc -l <"$tmp/stderr")
((statut == 1 && lignes == 1)) ||
  echec "a missing window: status $statut and $lignes lines: $(cat "$tmp/stderr")"
echo "fenetre_donnee: a missing window: $(cat "$tmp/stderr")"

# No X11 display at all: one line, status 1.
statut=0
env -u DISPLAY "$programme" --root >"$tmp/stdout" 2>"$tmp/stderr" || statut=$?
lignes=$(wc -l <"$tmp/stderr")
((statut == 1 && lignes == 1)) ||
  echec "no display: status $statut and $lignes lines: $(cat "$tmp/stderr")"
echo "fenetre_donnee: no display: $(cat "$tmp/stderr")"
: >"$tmp/stderr"
echo "fenetre_donnee: passed"
