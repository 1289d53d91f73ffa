#!/usr/bin/env bash
# The show on ARM64: cross-builds the Qt-free core and its tests (core_tests)
# for aarch64 with Debian's cross compiler, GoogleTest built for that target
# from Debian's own sources (/usr/src/googletest), and runs them under
# qemu-aarch64. There the scene computes with the software extended type, and
# the determinism test must find the same hashes as on x86.
# Installs what it needs (with sudo when not root); builds in build/aarch64.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/paquets.sh
debut=$SECONDS

paquets=(g++-aarch64-linux-gnu qemu-user cmake ninja-build googletest file)
installer_paquets arm64 "${paquets[@]}"

racine=$PWD
dossier=$racine/build/aarch64
chaine=$racine/cmake/aarch64-linux-gnu.cmake
gtest=$dossier/googletest

if [ ! -f "$gtest/prefixe/lib/cmake/GTest/GTestConfig.cmake" ]; then
  cmake -S /usr/src/googletest -B "$gtest/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$chaine" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_GMOCK=OFF -DCMAKE_INSTALL_PREFIX="$gtest/prefixe" >/dev/null
  cmake --build "$gtest/build" -j2
  cmake --install "$gtest/build" >/dev/null
fi
echo "arm64: GoogleTest ready at $((SECONDS - debut)) s"

cmake -S . -B "$dossier/vorlane" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$chaine" \
  -DCMAKE_BUILD_TYPE=Release -DVORLANE_QT=OFF -DVORLANE_BUILD_BENCH=OFF \
  -DGTest_DIR="$gtest/prefixe/lib/cmake/GTest" >/dev/null
cmake --build "$dossier/vorlane" -j2 --target core_tests
echo "arm64: core_tests built at $((SECONDS - debut)) s"

file "$dossier/vorlane/tests/core_tests" | grep -q 'ARM aarch64' || {
  echo "arm64: core_tests is not an aarch64 program" >&2
  exit 1
}
qemu-aarch64 -L /usr/aarch64-linux-gnu "$dossier/vorlane/tests/core_tests"
echo "arm64: core_tests passed under qemu-aarch64; done in $((SECONDS - debut)) s"
