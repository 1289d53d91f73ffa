#!/usr/bin/env bash
# Sets up, builds (Release) and starts the desktop program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target vorlane
exec build/release/vorlane
