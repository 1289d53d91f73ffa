#!/usr/bin/env bash
# Smoke test of the desktop program as a person uses it, on a virtual screen
# (Xvfb) with a window manager (openbox): starts vorlane, presses the seven
# F-keys, clicks the four buttons, resizes the window down to nothing and
# past the screen, minimises and restores it, opens the About box while the
# water jet runs (the animation must go on behind it) and closes it, pauses
# and steps the show (a step is one tick), changes its speed, goes full
# screen and back (to the same place and size) and zooms, then
# closes the window through the window manager, which must end the program
# the way "Quiter" does (the window's destructor runs FormDestroy).
# Passes when vorlane exits with status 0 and the sanitizers report nothing
# (the asan test preset gives their options).
#
#   smoke.sh VORLANE            (the test smoke_desktop)
#
# Needs xvfb, openbox, xdotool, wmctrl and x11-utils (tools/setup.sh installs
# them); reported skipped without them.
set -euo pipefail
ici=$(dirname "$0")
programme=$1
[[ -x $programme ]] || { echo "smoke-desktop: no program at $programme" >&2; exit 1; }
source "$ici/outils.sh"
exiger_outils Xvfb openbox xdotool wmctrl xwininfo

source "$ici/../../tools/bureau.sh"
bureau_session smoke-desktop
etape() { echo "smoke-desktop: $*"; }
pause() { sleep "${1:-0.4}"; }

bureau_xvfb "$tmp" || echec "Xvfb did not start"
bureau_openbox "$tmp" || echec "the window manager did not start"

export VORLANE_TICK_LOG="$tmp/ticks.log"
etape "starting $programme on $DISPLAY"
"$programme" 2>"$tmp/stderr" &
app_pid=$!

fenetre=$(bureau_fenetre "$app_pid" '^Vorlane - ') || echec "no window appeared"
vivant() { kill -0 "$app_pid" 2>/dev/null || echec "vorlane ended early"; }
# Ticks counted by the program's tick log (a line a second).
ticks() { awk '{n = $4} END {print n + 0}' "$tmp/ticks.log" 2>/dev/null || echo 0; }
pause 1

etape "F-keys"
xdotool windowactivate --sync "$fenetre"
for touche in F1 F2 F3 F4 F11 F9 F9 F10 F4; do
  xdotool key "$touche"
  pause 0.5
done
vivant

etape "buttons"
# Window coordinates: the menu bar (about 18 pixels) then the buttons at
# y = 8 in the scene, 25 pixels high.
for x in 220 316 413 501; do
  xdotool mousemove --window "$fenetre" "$x" 38 click 1
  pause 0.6
done
vivant

etape "resizes"
for taille in "300 200" "1 1" "4000 3000" "20000 20000" "640 480" "1160 842"; do
  # shellcheck disable=SC2086
  xdotool windowsize "$fenetre" $taille
  pause 0.8
  vivant
done

etape "minimise and restore"
xdotool windowminimize --sync "$fenetre"
pause 1
vivant
wmctrl -i -a "$fenetre"
visible() { [[ $(xwininfo -id "$fenetre" | awk '/Map State/ {print $3}') == IsViewable ]]; }
bureau_attendre 60 visible || echec "the window did not come back"

etape "About box during the water jet"
xdotool windowactivate --sync "$fenetre"
xdotool key F1
pause 1
# "A propos", the menu bar's last item, from its key (Alt+P).
boite() { xdotool search --onlyvisible --all --pid "$app_pid" --name '^A propos\. ' 2>/dev/null | head -n1 || true; }
apropos=""
ouverte() { apropos=$(boite); [[ -n $apropos ]]; }
xdotool key alt+p
bureau_attendre 60 ouverte || echec "Alt+P did not open the About box"
avant=$(ticks)
# The log writes a line a second: ticks show there while the box is open.
avance() { (($(ticks) > avant + 20)); }
bureau_attendre 60 avance || echec "no tick while the About box was open ($avant, then $(ticks))"
etape "  $(($(ticks) - avant)) ticks while it was open"
xdotool windowactivate --sync "$apropos" key Return
fermee() { [[ -z $(boite) ]]; }
bureau_attendre 60 fermee || echec "the About box did not close"
vivant

etape "show keys"
xdotool windowactivate --sync "$fenetre"
# A click on the scene takes the keyboard from the button clicked last (whose
# key Space is) back to the show.
xdotool mousemove --window "$fenetre" 700 500 click 1
xdotool key space
# Paused, each step is one tick. The log writes a line at a tick a second or
# more after its last one, so each step, a second after the one before, shows
# there at once: the count it shows after the first step must grow by exactly
# one with the second.
change_depuis() { [[ $(ticks) != "$1" ]]; }
# Paused once the count has not moved for two seconds or more.
compte="" depuis=$SECONDS
immobile() {
  local n
  n=$(ticks)
  if [[ $n != "$compte" ]]; then
    compte=$n depuis=$SECONDS
    return 1
  fi
  ((SECONDS - depuis >= 3))
}
bureau_attendre 60 immobile || echec "the show did not pause ($(ticks) ticks)"
zero=$(ticks)
xdotool key period
bureau_attendre 60 change_depuis "$zero" || echec "a step while paused ran no tick"
un=$(ticks)
sleep 1.1
xdotool key period
bureau_attendre 60 change_depuis "$un" || echec "the second step while paused ran no tick"
deux=$(ticks)
((deux == un + 1)) || echec "a step while paused ran $((deux - un)) ticks"
xdotool key space plus plus
pause 1
xdotool key minus minus minus minus plus plus
pause 0.5
vivant
place() { xwininfo -id "$fenetre" | awk '/Absolute|Width|Height/ {printf "%s ", $NF}'; }
avant=$(place)
xdotool key F12
en_plein_ecran() { [[ $(place) == "0 0 1280 1024 " ]]; }
bureau_attendre 60 en_plein_ecran || echec "full screen is $(place)"
xdotool key ctrl+plus ctrl+plus
pause 0.5
xdotool key ctrl+minus ctrl+0 Escape
revenue() { [[ $(place) == "$avant" ]]; }
bureau_attendre 60 revenue || echec "back from full screen at $(place), not $avant"
vivant

etape "closing through the window manager"
wmctrl -i -c "$fenetre"
for _ in $(seq 300); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$app_pid" 2>/dev/null && echec "vorlane did not end after the window manager's close"
statut=0
wait "$app_pid" || statut=$?
app_pid=""
((statut == 0)) || echec "vorlane exited with status $statut"
if grep -qE 'Sanitizer|runtime error:' "$tmp/stderr"; then
  echec "the sanitizers reported"
fi
etape "passed ($(ticks) ticks in all)"
