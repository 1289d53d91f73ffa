// The CPU time of a process's descendants, read from /proc: for the page's
// benchmarks, which measure all of chromium's processes; and what those
// benchmarks share: playwright-core, the browser, --secondes N.
'use strict';
const fs = require('fs');
const path = require('path');

// The kernel's clock ticks a second in /proc's times.
const HZ = 100;

// The project's folder, playwright-core, the browser to drive, the seconds
// each figure is measured over (--secondes N, else parDefaut) and the other
// arguments.
function banc(parDefaut) {
  const racine = path.resolve(__dirname, '..');
  const args = process.argv.slice(2);
  let secondes = parDefaut;
  const i = args.indexOf('--secondes');
  if (i >= 0) secondes = +args.splice(i, 2)[1];
  return {
    racine,
    playwright: require(path.join(racine, 'tests/web/node_modules/playwright-core')),
    chromium: process.env.CHROMIUM || '/usr/bin/chromium',
    secondes,
    args,
  };
}

// Jiffies (utime + stime) of every process under pid (pid itself left out),
// in total and by kind: chromium's --type= (renderer, gpu-process,
// utility...) or browser for its main process.
function jiffies(pid) {
  const procs = new Map();
  for (const n of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(n)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${n}/stat`, 'latin1');
      const champs = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const ligne = fs.readFileSync(`/proc/${n}/cmdline`, 'latin1');
      const type = /--type=([a-z-]+)/.exec(ligne);
      procs.set(+n, {parent: +champs[1], temps: +champs[11] + +champs[12], genre: type ? type[1] : 'browser'});
    } catch (e) {
      // gone meanwhile
    }
  }
  const parGenre = {total: 0};
  const pile = [pid];
  while (pile.length) {
    const p = pile.pop();
    if (p !== pid && procs.has(p)) {
      const e = procs.get(p);
      parGenre.total += e.temps;
      parGenre[e.genre] = (parGenre[e.genre] || 0) + e.temps;
    }
    for (const [n, e] of procs) if (e.parent === p) pile.push(n);
  }
  return parGenre;
}

module.exports = {jiffies, banc, HZ};
