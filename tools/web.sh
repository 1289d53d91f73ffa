#!/usr/bin/env bash
# The show in WebAssembly: installs Debian's emscripten, Node and chromium,
# then the web workflow (cmake --workflow --preset web): the Qt-free core and
# its tests (core_tests) compiled with emscripten, GoogleTest built for it
# from Debian's own sources (cmake/googletest.cmake), run under Node through
# CTest, with the scripts of tests/scripts against the native runner's
# output. There the scene computes with the software extended type, and the
# determinism test must find the same hashes as on x86.
# It also builds the page: build/web/index.html (the window's stored size
# and look written in from the model) with its style, its script and the
# show twice: vorlane_page_web.js with vorlane_page_web.wasm beside it, for a
# server, and vorlane_page.js with its WebAssembly inside, for the page
# opened from its file. The browser tests (the page preset: web_page,
# web_lecteur) drive Debian's chromium through playwright-core, pinned by
# tests/web/package-lock.json, and compare the page's pictures with the
# native vorlane-headless's, which it builds first (build/release, with what
# tools/setup.sh installs). Last, Lighthouse on the page
# (tools/lighthouse.sh): accessibility and best practices must score 100.
# Installs what it needs (with sudo when not root); builds the core in
# build/web-core (the web preset).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/paquets.sh
debut=$SECONDS

paquets=(emscripten node-acorn chromium fonts-liberation2 cmake ninja-build googletest)
# Node and npm from Debian, unless a Node with its npm is already there (a
# nodejs package from elsewhere that carries npm conflicts with Debian's).
command -v node >/dev/null 2>&1 || paquets+=(nodejs)
command -v npm >/dev/null 2>&1 || paquets+=(npm)
installer_paquets web "${paquets[@]}"

# emscripten's optimizer loads acorn with Node's require: Debian's node-acorn
# puts it in the folder of Debian's Node modules.
acorn=$(dpkg -L node-acorn | grep '/acorn/package\.json$')
export NODE_PATH
NODE_PATH=$(dirname "$(dirname "$acorn")")

# The native runner the page's pictures are compared with.
bash tools/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target vorlane-headless
echo "web: the native vorlane-headless ready at $((SECONDS - debut)) s"

cmake --workflow --preset web
echo "web: core_tests and the scripts passed at $((SECONDS - debut)) s"

# The page, written whole: into a folder beside, then in place of the old one.
rm -rf build/web.nouveau
mkdir -p build/web.nouveau
cp build/web-core/page/{index.html,page.css,page.js,son.js,vorlane_page.js,vorlane_page_web.js,vorlane_page_web.wasm} \
  build/web.nouveau/
rm -rf build/web
mv build/web.nouveau build/web
echo "web: the page is build/web/index.html ($(du -k build/web | cut -f1) KiB)"

if [ ! -d tests/web/node_modules/playwright-core ] || [ ! -d tests/web/node_modules/axe-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund)
fi

ctest --preset page
echo "web: the page passed at $((SECONDS - debut)) s"

# Lighthouse on the page served from 127.0.0.1, desktop and mobile: every
# score printed; accessibility and best practices below 100 fail, as an
# error does (performance and SEO wobble from run to run, and are not judged).
bash tools/lighthouse.sh --exiger
echo "web: done in $((SECONDS - debut)) s"
