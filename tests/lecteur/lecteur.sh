#!/usr/bin/env bash
# A screen reader's session for one test: Debian's orca on a desktop of the
# test's own, whose words a driver reads from orca's debug log.
#
#   bash tests/lecteur/lecteur.sh DRIVER.py ARGS...
#
# Starts a D-Bus session bus (dbus-run-session; the accessibility bus starts
# on it), an Xvfb screen of 1600 x 1200 with openbox, speech-dispatcher
# (espeak-ng into ALSA's null device: without a sound server it would block
# after the first sentences) and orca, all with a private HOME and orca's
# settings in a private folder, orca's debug log line by line; then runs
# /usr/bin/python3 DRIVER.py ARGS with lecteur.py importable and, in the
# environment, LECTEUR_JOURNAL (orca's debug log), LECTEUR_DOSSIER (a
# temporary folder, removed after) and DISPLAY. Orca runs once per user:
# two sessions wait for each other, and one started beside another orca of
# the same user is skipped. Ends as skipped (status 77) naming what is
# missing when orca or a part of it is not installed.
set -euo pipefail
ici=$(cd "$(dirname "$0")" && pwd)
source "$ici/../desktop/outils.sh"
exiger_outils Xvfb openbox xdotool dbus-run-session orca speech-dispatcher espeak-ng flock pgrep
manque() {
  echo "skipped: $1 is not installed (tools/setup.sh installs it)"
  exit 77
}
[[ -x /usr/libexec/at-spi-bus-launcher ]] || manque at-spi2-core
[[ -x /usr/lib/speech-dispatcher-modules/sd_espeak-ng ]] || manque speech-dispatcher-espeak-ng
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || manque python3-pyatspi
/usr/bin/python3 -c 'import speechd' 2>/dev/null || manque python3-speechd

if [[ -z ${LECTEUR_BUS_DE_SESSION:-} ]]; then
  export LECTEUR_BUS_DE_SESSION=1
  exec dbus-run-session -- bash "$0" "$@"
fi

# One orca per user: a second session waits for the first to end.
exec 9>"${TMPDIR:-/tmp}/vorlane-lecteur-$(id -u).lock"
if ! flock -w 600 9; then
  echo "lecteur: FAILED: another screen reader's session held the lock for 10 minutes"
  exit 1
fi
if autre=$(pgrep -u "$(id -u)" -x orca); then
  echo "skipped: an orca of this user runs already (pid $autre): orca refuses a second one"
  exit 77
fi

source "$ici/../../tools/bureau.sh"
bureau_session lecteur
orca_pid="" speechd_pid=""
# Orca, stopped, may end itself by SIGKILL when it finds no script to say
# goodbye with, and speech-dispatcher may not end while its synthesizer has
# words queued: each has 2 seconds, then is killed; their status is not the
# session's.
arreter() {
  local pid=$1
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 20); do
    [[ $(ps -o stat= -p "$pid") == [^Z]* ]] || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  { wait "$pid"; } 2>/dev/null || true
}
lecteur_nettoyer() {
  local pid
  for pid in $orca_pid $speechd_pid; do arreter "$pid"; done
  bureau_nettoyer
}
trap lecteur_nettoyer EXIT

bureau_xvfb "$tmp" 1600x1200 || echec "no virtual screen"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON QT_ACCESSIBILITY NO_AT_BRIDGE
export HOME=$tmp/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$tmp/orca"
mkdir -m 700 "$XDG_RUNTIME_DIR"
bureau_openbox "$tmp" || echec "no window manager"

cat >"$HOME/.asoundrc" <<'FIN'
pcm.!default { type null }
FIN
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'FIN'
AudioOutputMethod "alsa"
DefaultModule espeak-ng
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultLanguage "fr"
FIN
speech-dispatcher --run-single --timeout 0 --communication-method unix_socket \
  --socket-path default --config-dir "$XDG_CONFIG_HOME/speech-dispatcher" \
  --log-dir "$tmp/speechd" >"$tmp/speechd.log" 2>&1 &
speechd_pid=$!
bureau_attendre 30 test -S "$XDG_RUNTIME_DIR/speech-dispatcher/speechd.sock" ||
  echec "speech-dispatcher did not open its socket: $(tail -5 "$tmp/speechd.log")"

# Orca's settings start from its defaults, less the echo of the keys typed
# (the driver's keys are no words of the program's) and the reading of a
# whole page once loaded (which moves the browser's focus as it reads), and
# with its debug log written line by line (Python buffers the file orca
# opens).
cat >"$tmp/orca/orca-customizations.py" <<'FIN'
import orca.debug
import orca.settings

if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
orca.settings.enableKeyEcho = False
orca.settings.sayAllOnLoad = False
FIN
journal=$tmp/orca.debug
orca --user-prefs "$tmp/orca" --debug-file "$journal" >"$tmp/orca.log" 2>&1 &
orca_pid=$!
pret() {
  kill -0 "$orca_pid" 2>/dev/null || echec "orca ended: $(tail -20 "$tmp/orca.log")"
  grep -q "ORCA: Starting ATSPI registry" "$journal" 2>/dev/null
}
bureau_attendre 60 pret || echec "orca did not start: $(tail -20 "$tmp/orca.log")"

statut=0
LECTEUR_JOURNAL=$journal LECTEUR_DOSSIER=$tmp PYTHONPATH=$ici${PYTHONPATH:+:$PYTHONPATH} \
  /usr/bin/python3 "$@" || statut=$?
if [[ -n ${LECTEUR_GARDER:-} ]]; then
  cp "$journal" "$LECTEUR_GARDER"
  echo "lecteur: orca's debug log kept in $LECTEUR_GARDER"
fi
exit "$statut"
