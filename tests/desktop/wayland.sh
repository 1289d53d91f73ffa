#!/usr/bin/env bash
# The desktop program on a Wayland compositor (weston, headless, with its
# screenshot protocol enabled by --debug), through Qt's native Wayland
# platform: the window must show the black scene with the grey axes of the
# 3D view 580 and 421 pixels into it, and a SIGTERM must end the program
# through its normal shut-down, with status 0.
#
#   bash tests/desktop/wayland.sh VORLANE VORLANE_EXAMEN
set -euo pipefail
programme=$(realpath "$1") examen=$(realpath "$2")
source "$(dirname "$0")/outils.sh"
exiger_outils weston weston-screenshooter
if [[ -n ${VORLANE_QT_WAYLAND+x} && ! -f ${VORLANE_QT_WAYLAND} ]]; then
  echo "skipped: Qt's Wayland platform is not installed (tools/setup.sh installs qt6-wayland)"
  exit 77
fi

tmp=$(mktemp -d)
chmod 700 "$tmp"
weston_pid="" app_pid=""
nettoyer() {
  for pid in $app_pid $weston_pid; do
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  rm -rf "$tmp"
}
trap nettoyer EXIT
echec() {
  echo "wayland: FAILED: $*"
  for f in stderr weston.log; do
    [[ -s $tmp/$f ]] && sed "s/^/  $f: /" "$tmp/$f" | tail -20
  done
  exit 1
}

cd "$tmp"
export XDG_RUNTIME_DIR=$tmp
unset DISPLAY QT_SCALE_FACTOR
weston --backend=headless-backend.so --use-pixman --debug --socket=vorlane-wayland \
  --width=1280 --height=1024 --idle-time=0 >"$tmp/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 600); do [[ -S $tmp/vorlane-wayland ]] && break; sleep 0.1; done
[[ -S $tmp/vorlane-wayland ]] || echec "weston did not start in a minute"
export WAYLAND_DISPLAY=vorlane-wayland

QT_QPA_PLATFORM=wayland "$programme" 2>"$tmp/stderr" &
app_pid=$!

# The window appears within a few seconds (a loaded machine may take a
# minute): look until the axes show.
trouve=""
for _ in $(seq 120); do
  sleep 0.5
  kill -0 "$app_pid" 2>/dev/null || echec "vorlane ended early"
  rm -f wayland-screenshot-*.png
  weston-screenshooter >/dev/null 2>&1 || continue
  if trouve=$("$examen" origine wayland-screenshot-*.png 2>/dev/null); then break; fi
done
[[ -n $trouve ]] || echec "no axes on the screen in a minute"
read -r _ ox oy _ sx sy <<<"$trouve"
echo "wayland: axes at $ox,$oy, scene from $sx,$sy"
[[ "$((ox - sx)),$((oy - sy))" == 580,421 ]] ||
  echec "the 3D origin is at $((ox - sx)),$((oy - sy)) in the scene, not 580,421"

kill -TERM "$app_pid"
statut=0
wait "$app_pid" || statut=$?
app_pid=""
((statut == 0)) || echec "vorlane exited with status $statut after SIGTERM"
echo "wayland: passed"
