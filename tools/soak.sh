#!/usr/bin/env bash
# The long soak: random but reproducible vorlane-headless scripts (see
# tests/soak/main.cpp), with every invariant checked after every step.
#
#   bash tools/soak.sh
#
# 1. Under the sanitizers (the asan preset): SCRIPTS scripts (default 40) of
#    TICKS ticks each (default 6000), seeds SEED, SEED+1, ... (default 1):
#    240,000 ticks, about 7 minutes on two cores.
# 2. Memory: MEMORY_SCRIPTS (default 4) scripts of MEMORY_TICKS ticks
#    (default 50,000) with the Release build, whose VmRSS must stay flat to
#    within 16 MB from the first phase of a script to its last (under
#    AddressSanitizer the allocator's caches blur VmRSS, so part 1 allows
#    256 MB and its LeakSanitizer checks each run's end instead).
# Each part prints what it covered: scripts, ticks, commands by kind, the
# sizes asked for, and VmRSS and VmHWM after the first phase and at the end.
# A failure prints its seed and the script that replays it.
set -euo pipefail
cd "$(dirname "$0")/.."

graine=${SEED:-1}
scripts=${SCRIPTS:-40}
ticks=${TICKS:-6000}

bash tools/setup.sh
cmake --preset asan >/dev/null
cmake --build --preset asan --target vorlane-soak
cmake --preset release >/dev/null
cmake --build --preset release --target vorlane-soak

export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

debut=$SECONDS
echo "== soak under AddressSanitizer and UndefinedBehaviorSanitizer"
build/asan/tests/soak/vorlane-soak --seed "$graine" --scripts "$scripts" --ticks "$ticks"
echo "== memory, Release build"
build/release/tests/soak/vorlane-soak --seed "$((graine + scripts))" \
  --scripts "${MEMORY_SCRIPTS:-4}" --ticks "${MEMORY_TICKS:-50000}"
echo "soak: passed in $((SECONDS - debut)) s"
