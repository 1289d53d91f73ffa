// The page's CPU with its sound off and on, in Debian's chromium (headless,
// through playwright-core), on the fireworks at x1 in one view: all the
// browser's processes in % of a core, with the renderer's (the show and the
// sound's worklet) and the audio service's (a utility process) parts, then
// how far behind the picture the worklet played the ticks' frames, how often
// it ran dry or skipped. The sound is turned on by a click on Son, as a user
// does.
// Usage: node bench/page-son.js [--secondes N] [PAGE_FOLDER] (build/web by
// default; N 20).
'use strict';
const {jiffies, banc, HZ} = require('./jiffies');
const path = require('path');

const {racine, playwright, chromium, secondes, args} = banc(20);
const dossier = path.resolve(args[0] || path.join(racine, 'build/web'));

// Once the page's sound (vorlane.sound(), a promise) is etat, its worklet
// loaded.
async function attendreLeSon(page, etat) {
  for (;;) {
    const b = await page.evaluate(() => vorlane.sound());
    if (b.etat === etat && b.pret) return;
    await page.waitForTimeout(50);
  }
}

async function mesurer(page, s) {
  const t0 = Date.now(), j0 = jiffies(process.pid), k0 = await page.evaluate(() => vorlane.ticks());
  await new Promise((fin) => setTimeout(fin, s * 1000));
  const t1 = Date.now(), j1 = jiffies(process.pid), k1 = await page.evaluate(() => vorlane.ticks());
  const duree = (t1 - t0) / 1000;
  const pc = (k) => ((100 * ((j1[k] || 0) - (j0[k] || 0))) / HZ / duree).toFixed(1);
  return `${pc('total').padStart(5)} % (renderer ${pc('renderer')}, GPU process ${pc('gpu-process')}, ` +
    `utility ${pc('utility')}), ${((k1 - k0) / duree).toFixed(1)} ticks/s`;
}

(async () => {
  const navigateur = await playwright.chromium.launch({executablePath: chromium, args: ['--no-sandbox']});
  try {
    const page = await navigateur.newPage({viewport: {width: 1280, height: 900}});
    await page.goto('file://' + path.join(dossier, 'index.html') + '?animation=fireworks');
    await page.waitForFunction(() => window.vorlane && window.vorlane.ready);
    await page.waitForFunction(() => vorlane.ticks() >= 60);
    console.log(`CPU of all chromium's processes, % of a core, each figure over ${secondes} s`);
    console.log(`fireworks, sound off: ${await mesurer(page, secondes)}`);
    await page.click('#Spectacle_menu');
    await page.click('#son_menu');
    await attendreLeSon(page, 'running');
    console.log(`fireworks, sound on:  ${await mesurer(page, secondes)}`);
    const b = await page.evaluate(() => vorlane.sound());
    if (b.retardMs === undefined) throw new Error("the worklet gave no figures: " + JSON.stringify(b));
    console.log(`the worklet: ${b.recues} frames received, the last tick's heard ${b.retardMs.toFixed(1)} ms ` +
      `behind the picture, at most ${b.retardMaxMs.toFixed(1)} ms, and the output's latency after that ` +
      `${b.sortieMs.toFixed(1)} ms; ran dry ${b.famines} times, skipped ${b.sautes}`);
    await page.keyboard.press('m');
    await attendreLeSon(page, 'suspended');
    console.log(`fireworks, sound off again (context suspended): ${await mesurer(page, secondes)}`);
  } finally {
    await navigateur.close();
  }
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
