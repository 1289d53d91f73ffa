#!/usr/bin/env bash
# The long run of the differential test of the software extended type against
# the x87 (x86 only): N random pairs of operands, every operation compared bit
# for bit. N is the first argument or VORLANE_ETENDU_TIRAGES (default 100
# million, some three minutes); the second argument or VORLANE_ETENDU_GRAINE
# changes the operands.
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-${VORLANE_ETENDU_TIRAGES:-100000000}}
graine=${2:-${VORLANE_ETENDU_GRAINE:-20261215}}
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target core_tests
debut=$SECONDS
VORLANE_ETENDU_TIRAGES=$n VORLANE_ETENDU_GRAINE=$graine \
  build/release/tests/core_tests --gtest_filter='Comparaison.OperandesAuHasard'
echo "etendu-long: $n pairs (seed $graine) in $((SECONDS - debut)) s"
