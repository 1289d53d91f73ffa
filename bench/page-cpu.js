// The CPU the page costs in Debian's chromium (headless, through
// playwright-core), for one page's folder or several side by side, each in
// a browser of its own, one after the other in the same run: the four-view
// tornado at 1280 x 900 brought to its steady state (3 minutes of show, run
// at x4), then measured at x1 as it is, with the status bar hidden (its
// share), and paused; and the one-view water jet. Each figure is the CPU of
// all the browser's processes, in % of a core, with the renderer's and the
// GPU process's parts and the ticks kept a second.
// Usage: node bench/page-cpu.js [--secondes N] PAGE_FOLDER...
'use strict';
const {jiffies, banc, HZ} = require('./jiffies');
const path = require('path');

const {playwright, chromium, secondes, args} = banc(30);
const dossiers = args.map((d) => path.resolve(d));
if (!dossiers.length) {
  console.error('usage: node bench/page-cpu.js [--secondes N] PAGE_FOLDER...');
  process.exit(2);
}

// The browser's CPU over s seconds from now, and the show's ticks a second.
async function mesurer(page, s) {
  const t0 = Date.now(), j0 = jiffies(process.pid), k0 = await page.evaluate(() => vorlane.ticks());
  await new Promise((fin) => setTimeout(fin, s * 1000));
  const t1 = Date.now(), j1 = jiffies(process.pid), k1 = await page.evaluate(() => vorlane.ticks());
  const duree = (t1 - t0) / 1000;
  const pc = (k) => (100 * ((j1[k] || 0) - (j0[k] || 0))) / HZ / duree;
  return {cpu: pc('total'), rendu: pc('renderer'), gpu: pc('gpu-process'), ticks: (k1 - k0) / duree};
}

const ecrire = (m) => `${m.cpu.toFixed(1).padStart(5)} % (renderer ${m.rendu.toFixed(1)}, GPU process ${m.gpu.toFixed(1)}), ` +
  `${m.ticks.toFixed(1)} ticks/s`;

async function avecNavigateur(fonction) {
  const navigateur = await playwright.chromium.launch({executablePath: chromium, args: ['--no-sandbox']});
  try {
    return await fonction(navigateur);
  } finally {
    await navigateur.close();
  }
}

async function ouvrir(navigateur, dossier, requete) {
  const page = await navigateur.newPage({viewport: {width: 1280, height: 900}});
  await page.goto('file://' + path.join(dossier, 'index.html') + requete);
  await page.waitForFunction(() => window.vorlane && window.vorlane.ready);
  return page;
}

(async () => {
  console.log(`CPU of all chromium's processes, % of a core, each figure over ${secondes} s`);
  for (const dossier of dossiers) {
    const nom = path.relative(process.cwd(), dossier) || '.';
    await avecNavigateur(async (navigateur) => {
      const p = await ouvrir(navigateur, dossier, '?animation=tornado&views=4&speed=4');
      await p.waitForFunction(() => vorlane.ticks() >= 3600, null, {timeout: 400000, polling: 1000});
      await p.evaluate(() => { vorlane.key('-'); vorlane.key('-'); });
      console.log(`${nom}: four-view tornado, steady state:   ${ecrire(await mesurer(p, secondes))}`);
      await p.addStyleTag({content: '#StatusBar { display: none !important; }'});
      console.log(`${nom}:   the same, status bar hidden:     ${ecrire(await mesurer(p, secondes))}`);
      await p.addStyleTag({content: '#StatusBar { display: block !important; }'});
      await p.evaluate(() => vorlane.key('Space'));
      console.log(`${nom}:   the same, paused:                ${ecrire(await mesurer(p, secondes))}`);
    });
    await avecNavigateur(async (navigateur) => {
      const p = await ouvrir(navigateur, dossier, '?animation=jet&views=1&speed=4');
      await p.waitForFunction(() => vorlane.ticks() >= 600, null, {timeout: 400000, polling: 1000});
      await p.evaluate(() => { vorlane.key('-'); vorlane.key('-'); });
      console.log(`${nom}: one-view water jet:                ${ecrire(await mesurer(p, secondes))}`);
    });
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
