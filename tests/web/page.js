// The page in a real browser: Debian's chromium, driven by playwright-core,
// opens build/web/index.html from its file, checks the controls, presses F4,
// F11 and Space and sees the scene move then stop, compares vorlane.run with
// the native runner's outputs (tests/scripts/*.attendu) byte for byte, and
// saves a screenshot (capture.png beside the page).
// Usage: node page.js PAGE_FOLDER SCRIPTS_FOLDER. Exits 77 (skipped) when
// chromium or playwright-core is missing.
'use strict';
const fs = require('fs');
const path = require('path');

const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
let playwright;
try {
  playwright = require('playwright-core');
} catch (e) {
  console.log('skipped: playwright-core is not installed (npm ci in tests/web)');
  process.exit(77);
}
if (!fs.existsSync(chromium)) {
  console.log('skipped: no ' + chromium);
  process.exit(77);
}

const [dossierPage, dossierScripts] = process.argv.slice(2).map((p) => path.resolve(p));
const adresse = 'file://' + path.join(dossierPage, 'index.html');
const DELAI = 60000;

// The runner's command line words as the page's address, or null.
function parametres(mots) {
  const p = new URLSearchParams();
  for (let i = 0; i < mots.length; ++i) {
    const m = mots[i];
    if (m === '--paused') p.append('paused', '1');
    else if (m === '--no-axes') p.append('axes', '0');
    else if (/^--(seed|animation|views|speed|zoom)$/.test(m) && i + 1 < mots.length) p.append(m.slice(2), mots[++i]);
    else return null;
  }
  return p.toString();
}

async function ouvrir(navigateur, requete) {
  const page = await navigateur.newPage({viewport: {width: 1200, height: 900}});
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(String(e)));
  await page.addInitScript(installerEmpreinte);
  await page.goto(adresse + (requete ? '?' + requete : ''));
  await page.waitForFunction(() => window.vorlane && window.vorlane.ready, null, {timeout: DELAI});
  page.erreurs = erreurs;
  return page;
}

// A short digest of the canvas's pixels.
// Installed in the page before it loads (FNV-1a over the RGB of each pixel).
function installerEmpreinte() {
  window.empreinteDeLaToile = () => {
    const c = document.getElementById('toile');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let h = 2166136261;
    for (let i = 0; i < d.length; i += 4) h = Math.imul(h ^ d[i] ^ (d[i + 1] << 8) ^ (d[i + 2] << 16), 16777619);
    return h >>> 0;
  };
}
const empreinte = (page) => page.evaluate(() => window.empreinteDeLaToile());
// Waits, frame by frame, until the canvas no longer shows the picture a.
const changement = (page, a) =>
  page.waitForFunction((x) => window.empreinteDeLaToile() !== x, a, {timeout: DELAI, polling: 'raf'});

function verifier(condition, message) {
  if (!condition) throw new Error(message);
  console.log('ok   ' + message);
}

async function controles(navigateur) {
  const page = await ouvrir(navigateur, '');
  const ids = ['bt_jeteau', 'bt_volcan', 'bt_feux', 'bt_tornade', 'Scroll_x', 'Scroll_y', 'Scroll_z', 'Quiter1',
    'Jetdeau_menu', 'Volcan_menu', 'Feuxdartifice_menu', 'tornade_menu', 'vue3d_seule_menu', 'Vues2D_menu',
    'Afficherlesaxes_menu', 'Apropos_menu', 'toile'];
  for (const id of ids) verifier(await page.locator('#' + id).count() === 1, 'the control ' + id + ' is there');
  verifier(await page.locator('.panneau').count() === 19, 'the status bar has 19 panels');
  verifier((await page.locator('#bt_feux').textContent()) === "[F3] Feux d'artifice", 'the buttons say what the window says');

  const avant = await empreinte(page);
  await page.keyboard.press('F4');
  await page.keyboard.press('F11');
  let etat = await page.evaluate(() => vorlane.state());
  verifier((etat & 128) && !(etat & 4), 'F4 and F11: the tornado in four views');
  await changement(page, avant);
  const t1 = await empreinte(page);
  // The scene keeps moving: a later picture differs again.
  await changement(page, t1);
  console.log('ok   the scene moves');

  await page.keyboard.press('Space');
  etat = await page.evaluate(() => vorlane.state());
  verifier(etat & 1, 'Space pauses the show');
  const arret = await empreinte(page);
  // Paused, the picture stays as it is over twenty ticks' worth of frames.
  await page.evaluate(() => new Promise((fin) => {
    const debut = performance.now();
    const image = () => (performance.now() - debut > 1000 ? fin() : requestAnimationFrame(image));
    requestAnimationFrame(image);
  }));
  verifier(await empreinte(page) === arret, 'paused, the scene stops');
  const panneau = await page.locator('.panneau').nth(6).textContent();
  verifier(panneau === 'pause', 'the status bar says pause');

  await page.keyboard.press('Space');
  await changement(page, arret);
  await page.keyboard.press('Space');
  await page.screenshot({path: path.join(dossierPage, 'capture.png')});
  console.log('saved ' + path.join(dossierPage, 'capture.png'));

  await page.click('#Apropos_menu');
  verifier(await page.locator('#boite').isVisible(), 'A propos shows its box');
  verifier(page.erreurs.length === 0, 'no error in the page: ' + page.erreurs.join('; '));
  await page.close();
}

async function scripts(navigateur) {
  let echecs = 0;
  for (const f of fs.readdirSync(dossierScripts).filter((n) => n.endsWith('.txt')).sort()) {
    const nom = path.join(dossierScripts, f.slice(0, -4));
    const mots = fs.existsSync(nom + '.options')
      ? fs.readFileSync(nom + '.options', 'latin1').split('\n').filter((m) => m !== '') : [];
    const requete = parametres(mots);
    if (requete === null) {
      console.log(`--   ${f}: its options have no address form`);
      continue;
    }
    const page = await ouvrir(navigateur, requete);
    // Options the runner refuses: the page says the same and starts without them.
    const messages = await page.locator('#messages p').allTextContents();
    if (messages.length) {
      const erreur = fs.readFileSync(nom + '.attendu', 'utf8').split('\n')[0];
      if (messages.some((m) => m.endsWith(erreur))) {
        console.log(`ok   ${f} (?${requete}: the page says "${erreur}")`);
      } else {
        ++echecs;
        console.log(`FAIL ${f}: the page says ${messages.join(' | ')}`);
      }
      await page.close();
      continue;
    }
    const texte = fs.readFileSync(nom + '.txt');
    const {sortie, statut} = await page.evaluate((octets) => {
      const r = vorlane.runBytes(new Uint8Array(octets));
      return {sortie: Array.from(r.sortie), statut: r.statut};
    }, Array.from(texte));
    // run(TEXT) gives the same, as text, where script and output are UTF-8.
    const utf8 = texte.toString('utf8');
    const attendu = Buffer.from(sortie).toString('utf8');
    if (Buffer.from(utf8).equals(texte) && Buffer.from(attendu).equals(Buffer.from(sortie)) &&
        (await page.evaluate((t) => vorlane.run(t), utf8)) !== attendu) {
      ++echecs;
      console.log(`FAIL ${f}: run and runBytes differ`);
    }
    const obtenu = Buffer.concat([Buffer.from(sortie), Buffer.from(`status ${statut}\n`)]);
    if (!obtenu.equals(fs.readFileSync(nom + '.attendu'))) {
      ++echecs;
      console.log(`FAIL ${f}: vorlane.run differs from vorlane-headless`);
    } else {
      console.log(`ok   ${f}${requete ? ' (?' + requete + ')' : ''}`);
    }
    await page.close();
  }
  if (echecs) throw new Error(echecs + ' script(s) differ');
}

async function adresseFausse(navigateur) {
  const page = await ouvrir(navigateur, 'seed=abc&animation=tornado&zoom=9&couleur=1');
  const messages = await page.locator('#messages p').allTextContents();
  verifier(messages.length === 3, 'three bad parameters, three messages: ' + messages.join(' | '));
  verifier(await page.evaluate(() => vorlane.state() & 128), 'the good one is kept (tornado)');
  await page.close();
}

(async () => {
  const navigateur = await playwright.chromium.launch({
    executablePath: chromium,
    args: ['--no-sandbox', '--allow-file-access-from-files'],
  });
  try {
    await controles(navigateur);
    await adresseFausse(navigateur);
    await scripts(navigateur);
  } finally {
    await navigateur.close();
  }
})().catch((e) => {
  console.log('FAIL ' + e.message);
  process.exit(1);
});
