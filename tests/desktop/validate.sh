#!/usr/bin/env bash
# validate.sh DATA_DIR APP_ID: the launcher and the AppStream metadata pass
# freedesktop.org's validators.
set -euo pipefail
data=$1
id=$2
for tool in desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "$tool is missing: run tools/setup.sh" >&2
    exit 1
  fi
done
# desktop-file-validate exits 0 on hints; anything it prints is treated as a fault.
report=$(desktop-file-validate "$data/$id.desktop" 2>&1) || { echo "$report"; exit 1; }
if [ -n "$report" ]; then
  echo "$report"
  exit 1
fi
echo "desktop-file-validate: $id.desktop is clean"
appstreamcli validate --no-net --explain "$data/$id.metainfo.xml"
