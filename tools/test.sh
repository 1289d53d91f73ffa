#!/usr/bin/env bash
# Sets up, builds (Release) and runs the whole test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset release
cmake --build --preset release
# The desktop tests start real display servers and can miss a window on a
# loaded machine: what failed runs once more, and must pass then.
ctest --preset release || ctest --preset release --rerun-failed --output-on-failure
