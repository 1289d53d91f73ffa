// Runs every script of tests/scripts through vorlane_run (the show in
// WebAssembly) and compares what it prints, byte for byte, with what the
// native vorlane-headless printed (NAME.attendu, tools/script-attendus.sh).
// Usage: node scripts.js MODULE.js FOLDER
'use strict';
const fs = require('fs');
const path = require('path');

const [moduleJs, dossier] = process.argv.slice(2);
const Module = require(path.resolve(moduleJs));

function run(texte, options) {
  const {sortie, statut} = Module.executer(texte, options);
  return {sortie: Buffer.from(sortie), statut};
}

let echecs = 0;
const scripts = fs.readdirSync(dossier).filter((f) => f.endsWith('.txt')).sort();
for (const f of scripts) {
  const nom = path.join(dossier, f.slice(0, -4));
  const options = fs.existsSync(nom + '.options') ? fs.readFileSync(nom + '.options', 'latin1') : '';
  const {sortie, statut} = run(fs.readFileSync(nom + '.txt'), options);
  const obtenu = Buffer.concat([sortie, Buffer.from(`status ${statut}\n`)]);
  const attendu = fs.readFileSync(nom + '.attendu');
  if (Buffer.compare(obtenu, attendu) !== 0) {
    ++echecs;
    const a = attendu.toString('latin1').split('\n'), o = obtenu.toString('latin1').split('\n');
    let i = 0;
    while (i < a.length && a[i] === o[i]) ++i;
    console.log(`FAIL ${f}: line ${i + 1}\n  expected: ${a[i]}\n  got:      ${o[i]}`);
  } else {
    console.log(`ok   ${f}`);
  }
}
if (scripts.length === 0) {
  console.log('no script found in ' + dossier);
  process.exit(1);
}
process.exit(echecs ? 1 : 0);
