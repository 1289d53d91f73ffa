#!/usr/bin/env bash
# What the browser test (tests/web/page.js) sees of the page's script: puts
# each one-line fault of tools/fautes-page.txt into web/page.js, alone, in a
# copy of the built page (build/web, written by tools/web.sh), runs the
# browser test on that copy, and says whether the test failed (the fault is
# seen) or passed (the fault is not). The unchanged page must pass first.
# Each run of the browser test takes a minute or two: this is for developers
# to run by hand after changing the page's script or its test, not for CI.
# Exits 1 when a fault is not seen, 2 when it cannot run.
# Usage: bash tools/fautes-page.sh [NAME]...   (default: every fault)
set -euo pipefail
cd "$(dirname "$0")/.."
liste=tools/fautes-page.txt
runner=build/release/vorlane-headless

if [ ! -f build/web/index.html ] || ! cmp -s web/page.js build/web/page.js; then
  echo "fautes-page: build/web is missing or not built from web/page.js: run bash tools/web.sh" >&2
  exit 2
fi
if [ ! -x "$runner" ]; then
  echo "fautes-page: no $runner: run bash tools/web.sh" >&2
  exit 2
fi

temp=$(mktemp -d)
trap 'rm -rf "$temp"' EXIT

# Runs the browser test on the page in $temp/web; its output in $temp/sortie.
essayer() {
  local statut=0
  node tests/web/page.js "$temp/web" tests/scripts "$runner" > "$temp/sortie" 2>&1 || statut=$?
  if [ "$statut" -eq 77 ]; then
    echo "fautes-page: the browser test is skipped here: $(tail -n 1 "$temp/sortie")" >&2
    exit 2
  fi
  return "$statut"
}

cp -r build/web "$temp/web"
if ! essayer; then
  echo "fautes-page: the browser test fails on the unchanged page:" >&2
  grep '^FAIL' "$temp/sortie" >&2 || tail -n 5 "$temp/sortie" >&2
  exit 2
fi
echo "ok   the unchanged page passes"

# A fault is a line NAME<TAB>TEXT<TAB>REPLACEMENT: TEXT, which must be in
# web/page.js exactly once, becomes REPLACEMENT.
vus=0
non_vus=()
while IFS=$'\t' read -r nom texte remplacement; do
  [[ -z "$nom" || "$nom" == \#* ]] && continue
  if [ $# -gt 0 ] && [[ " $* " != *" $nom "* ]]; then continue; fi
  rm -rf "$temp/web"
  cp -r build/web "$temp/web"
  if ! node -e '
    const fs = require("fs");
    const [fichier, texte, remplacement] = process.argv.slice(1);
    const s = fs.readFileSync(fichier, "utf8");
    const n = s.split(texte).length - 1;
    if (n !== 1) {
      console.error(`found ${n} times in web/page.js: ${texte}`);
      process.exit(1);
    }
    fs.writeFileSync(fichier, s.replace(texte, () => remplacement));
  ' -- "$temp/web/page.js" "$texte" "$remplacement"; then
    echo "fautes-page: the fault $nom no longer fits web/page.js: correct $liste" >&2
    exit 2
  fi
  if essayer; then
    echo "NOT SEEN $nom: $texte -> $remplacement"
    non_vus+=("$nom")
  else
    echo "seen     $nom: $(grep -m 1 '^FAIL' "$temp/sortie" || echo "the test failed")"
    vus=$((vus + 1))
  fi
done < "$liste"

echo "fautes-page: $vus fault(s) seen by the browser test, ${#non_vus[@]} not seen${non_vus[*]:+: ${non_vus[*]}}"
[ "${#non_vus[@]}" -eq 0 ]
