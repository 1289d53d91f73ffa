#!/usr/bin/env bash
# Installs what is missing (tools/setup.sh), builds (Release: the run
# workflow of CMakePresets.json) and starts the desktop program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --workflow --preset run
exec build/release/vorlane
