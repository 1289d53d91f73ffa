# A virtual X11 desktop for the scripts that run the desktop program: source
# it, then call the functions. They set and export DISPLAY and the pids that
# the caller's clean-up kills: xvfb_pid, wm_pid.
#
#   source tools/bureau.sh
#   bureau_session NAME      a temporary folder in $tmp, removed at exit with
#                            the processes of app_pid, wm_pid and xvfb_pid
#                            killed; echec MESSAGE prints "NAME: FAILED:
#                            MESSAGE" and the program's standard error
#                            ($tmp/stderr), then exits 1
#   bureau_xvfb DIR [WxH]    Xvfb on a free display, 1280 x 1024 or WxH (files
#                            in DIR), once it takes clients
#   bureau_openbox DIR       openbox on it, once it manages windows
#   bureau_pulseaudio DIR    a sound server of its own (PulseAudio, files and
#                            socket in DIR, which must be XDG_RUNTIME_DIR):
#                            one null sink "vorlane" at 48,000 Hz, whose
#                            monitor records what is played; sets pa_pid
# Each waits up to a minute, which a loaded machine may need.
#   bureau_fenetre PID TITLE [SECONDS]
#                            prints the first visible window of PID whose
#                            title matches TITLE (a regular expression)
#   bureau_attendre SECONDS COMMAND...
#                            runs COMMAND every tenth of a second until it
#                            succeeds (status 0) or SECONDS have passed (1)

bureau_session() {
  bureau_nom=$1
  tmp=$(mktemp -d)
  xvfb_pid="" wm_pid="" app_pid=""
  trap bureau_nettoyer EXIT
}
bureau_nettoyer() {
  for pid in $app_pid $wm_pid $xvfb_pid; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$tmp"
}
echec() {
  echo "$bureau_nom: FAILED: $*"
  if [[ -s $tmp/stderr ]]; then sed 's/^/  stderr: /' "$tmp/stderr" | head -60; fi
  exit 1
}

bureau_xvfb() {
  local dossier=$1 taille=${2:-1280x1024}
  Xvfb -displayfd 3 -screen 0 "${taille}x24" -nolisten tcp 3>"$dossier/display" 2>"$dossier/xvfb.err" &
  xvfb_pid=$!
  if ! bureau_attendre 60 test -s "$dossier/display"; then
    echo "Xvfb did not start: $(cat "$dossier/xvfb.err")" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$dossier/display")"
}

# openbox runs its --startup command once it has taken the screen and is
# ready to manage windows; a window mapped earlier, while it starts, can be
# left unmanaged and never shown.
bureau_openbox() {
  local dossier=$1
  rm -f "$dossier/wm.pret"
  openbox --startup "touch $dossier/wm.pret" >"$dossier/wm.log" 2>&1 &
  wm_pid=$!
  bureau_attendre 60 test -e "$dossier/wm.pret" && return 0
  echo "the window manager did not start: $(cat "$dossier/wm.log")" >&2
  return 1
}

# Not `xdotool search --sync`: Debian's xdotool ends with an X error
# (BadWindow) when any window, ours or another, goes away while it searches,
# and programs and window managers make and drop short-lived windows as they
# start. Each search is tried again until the window shows, the program ends
# or the time is up.
bureau_fenetre() {
  local pid=$1 titre=$2 secondes=${3:-120}
  local fin=$((SECONDS + secondes)) fenetre
  while ((SECONDS < fin)); do
    fenetre=$(xdotool search --onlyvisible --all --pid "$pid" --name "$titre" 2>/dev/null | head -n1 || true)
    if [[ -n $fenetre ]]; then
      echo "$fenetre"
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

bureau_attendre() {
  local fin=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS < fin)) || return 1
    sleep 0.1
  done
}

bureau_pulseaudio() {
  local dossier=$1
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes --use-pid-file=no \
    -L "module-null-sink sink_name=vorlane rate=48000" -L module-native-protocol-unix \
    --log-target=file:"$dossier/pulse.log" &
  pa_pid=$!
  bureau_attendre 60 pactl info >/dev/null 2>&1 && return 0
  echo "the sound server did not start: $(cat "$dossier/pulse.log")" >&2
  return 1
}
