#!/usr/bin/env bash
# The show as a display mode of Debian's X11 screensaver daemon, on Xvfb:
# the daemon runs as a throwaway user this test creates (it starts no
# display mode as root) and removes at the end, with a programs: line that
# runs vorlane --root --animation fireworks. Activated, the fireworks'
# colours show on the screen; deactivated, the program has ended.
#
#   bash tests/desktop/economiseur.sh VORLANE VORLANE_EXAMEN
set -euo pipefail
programme=$(realpath "$1") examen=$2
source "$(dirname "$0")/outils.sh"
exiger_outils Xvfb xscreensaver xscreensaver-command useradd userdel runuser
if ((EUID != 0)); then
  echo "skipped: the test creates a user for the screensaver daemon, which needs root"
  exit 77
fi

source "$(dirname "$0")/../../tools/bureau.sh"
bureau_session economiseur
utilisateur="" daemon_pid=""
nettoyer() {
  if [[ -n $utilisateur ]]; then
    # The daemon, whatever it left running as that user, then the user.
    local pid
    for pid in $(pgrep -u "$utilisateur" || true); do kill "$pid" 2>/dev/null || true; done
    for _ in $(seq 50); do
      pgrep -u "$utilisateur" >/dev/null || break
      sleep 0.1
    done
    for pid in $(pgrep -u "$utilisateur" || true); do kill -9 "$pid" 2>/dev/null || true; done
    if [[ -n $daemon_pid ]]; then wait "$daemon_pid" 2>/dev/null || true; fi
    userdel "$utilisateur" || echo "economiseur: the user $utilisateur could not be removed"
  fi
  bureau_nettoyer
}
trap nettoyer EXIT

bureau_xvfb "$tmp" || echec "no virtual screen"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR

# The daemon's user: no home of its own beyond a folder of the test's, able
# to reach the display (Xvfb lets local clients in; xhost says so if it is
# there) and to run the program.
utilisateur=vlessai$$
useradd -M -d "$tmp/maison" -s /bin/sh "$utilisateur" || echec "cannot create a user"
chmod 755 "$tmp"
mkdir -m 700 "$tmp/maison" "$tmp/maison/run"
# The program where that user can reach it: the build's folder may be in a
# folder of root's only (a clone in a private temporary folder, say).
install -m 755 "$programme" "$tmp/vorlane"
programme=$tmp/vorlane
cd "$tmp"
if command -v xhost >/dev/null; then xhost "+si:localuser:$utilisateur" >/dev/null; fi
cat >"$tmp/maison/.xscreensaver" <<FIN
timeout:	0:30:00
lock:	False
fade:	False
unfade:	False
splash:	False
mode:	one
selected:	0
programs:	"Vorlane" $programme --root --animation fireworks \n
FIN
chown -R "$utilisateur" "$tmp/maison"
comme() {
  runuser -u "$utilisateur" -- env -i HOME="$tmp/maison" DISPLAY="$DISPLAY" \
    XDG_RUNTIME_DIR="$tmp/maison/run" PATH=/usr/bin:/bin "$@"
}
lance() { pgrep -u "$utilisateur" -f -- "$programme --root" >/dev/null; }
fini() { ! lance; }

# What the daemon is doing, for a failure: whether it still runs, what
# xscreensaver-command said last, the processes of its user, the end of its
# log (it logs its steps: --verbose).
daemon() {
  if kill -0 "$daemon_pid" 2>/dev/null; then
    echo "the daemon runs"
  else
    local statut=0
    wait "$daemon_pid" 2>/dev/null || statut=$?
    echo "the daemon has ended, status $statut"
  fi
  echo "xscreensaver-command said: $(cat "$tmp/commande.txt" 2>/dev/null)"
  echo "the processes of $utilisateur:"
  ps -u "$utilisateur" -o pid=,stat=,etime=,args= 2>/dev/null | sed 's/^/  /'
  echo "the end of its log:"
  tail -n 20 "$tmp/daemon.log" | sed 's/^/  /'
}
depuis() { echo "after $((SECONDS - debut)) s"; }

debut=$SECONDS
comme xscreensaver -no-splash -verbose >"$tmp/daemon.log" 2>&1 &
daemon_pid=$!
repond() { comme xscreensaver-command -time >"$tmp/commande.txt" 2>&1; }
bureau_attendre 120 repond || echec "the daemon does not answer $(depuis): $(daemon)"
echo "economiseur: the daemon answers $(depuis)"

debut=$SECONDS
comme xscreensaver-command -activate >"$tmp/commande.txt" 2>&1 ||
  echec "xscreensaver-command -activate failed: $(daemon)"
bureau_attendre 120 lance || echec "the daemon did not start vorlane $(depuis): $(daemon)"
echo "economiseur: the daemon started vorlane $(depuis)"

# The fireworks' first shells burst after a few seconds: colours on screen,
# and the 3D view's axes at the screen's centre (1280 x 1024).
vu="nothing yet"
montre() {
  if ! "$examen" capture "$tmp/ecran.png" >"$tmp/examen.txt" 2>&1; then
    vu="no capture of the screen: $(cat "$tmp/examen.txt")"
    return 1
  fi
  local couleurs ax ay
  read -r _ couleurs _ _ _ _ _ ax ay < <("$examen" zone "$tmp/ecran.png" 0 0 1280 1024)
  vu="$couleurs coloured pixels, axes at $ax,$ay"
  ((couleurs >= 50)) && [[ $ax,$ay == 640,512 ]]
}
debut=$SECONDS
bureau_attendre 120 montre ||
  echec "activated, $(depuis): $vu (wanted the fireworks' colours, axes at 640,512); $(daemon)"
echo "economiseur: activated, $(depuis): $vu"

debut=$SECONDS
comme xscreensaver-command -deactivate >"$tmp/commande.txt" 2>&1 ||
  echec "xscreensaver-command -deactivate failed: $(daemon)"
bureau_attendre 60 fini || echec "deactivated, vorlane still runs $(depuis): $(daemon)"
echo "economiseur: deactivated: vorlane has ended $(depuis)"
echo "economiseur: passed"
