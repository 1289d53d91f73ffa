#!/usr/bin/env bash
# Installs what is missing (tools/setup.sh), then builds (Release) and runs
# the whole test suite: the release workflow of CMakePresets.json.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --workflow --preset release
