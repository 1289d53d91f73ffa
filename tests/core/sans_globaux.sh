#!/usr/bin/env bash
# The core keeps no state of its own: its objects define no writable data
# (nm's B, D, G, S and C symbols), so every world is independent. What the
# sanitizers' instrumentation adds is not the core's; a class's vtable and
# type information are read-only once loaded.
#   sans_globaux.sh LIBRARY
set -euo pipefail
symboles=$(nm -C --defined-only "$1" | awk '$2 ~ /^[BDGSCbdgs]$/ && $3 !~ /^(DW\.ref\.|__odr_asan|__asan|__ubsan|__sancov)/ &&
  $0 !~ / [bdgs] (vtable|typeinfo|typeinfo name) for /')
if [ -n "$symboles" ]; then
  echo "writable data in the core:"
  echo "$symboles"
  exit 1
fi
echo "no writable data in $(basename "$1")"
