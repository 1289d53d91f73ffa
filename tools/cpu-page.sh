#!/usr/bin/env bash
# The page's CPU beside an earlier page's, in one run (bench/page-cpu.js):
# in Debian's chromium at 1280 x 900, the four-view tornado at its steady
# state as it is, with its status bar hidden and paused, and the one-view
# water jet; all the browser's processes, in % of a core. The earlier page
# is built once from the commit given (its vorlane_page with the web preset,
# from the commit's files, into build/page-COMMIT); the page of this tree is
# build/web (tools/web.sh builds it when missing). Some 6 minutes.
#
#   bash tools/cpu-page.sh [COMMIT] [SECONDS]
#
# COMMIT defaults to d3276b9, the page before its status bar and scene were
# put on canvases that wait for no document frame; SECONDS (default 30) is
# how long each figure is measured.
set -euo pipefail
cd "$(dirname "$0")/.."
commit=$(git rev-parse --short "${1:-d3276b9}^{commit}")
secondes=${2:-30}

[ -f build/web/index.html ] || bash tools/web.sh
reference=build/page-$commit
if [ ! -f "$reference/index.html" ]; then
  acorn=$(dpkg -L node-acorn | grep '/acorn/package\.json$')
  export NODE_PATH
  NODE_PATH=$(dirname "$(dirname "$acorn")")
  source=build/source-$commit
  rm -rf "$source"
  mkdir -p "$source"
  git archive "$commit" | tar -x -C "$source"
  (cd "$source" && cmake --preset web -DVORLANE_BUILD_TESTS=OFF >/dev/null &&
    cmake --build --preset web -j2 --target vorlane_page)
  mkdir -p "$reference.nouveau"
  cp "$source"/web/{index.html,page.css,page.js} "$source/build/web-core/vorlane_page.js" "$reference.nouveau/"
  mv "$reference.nouveau" "$reference"
  rm -rf "$source"
fi
echo "the page of $commit ($reference) beside this tree's (build/web)"
node bench/page-cpu.js --secondes "$secondes" "$reference" build/web
