#!/usr/bin/env bash
# install.sh BUILD_DIR APP_ID PNG_ICONS [SIZE...]: installs the build into an
# empty prefix, checks the files (the PNG icons of each SIZE when PNG_ICONS is
# ON), that man finds the installed manual pages, and runs the installed
# headless program from there.
set -euo pipefail
build=$1
id=$2
pngs=$3
shift 3
sizes=("$@")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

"${CMAKE:-cmake}" --install "$build" --prefix "$prefix" >/dev/null

expected=(
  bin/vorlane
  bin/vorlane-headless
  "share/applications/$id.desktop"
  "share/metainfo/$id.metainfo.xml"
  "share/icons/hicolor/scalable/apps/$id.svg"
  share/xscreensaver/config/vorlane.xml
  share/doc/vorlane/copyright
  share/doc/vorlane/changelog.gz
  share/man/man1/vorlane.1.gz
  share/man/man1/vorlane-headless.1.gz
)
if [ "$pngs" = ON ]; then
  for size in "${sizes[@]}"; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
  done
fi
missing=0
for f in "${expected[@]}"; do
  if [ ! -s "$prefix/$f" ]; then
    echo "missing: $f"
    missing=1
  fi
done
[ -x "$prefix/bin/vorlane" ] || { echo "bin/vorlane is not executable"; missing=1; }
# The videos' module, in lib/MULTIARCH/vorlane (or lib/vorlane).
modules=("$prefix"/lib*/vorlane/vorlane-video.so "$prefix"/lib/*/vorlane/vorlane-video.so)
[ -s "${modules[0]}" ] || [ -s "${modules[1]}" ] || { echo "missing: the videos' module vorlane-video.so"; missing=1; }
[ $missing -eq 0 ] || exit 1

if [ "$pngs" = ON ]; then
  for size in "${sizes[@]}"; do
    header=$(od -An -tx1 -j16 -N8 "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" | tr -d ' \n')
    printf -v want '%08x%08x' "$size" "$size"
    [ "$header" = "$want" ] || { echo "icon ${size}x${size} has the wrong size: $header"; exit 1; }
  done
fi

# The launcher starts what was installed.
grep -qx 'Exec=vorlane' "$prefix/share/applications/$id.desktop"
grep -qx "Icon=$id" "$prefix/share/applications/$id.desktop"

# man finds both pages under the prefix, compressed as they are.
if command -v man >/dev/null 2>&1; then
  for page in vorlane vorlane-headless; do
    shown=$(MANPATH="$prefix/share/man" MANPAGER=cat MANWIDTH=80 man 1 "$page" 2>&1) || true
    grep -q "^NAME" <<<"$shown" || { echo "man does not show the installed $page(1): $shown"; exit 1; }
  done
fi

out=$(cd "$prefix" && echo flags | "$prefix/bin/vorlane-headless")
echo "installed vorlane-headless: $out"
[ "$out" = "flags anim_jeteau=0 anim_volcan=0 anim_feux=0 anim_tornade=0" ]
# The installed runner finds its videos' module.
video=$(mktemp -d)
(cd "$video" && printf 'record v.mkv 2\n' | "$prefix/bin/vorlane-headless") ||
  { echo "the installed vorlane-headless cannot record a video"; rm -rf "$video"; exit 1; }
[ -s "$video/v.mkv" ] || { echo "the installed vorlane-headless wrote no video"; rm -rf "$video"; exit 1; }
rm -rf "$video"
echo "installed vorlane-headless records videos"
echo "installed $(find "$prefix" -type f | wc -l) files"
