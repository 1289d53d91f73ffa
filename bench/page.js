// The page's speed in Debian's chromium (headless, through playwright-core):
// the worst tick (the tornado's 5000 specks in flight, four views, the axes)
// timed with the page's own clock, and, unless told --sans-cpu, the
// browser's CPU at the four-view tornado's steady state with the ticks it
// keeps a second. Prints one line a figure; tools/bench-web.sh puts them
// beside the native ones.
// Usage: node bench/page.js PAGE_FOLDER [--sans-cpu]
'use strict';
const {jiffies} = require('./jiffies');
const path = require('path');

const racine = path.resolve(__dirname, '..');
const playwright = require(path.join(racine, 'tests/web/node_modules/playwright-core'));
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const dossier = path.resolve(process.argv[2] || path.join(racine, 'build/web'));
const avecCpu = !process.argv.includes('--sans-cpu');
const adresse = 'file://' + path.join(dossier, 'index.html');

const mediane = (v) => {
  const t = [...v].sort((a, b) => a - b);
  return t.length % 2 ? t[(t.length - 1) / 2] : (t[t.length / 2 - 1] + t[t.length / 2]) / 2;
};

(async () => {
  const navigateur = await playwright.chromium.launch({executablePath: chromium, args: ['--no-sandbox']});
  try {
    const page = await navigateur.newPage({viewport: {width: 1200, height: 900}});
    await page.goto(adresse);
    await page.waitForFunction(() => window.vorlane && window.vorlane.ready);
    // performance.now()'s step in this page, for the per-tick figures.
    const pas = await page.evaluate(() => {
      let m = Infinity;
      for (let i = 0; i < 2000; ++i) {
        const a = performance.now();
        let b = a;
        while (b === a) b = performance.now();
        m = Math.min(m, b - a);
      }
      return m;
    });
    const tours = [];
    for (let tour = 0; tour < 7; ++tour) tours.push(await page.evaluate(() => vorlane.worstTick(200)));
    // The first round warms the module up; the median of the other rounds'
    // medians and means.
    const garde = tours.slice(1);
    const moyenne = (v) => v.reduce((a, b) => a + b, 0) / v.length;
    const tick = mediane(garde.map((t) => mediane(t.tick)));
    const tickMoyen = mediane(garde.map((t) => moyenne(t.tick)));
    const peint = mediane(garde.map((t) => mediane(t.peint)));
    const min = Math.min(...garde.map((t) => Math.min(...t.tick)));
    console.log(`page worst tick: median ${(tick * 1000).toFixed(0)} us, mean ${(tickMoyen * 1000).toFixed(0)} us, ` +
      `min ${(min * 1000).toFixed(0)} us (clock step ${(pas * 1000).toFixed(0)} us)`);
    console.log(`page worst tick and its painting: median ${(peint * 1000).toFixed(0)} us`);
    console.log(`page-tick-us ${(tickMoyen * 1000).toFixed(1)}`);
    await page.close();

    if (avecCpu) {
      // The four-view tornado brought to its steady state (3 minutes of show)
      // at x4, then measured at x1 for 30 seconds.
      const p = await navigateur.newPage({viewport: {width: 1200, height: 900}});
      await p.goto(adresse + '?animation=tornado&views=4&speed=4');
      await p.waitForFunction(() => window.vorlane && window.vorlane.ready);
      await p.waitForFunction(() => vorlane.ticks() >= 3600, null, {timeout: 240000, polling: 1000});
      await p.evaluate(() => { vorlane.key('-'); vorlane.key('-'); });
      const hz = 100;
      const pid = process.pid;
      const t0 = Date.now(), j0 = jiffies(pid).total, k0 = await p.evaluate(() => vorlane.ticks());
      await new Promise((fin) => setTimeout(fin, 30000));
      const t1 = Date.now(), j1 = jiffies(pid).total, k1 = await p.evaluate(() => vorlane.ticks());
      const secondes = (t1 - t0) / 1000;
      console.log(`page four-view tornado at steady state: ${((k1 - k0) / secondes).toFixed(1)} ticks/s, ` +
        `browser CPU ${(100 * (j1 - j0) / hz / secondes).toFixed(1)} % of a core (all its processes)`);
    }
  } finally {
    await navigateur.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
