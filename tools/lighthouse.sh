#!/usr/bin/env bash
# Lighthouse on the page: the page's folder (build/web, which tools/web.sh
# writes) served from 127.0.0.1 by a small Node server, audited in Debian's
# chromium (headless) with Lighthouse's desktop and mobile presets. Prints
# the four category scores of each, and every audit of accessibility, best
# practices and SEO that did not pass. Lighthouse is pinned at 12.2.3 by
# tools/lighthouse/package-lock.json (npm ci there when missing; later
# versions need a newer Node than Debian 12's). Some 40 s a run.
#
#   bash tools/lighthouse.sh [--exiger] [PAGE_FOLDER]
#
# Scores wobble from run to run (performance above all): they are printed,
# not judged. With --exiger, accessibility and best practices below 100
# fail the run; an error (no page, Lighthouse failing) always does.
set -euo pipefail
cd "$(dirname "$0")/.."
exiger=0
if [ "${1:-}" = --exiger ]; then
  exiger=1
  shift
fi
dossier=$(realpath "${1:-build/web}")
[ -f "$dossier/index.html" ] || {
  echo "lighthouse: no page in $dossier (bash tools/web.sh builds it)" >&2
  exit 1
}
export CHROME_PATH=${CHROMIUM:-/usr/bin/chromium}
[ -x "$CHROME_PATH" ] || {
  echo "lighthouse: no $CHROME_PATH (Debian's chromium: tools/web.sh installs it)" >&2
  exit 1
}
if [ ! -x tools/lighthouse/node_modules/.bin/lighthouse ]; then
  (cd tools/lighthouse && npm ci --no-audit --no-fund --loglevel=error)
fi

travail=$(mktemp -d)
serveur=
fin() {
  [ -n "$serveur" ] && kill "$serveur" 2>/dev/null
  rm -rf "$travail"
}
trap fin EXIT

# The page's folder over HTTP on a free port of 127.0.0.1; the port is
# written to a file once the server listens.
node - "$dossier" "$travail/port" <<'EOF' &
const http = require('http'), fs = require('fs'), path = require('path');
const [dossier, fichierPort] = process.argv.slice(2);
const types = {'.html': 'text/html; charset=utf-8', '.css': 'text/css; charset=utf-8',
               '.js': 'text/javascript; charset=utf-8', '.png': 'image/png', '.wasm': 'application/wasm'};
const serveur = http.createServer((req, rep) => {
  const chemin = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
  const fichier = path.join(dossier, chemin.endsWith('/') ? chemin + 'index.html' : chemin);
  if (!fichier.startsWith(dossier + path.sep)) {
    rep.writeHead(403).end();
    return;
  }
  fs.readFile(fichier, (erreur, octets) => {
    if (erreur) {
      rep.writeHead(404, {'Content-Type': 'text/plain; charset=utf-8'}).end('not found\n');
      return;
    }
    rep.writeHead(200, {'Content-Type': types[path.extname(fichier)] || 'application/octet-stream'}).end(octets);
  });
});
serveur.listen(0, '127.0.0.1', () => fs.writeFileSync(fichierPort, String(serveur.address().port)));
EOF
serveur=$!
for _ in $(seq 100); do
  [ -s "$travail/port" ] && break
  kill -0 "$serveur" 2>/dev/null || { echo "lighthouse: the server did not start" >&2; exit 1; }
  sleep 0.1
done
adresse="http://127.0.0.1:$(cat "$travail/port")/index.html"
echo "lighthouse 12.2.3 on $adresse, in $("$CHROME_PATH" --version 2>/dev/null | head -1)"

echec=0
for preset in desktop mobile; do
  options=()
  [ "$preset" = desktop ] && options=(--preset=desktop)
  if ! tools/lighthouse/node_modules/.bin/lighthouse "$adresse" "${options[@]}" \
    --chrome-flags="--headless=new --no-sandbox --disable-gpu" \
    --only-categories=performance,accessibility,best-practices,seo \
    --output=json --output-path="$travail/$preset.json" --quiet; then
    echo "lighthouse: the $preset run failed" >&2
    exit 1
  fi
  # The scores, then what did not pass in accessibility, best practices and SEO.
  node - "$travail/$preset.json" "$preset" "$exiger" <<'EOF' || echec=1
const [fichier, preset, exiger] = process.argv.slice(2);
const r = JSON.parse(require('fs').readFileSync(fichier, 'utf8'));
if (r.runtimeError) {
  console.error(`lighthouse ${preset}: ${r.runtimeError.code} ${r.runtimeError.message}`);
  process.exit(1);
}
const c = r.categories;
const note = (k) => (c[k].score === null ? 'none' : Math.round(c[k].score * 100));
console.log(`${preset.padEnd(8)} performance ${note('performance')}, accessibility ${note('accessibility')}, ` +
            `best practices ${note('best-practices')}, SEO ${note('seo')}`);
let faute = false;
for (const k of ['accessibility', 'best-practices', 'seo']) {
  for (const ref of c[k].auditRefs) {
    const a = r.audits[ref.id];
    if (ref.weight === 0 || a.score === null || a.score === 1) continue;
    console.log(`  ${k}: ${a.id} (${a.title})`);
    for (const item of (a.details && a.details.items) || []) {
      const n = item.node || item.source || {};
      console.log(`    ${n.selector || n.snippet || item.description || item.url || JSON.stringify(item).slice(0, 160)}`);
    }
  }
  if (exiger === '1' && k !== 'seo' && c[k].score !== 1) faute = true;
}
process.exit(faute ? 1 : 0);
EOF
done
exit "$echec"
