// The page in a real browser: Debian's chromium, driven by playwright-core,
// opens build/web/index.html from its file, checks the controls, presses F4,
// F11 and Space and sees the scene move then stop and the menu's check marks
// follow, sees the status panels show what a new show's status prints after
// vorlane.run, drives a bar's arrow, the zoom from the menu and the keyboard
// (a held key repeating) and the French decimal comma, compares vorlane.run
// with the native runner's outputs (tests/scripts/*.attendu) byte for byte,
// and the canvas after a script with the scene of the native runner's PNG
// after the same script, pixel for pixel outside the texts and the controls,
// at the page's own size and at seven viewport sizes, phones' among them
// (where the views keep the window's stored room, the canvas is the runner's
// scene at that layout's size in the screen's pixels or reduced by the
// page's own function); on a phone, the fireworks off the scene's edges and
// the four views' texts in their quarters; and saves a screenshot
// (capture.png beside the page).
// Usage: node page.js PAGE_FOLDER SCRIPTS_FOLDER VORLANE_HEADLESS. Exits 77
// (skipped) when chromium or playwright-core is missing.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const {spawnSync} = require('child_process');

const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
let playwright;
try {
  playwright = require('playwright-core');
  require.resolve('axe-core/axe.min.js');
} catch (e) {
  console.log('skipped: playwright-core or axe-core is not installed (npm ci in tests/web)');
  process.exit(77);
}
if (!fs.existsSync(chromium)) {
  console.log('skipped: no ' + chromium);
  process.exit(77);
}

const [dossierPage, dossierScripts, runner] = process.argv.slice(2).map((p) => path.resolve(p));
if (!runner || !fs.existsSync(runner)) {
  console.log('FAIL no native runner to compare the pictures with: ' + runner);
  process.exit(1);
}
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

async function ouvrir(navigateur, requete, options = {}) {
  const page = await navigateur.newPage({viewport: {width: 1200, height: 900}, ...options});
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(String(e)));
  await page.addInitScript(installerEmpreinte);
  await page.goto(adresse + (requete ? '?' + requete : ''));
  await page.waitForFunction(() => window.vorlane && window.vorlane.ready, null, {timeout: DELAI});
  page.erreurs = erreurs;
  return page;
}

// A short digest of the canvas's pixels.
// Installed in the page before it loads (FNV-1a over the RGB of each pixel),
// with the check marks the Afficher menu shows (Vue 3D seule, Vues 2D,
// Afficher les axes: "1" where the mark is drawn) and the status panels'
// texts.
function installerEmpreinte() {
  window.cochesDuMenu = () => ['vue3d_seule_menu', 'Vues2D_menu', 'Afficherlesaxes_menu']
    .map((id) => (getComputedStyle(document.getElementById(id), '::before').content.startsWith('"✓"') ? '1' : '0'))
    .join('');
  window.textesDesPanneaux = () => [...document.querySelectorAll('.panneau')].map((p) => p.textContent);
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
  // In English, so that the panels' numbers are written as status writes them.
  const page = await ouvrir(navigateur, '', {locale: 'en-US'});
  const ids = ['bt_jeteau', 'bt_volcan', 'bt_feux', 'bt_tornade', 'Scroll_x', 'Scroll_y', 'Scroll_z', 'Quiter1',
    'Jetdeau_menu', 'Volcan_menu', 'Feuxdartifice_menu', 'tornade_menu', 'vue3d_seule_menu', 'Vues2D_menu',
    'Afficherlesaxes_menu', 'Apropos_menu', 'toile'];
  for (const id of ids) verifier(await page.locator('#' + id).count() === 1, 'the control ' + id + ' is there');
  verifier(await page.locator('.panneau').count() === 19, 'the status bar has 19 panels');
  verifier((await page.locator('#bt_feux').textContent()) === "[F3] Feux d'artifice", 'the buttons say what the window says');
  const coches = () => page.evaluate(() => window.cochesDuMenu());
  verifier(await coches() === '101', 'the menu checks Vue 3D seule and Afficher les axes');

  // Every animation plays on the page's own clock.
  for (const [touche, animation] of [['F1', 'jet'], ['F2', 'volcano'], ['F3', 'fireworks']]) {
    const image = await empreinte(page);
    await page.keyboard.press(touche);
    verifier((await page.evaluate(() => vorlane.state())).animation === animation, touche + ' chooses its animation');
    await changement(page, image);
    await changement(page, await empreinte(page));
    console.log('ok   ' + touche + ': its animation plays');
  }

  const avant = await empreinte(page);
  await page.keyboard.press('F4');
  await page.keyboard.press('F11');
  let etat = await page.evaluate(() => vorlane.state());
  verifier(etat.animation === 'tornado' && !etat.vueUnique, 'F4 and F11: the tornado in four views');
  verifier(await coches() === '011', 'and the menu checks Vues 2D');
  await changement(page, avant);
  const t1 = await empreinte(page);
  // The scene keeps moving: a later picture differs again.
  await changement(page, t1);
  console.log('ok   the scene moves');

  await page.keyboard.press('Space');
  etat = await page.evaluate(() => vorlane.state());
  verifier(etat.pause, 'Space pauses the show');
  verifier(await page.locator('#annonce').textContent() === 'pause', 'and a screen reader hears "pause"');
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
  // The screenshot: the fireworks in four views, bursting, paused there.
  await page.evaluate(() => vorlane.run('press F3\npress F11\ntick 95\nfeux\ntick 42\npress Space\n'));
  await page.screenshot({path: path.join(dossierPage, 'capture.png')});
  console.log('saved ' + path.join(dossierPage, 'capture.png'));

  // A script's show becomes the page's, and goes on from where it was left.
  await page.evaluate(() => vorlane.run('press F2\npress +\npress Space\ntick 5\n'));
  etat = await page.evaluate(() => vorlane.state());
  verifier(etat.animation === 'volcano' && etat.pause, 'after vorlane.run the page shows its volcano, paused');
  verifier(await page.locator('.panneau').nth(11).textContent() === 'x2', 'and at its speed');
  const laisse = await empreinte(page);
  await page.keyboard.press('Space');
  await changement(page, laisse);
  console.log("ok   Space: the script's show goes on");

  // A new show from vorlane.run: every panel says what its status says, the
  // ones it leaves empty too, whatever the show before had written there.
  await page.evaluate(() => vorlane.run('press F11\npress Ctrl++\npress +\npress Space\n'));
  const avantRun = await page.evaluate(() => window.textesDesPanneaux());
  verifier(avantRun[6] === 'pause' && avantRun[11] === 'x2' && avantRun[18] === 'zoom x2',
    'a show paused, at x2 and zoom x2 says so');
  const {sortie, textes} = await page.evaluate(async () => {
    const sortie = await vorlane.run('press F1\npress F9\ntick 3\nstatus\n');
    return {sortie, textes: window.textesDesPanneaux()};
  });
  const status = sortie.split('\n').filter((l) => l.startsWith('panel ')).map((l) => l.replace(/^panel \d+ /, ''));
  verifier(status.length === 19 && JSON.stringify(textes) === JSON.stringify(status),
    'the next vorlane.run: the panels show its status: ' + JSON.stringify(textes));
  verifier(await coches() === '100', 'and the menu its views and axes');
  // The user sees the panels' texts on the status bar's canvas: ink in a
  // panel's box where it has a text, none where it is empty.
  const encres = await page.evaluate(() => {
    const c = document.getElementById('etats'), ctx = c.getContext('2d'), ratio = c.width / c.offsetWidth;
    return [...document.querySelectorAll('.panneau')].map((p) => {
      const d = ctx.getImageData(Math.round(p.offsetLeft * ratio), Math.round(p.offsetTop * ratio),
        Math.round(p.offsetWidth * ratio), Math.round(p.offsetHeight * ratio)).data;
      return d.some((v, i) => i % 4 === 3 && v !== 0);
    });
  });
  verifier(JSON.stringify(encres) === JSON.stringify(textes.map((t) => t !== '')),
    'the status bar shows those texts in their panels: ' + JSON.stringify(encres));
  await page.keyboard.press('F9');
  verifier(await coches() === '101', 'F9 from the keyboard: the axes, checked');

  // A bar's up arrow raises its value, and its thumb.
  const curseur = () => page.evaluate(() => document.querySelector('#Scroll_x .curseur').getBoundingClientRect().top);
  const haut = await curseur();
  await page.click('#Scroll_x .haut');
  verifier(await page.locator('.panneau').nth(13).textContent() === '11', 'the X bar\'s up arrow: Scroll X= 11');
  verifier(await curseur() < haut, 'and its thumb goes up');

  // The keys a browser may keep are in the Afficher menu too. Zoomed, each
  // pixel of the scene's canvas spans more of the screen.
  const echelle = () => page.evaluate(() => {
    const t = document.getElementById('toile');
    return t.getBoundingClientRect().width / t.width;
  });
  const echelleX1 = await echelle();
  await page.click('#Afficher1');
  await page.click('#zoom_plus_menu');
  verifier((await page.evaluate(() => vorlane.state())).zoom === 2, 'Afficher > Zoom avant: zoom x2');
  const echelleX2 = await echelle();
  verifier(Math.abs(echelleX2 - 2 * echelleX1) < 1e-9, `and shows each pixel of the scene as a 2 x 2 block (${echelleX2} against ${echelleX1})`);
  await page.click('#Afficher1');
  await page.click('#zoom_un_menu');
  verifier((await page.evaluate(() => vorlane.state())).zoom === 1, 'Afficher > Zoom x1');
  // Ctrl with =, + , - and 0 is the browser's own zoom: the page leaves it
  // alone (the scene's zoom is in the menu).
  const annules = await page.evaluate(() => ['=', '+', '-', '0'].map((key) => {
    const e = new KeyboardEvent('keydown', {key, ctrlKey: true, bubbles: true, cancelable: true});
    document.body.dispatchEvent(e);
    return e.defaultPrevented;
  }));
  verifier(annules.every((x) => !x) && (await page.evaluate(() => vorlane.state())).zoom === 1,
           'Ctrl+=, Ctrl++, Ctrl+- and Ctrl+0 are left to the browser');
  // A show key held down repeats as the desktop's does: "-" slows the show
  // once a press and once a repeat.
  await page.keyboard.down('Minus');
  await page.keyboard.down('Minus');
  await page.keyboard.up('Minus');
  verifier((await page.evaluate(() => document.querySelectorAll('.panneau')[11].textContent)) === 'x1/4',
           '"-" held for one repeat: x1/4');
  await page.keyboard.press('Shift+Equal');
  await page.keyboard.press('Shift+Equal');
  // Space and F12 held act once.
  const tenir = async (touche) => {
    await page.keyboard.down(touche);
    await page.keyboard.down(touche);
    await page.keyboard.up(touche);
  };
  await page.evaluate(() => document.activeElement && document.activeElement.blur());
  const pauseAvantEspace = (await page.evaluate(() => vorlane.state())).pause;
  await tenir('Space');
  verifier((await page.evaluate(() => vorlane.state())).pause === !pauseAvantEspace, 'Space held for one repeat toggles the pause once');
  await tenir('Space');
  await tenir('F12');
  verifier((await page.evaluate(() => vorlane.state())).pleinEcran, 'F12 held for one repeat: full screen');
  await page.keyboard.press('Escape');

  // Full screen shows the scene alone, as the desktop does.
  await page.click('#Afficher1');
  await page.click('#plein_ecran_menu');
  verifier((await page.evaluate(() => vorlane.state())).pleinEcran, 'Afficher > Plein écran: full screen');
  for (const id of ['#bt_feux', '#Panel_scroll', '#menus', '#StatusBar']) {
    verifier(!(await page.locator(id).isVisible()), 'full screen hides ' + id);
  }
  await page.keyboard.press('Escape');
  verifier(!(await page.evaluate(() => vorlane.state())).pleinEcran, 'Escape leaves full screen');
  verifier(await page.locator('#bt_feux').isVisible(), 'and the buttons are back');

  // A focused button is pressed by Space and keeps the focus.
  const pauseAvant = (await page.evaluate(() => vorlane.state())).pause;
  await page.focus('#bt_volcan');
  await page.keyboard.press('Space');
  const apresEspace = await page.evaluate(() => vorlane.state());
  verifier(apresEspace.animation === 'volcano' && apresEspace.pause === pauseAvant,
           'Space on a focused button presses it, and does not pause the show');
  verifier(await page.evaluate(() => document.activeElement.id) === 'bt_volcan', 'and the focus stays on it');
  await page.keyboard.press('Enter');
  verifier(await page.evaluate(() => document.activeElement.id) === 'bt_volcan', 'Enter too');
  // The bars are sliders named as their panels, with the value the panel shows.
  const barre = (p) => page.evaluate(() => {
    const b = document.querySelector('#Scroll_y');
    return [b.getAttribute('role'), b.getAttribute('aria-label'), b.getAttribute('aria-valuenow'),
            window.textesDesPanneaux()[15]].join('|');
  });
  verifier(await barre() === 'slider|Scroll Y|15|15', 'Scroll Y is a slider at 15: ' + await barre());
  // Its keys as a slider's, the same steps as the window's bars: up and
  // right raise it, a page is one step, Home is its least value, End its
  // greatest.
  await page.focus('#Scroll_y');
  for (const [touche, valeur] of [['End', 25], ['PageDown', 24], ['ArrowDown', 23], ['ArrowLeft', 22],
    ['ArrowRight', 23], ['ArrowUp', 24], ['PageUp', 25], ['ArrowUp', 25], ['Home', -25], ['ArrowDown', -25]]) {
    await page.keyboard.press(touche);
    verifier(await barre() === `slider|Scroll Y|${valeur}|${valeur}`, `${touche}: ${valeur}: ` + await barre());
  }

  await page.focus('#bt_feux');
  await page.click('#Apropos_menu');
  verifier(await page.locator('#boite').isVisible(), 'A propos shows its box');
  verifier(await page.evaluate(() => document.activeElement === document.querySelector('#boite button')),
           'a modal dialog that takes the focus');
  await page.keyboard.press('Escape');
  verifier(!(await page.locator('#boite').isVisible()), 'Escape closes it');
  await page.click('#Apropos_menu');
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
    // Options the runner refuses: the page refuses them too, in its words,
    // and starts without them.
    const messages = await page.locator('#messages p').allTextContents();
    if (messages.length) {
      const refusees = fs.readFileSync(nom + '.attendu', 'utf8').endsWith('status 2\n');
      const parametres = [...new URLSearchParams(requete)];
      if (refusees && messages.some((m) => parametres.some(([n, v]) => m.startsWith(`« ${n}=${v} » : ignoré.`)))) {
        console.log(`ok   ${f} (?${requete}: the page says "${messages.join(' | ')}")`);
      } else {
        ++echecs;
        console.log(`FAIL ${f}: the page says ${messages.join(' | ')}`);
      }
      await page.close();
      continue;
    }
    const texte = fs.readFileSync(nom + '.txt');
    const {sortie, statut} = await page.evaluate(async (octets) => {
      const r = await vorlane.runBytes(new Uint8Array(octets));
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

// An 8-bit RGB or RGBA PNG without interlacing (what Qt writes): its width,
// height and pixels as RGBA bytes.
function lirePng(octets) {
  let pos = 8, largeur = 0, hauteur = 0, type = 0;
  const donnees = [];
  while (pos < octets.length) {
    const n = octets.readUInt32BE(pos), genre = octets.toString('latin1', pos + 4, pos + 8);
    const corps = octets.subarray(pos + 8, pos + 8 + n);
    if (genre === 'IHDR') {
      largeur = corps.readUInt32BE(0);
      hauteur = corps.readUInt32BE(4);
      type = corps[9];
      if (corps[8] !== 8 || (type !== 2 && type !== 6) || corps[12] !== 0) throw new Error('PNG not 8-bit RGB(A)');
    } else if (genre === 'IDAT') {
      donnees.push(corps);
    }
    pos += 12 + n;
  }
  const brut = zlib.inflateSync(Buffer.concat(donnees));
  const bpp = type === 6 ? 4 : 3, ligne = largeur * bpp;
  const rgba = Buffer.alloc(largeur * hauteur * 4);
  let prec = Buffer.alloc(ligne);
  for (let y = 0; y < hauteur; ++y) {
    const filtre = brut[y * (ligne + 1)];
    const l = Buffer.from(brut.subarray(y * (ligne + 1) + 1, (y + 1) * (ligne + 1)));
    for (let i = 0; i < ligne; ++i) {
      const a = i >= bpp ? l[i - bpp] : 0, b = prec[i], c = i >= bpp ? prec[i - bpp] : 0;
      let p = 0;
      if (filtre === 1) p = a;
      else if (filtre === 2) p = b;
      else if (filtre === 3) p = (a + b) >> 1;
      else if (filtre === 4) {
        const e = a + b - c, pa = Math.abs(e - a), pb = Math.abs(e - b), pc = Math.abs(e - c);
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      l[i] = (l[i] + p) & 255;
    }
    for (let x = 0; x < largeur; ++x) {
      for (let k = 0; k < 3; ++k) rgba[4 * (y * largeur + x) + k] = l[x * bpp + k];
      rgba[4 * (y * largeur + x) + 3] = bpp === 4 ? l[x * bpp + 3] : 255;
    }
    prec = l;
  }
  return {largeur, hauteur, rgba};
}

// The native runner's picture after a script: the window as png writes it.
function pngDuRunner(mots, script) {
  const dossier = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlane-page-'));
  try {
    const r = spawnSync(runner, [...mots, '-'], {
      cwd: dossier, input: script + 'png image.png\n',
      env: {...process.env, LC_ALL: 'C', QT_QPA_PLATFORM: 'offscreen'},
    });
    if (r.status !== 0) throw new Error(`${runner} failed (${r.status}): ${r.stderr}`);
    return lirePng(fs.readFileSync(path.join(dossier, 'image.png')));
  } finally {
    fs.rmSync(dossier, {recursive: true, force: true});
  }
}

// Scripts whose last picture the page and the runner must draw alike:
// every animation, one view and four, the axes off, the bars moved, a
// window resized; keys pressed in the page after the script.
// [address, runner's options, script, keys]
const images = [
  ['', [], 'press F1\ntick 120\n'],
  ['views=4', ['--views', '4'], 'press F2\ntick 150\n'],
  ['seed=11', ['--seed', '11'], 'press F3\npress F11\ntick 160\nfeux\ntick 45\n'],
  ['animation=tornado&views=4', ['--animation', 'tornado', '--views', '4'], 'tick 220\n'],
  ['axes=0', ['--no-axes'], 'press F4\nscroll x -20\nscroll z 13\ntick 150\n'],
  ['', [], 'press F1\nscroll y 25\nresize 700 520\npress F11\ntick 100\n'],
  // Painted step by step: the page's keys after the script, each tick
  // putting only what changed on the canvas.
  ['views=4', ['--views', '4'], 'press F4\ntick 180\npress Space\n', ['.', '.', '.', 'F9', '.', 'F9', '.']],
];

// The desktop's menu bar: the runner's PNG shows the scene below it.
const MENUS = 18;

// The page after a script (and keys pressed after it): the canvas's pixels,
// the texts' boxes and the controls over the scene, in canvas pixels.
function imageDeLaPage(page, script, touches = []) {
  return page.evaluate(([texte, touches]) => {
    vorlane.run(texte);
    for (const t of touches) vorlane.key(t);
    const toile = document.getElementById('toile');
    const cadre = toile.getBoundingClientRect();
    const controles = [...document.querySelectorAll('#scene .bouton, #Panel_scroll')].map((el) => {
      const r = el.getBoundingClientRect();
      return [r.left - cadre.left, r.top - cadre.top, r.width, r.height];
    });
    // Where the runner's window has them (a narrow page wraps its buttons).
    for (const c of JSON.parse(UTF8ToString(_vorlane_page_table())).controles) {
      if (c.genre === 'bouton' || c.genre === 'panneau') controles.push(c.place);
    }
    // The pixels as base64: a long array would cross to Node slowly.
    const d = toile.getContext('2d').getImageData(0, 0, toile.width, toile.height).data;
    let binaire = '';
    for (let i = 0; i < d.length; i += 0x8000) binaire += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return {largeur: toile.width, hauteur: toile.height, ecran: [cadre.width, cadre.height],
      pixels: btoa(binaire), textes: vorlane.texts(), controles, affichage: vorlane.display(),
      densite: window.devicePixelRatio};
  }, [script, touches]);
}

// The canvas against the scene of the runner's PNG (below its menu bar).
// Left out: the boxes where texts were written (the browser's font is not
// Qt's) and the controls over the scene (the PNG shows them, the canvas
// lies under them).
function comparerAuRunner(nom, vu, png) {
  verifier(vu.textes !== null, `${nom}: the page kept the texts' boxes`);
  verifier(png.largeur === vu.largeur && png.hauteur === MENUS + vu.hauteur + 19,
    `${nom}: the window is ${png.largeur} x ${png.hauteur} in both`);
  // A pixel's margin round a text, for a glyph's overhang.
  const dehors = [...vu.textes.map(([x, y, l, h]) => [x - 1, y - 1, l + 2, h + 2]),
    ...vu.controles.map(([x, y, l, h]) => [x - 2, y - 2, l + 4, h + 4])];
  const exclu = (x, y) => dehors.some(([bx, by, bl, bh]) => x >= bx && x < bx + bl && y >= by && y < by + bh);
  const pixels = Buffer.from(vu.pixels, 'base64');
  let compares = 0, allumes = 0;
  const ecarts = [];
  for (let y = 0; y < vu.hauteur; ++y) {
    for (let x = 0; x < vu.largeur; ++x) {
      if (exclu(x, y)) continue;
      const i = 4 * (y * vu.largeur + x), j = 4 * ((y + MENUS) * png.largeur + x);
      ++compares;
      if (pixels[i] || pixels[i + 1] || pixels[i + 2]) ++allumes;
      if (pixels[i] !== png.rgba[j] || pixels[i + 1] !== png.rgba[j + 1] || pixels[i + 2] !== png.rgba[j + 2]) {
        ecarts.push(`(${x},${y}) page ${[...pixels.subarray(i, i + 3)]} runner ${[...png.rgba.subarray(j, j + 3)]}`);
      }
    }
  }
  verifier(allumes > 500, `${nom}: ${allumes} lit pixels compared`);
  verifier(ecarts.length === 0,
    `${nom}: ${compares} pixels equal the runner's` + (ecarts.length ? `; ${ecarts.length} differ: ${ecarts.slice(0, 5).join('; ')}` : ''));
}

async function comparerImages(navigateur) {
  for (const [requete, mots, script, touches = []] of images) {
    const page = await ouvrir(navigateur, requete);
    const vu = await imageDeLaPage(page, script, touches);
    const png = pngDuRunner(mots, script + touches.map((t) => `press ${t}\n`).join(''));
    comparerAuRunner(`${requete || '(no address)'} ${JSON.stringify(script)}${touches.length ? ' then ' + touches.join(' ') : ''}`, vu, png);
    await page.close();
  }
}

// The page at several sizes, phones' among them. The window takes the room
// the viewport has (its own size at most) and lays its views out for it, as
// long as that leaves the views the window's stored room; the canvas is then
// the runner's scene at that size, pixel for pixel. Smaller, the views keep
// the stored room, in the room's shape: the canvas shows that layout in the
// screen's pixels (a phone of device pixel ratio 3) or reduced, each pixel
// the brightest of those it stands for: the runner's scene at the layout's
// size, reduced by the same function, outside the texts and the controls.
// The canvas is never scaled by the browser. Under a finger, every control
// is a target of at least 24 x 24 px.
const tailles = [
  {largeur: 390, hauteur: 844, doigt: true},
  {largeur: 320, hauteur: 568, doigt: true},
  {largeur: 844, hauteur: 390, doigt: true},
  {largeur: 390, hauteur: 844, doigt: true, densite: 3},
  {largeur: 800, hauteur: 600},
  {largeur: 1280, hauteur: 720},
  {largeur: 1920, hauteur: 1080},
];
async function aToutesLesTailles(navigateur) {
  // Paused, then stepped: a new size wipes the scene, the steps draw it
  // again at that size.
  const script = 'press F4\ntick 120\npress Space\n', pas = ['.', '.', '.'];
  for (const {largeur, hauteur, doigt, densite = 1} of tailles) {
    const nom = `${largeur} x ${hauteur}${doigt ? ' (touch)' : ''}${densite > 1 ? ' at ' + densite : ''}`;
    const page = await ouvrir(navigateur, 'views=4', {viewport: {width: largeur, height: hauteur},
      deviceScaleFactor: densite, ...(doigt ? {isMobile: true, hasTouch: true} : {})});
    const vu = await imageDeLaPage(page, script, pas);
    const a = vu.affichage;
    const modes = ['at its own scale', "in the screen's pixels", 'reduced'];
    const echelle = a.mode === 0 ? 1 : 1 / densite;
    verifier(Math.abs(vu.ecran[0] - vu.largeur * echelle) < 0.01 && Math.abs(vu.ecran[1] - vu.hauteur * echelle) < 0.01,
      `${nom}: the canvas (${vu.largeur} x ${vu.hauteur}) is shown ${modes[a.mode]}, ${vu.ecran[0]} x ${vu.ecran[1]} CSS px, not scaled`);
    const boite = await page.locator('#fenetre').boundingBox();
    verifier(boite.x >= 0 && boite.y >= 0 && boite.x + boite.width <= largeur + 0.01 && boite.y + boite.height <= hauteur + 0.01,
      `${nom}: the window (${boite.width} x ${boite.height}) is in the viewport`);
    // The views' room: the stored one at least.
    verifier(a.mode === 0 || (a.rl >= 1156 && a.rh - 37 >= 801), `${nom}: the views are laid out in ${a.rl} x ${a.rh - 37}`);
    // The runner's window given the client area the page's show has.
    const client = [a.rl, a.rh];
    const naturelle = client[0] === 1156 && client[1] === 838;
    const png = pngDuRunner(['--views', '4'], script + (naturelle ? '' : `resize ${client[0] + 4} ${client[1] + 4}\n`) +
      pas.map((t) => `press ${t}\n`).join(''));
    if (a.mode === 2) {
      comparerReduit(nom, vu, png, page);
    } else {
      comparerAuRunner(nom, vu, png);
    }
    // Every control a pointer can reach: its size on the screen.
    const cibles = await page.evaluate(() => [...document.querySelectorAll(
      '#menus .titre, .bouton, .barre, .barre .fleche, #aide summary')]
      .map((el) => { const r = el.getBoundingClientRect(); return [el.id || el.className || el.tagName, r.width, r.height]; })
      .filter(([, l, h]) => l > 0 && h > 0));
    const petites = cibles.filter(([, l, h]) => l < 24 || h < 24);
    if (doigt) {
      verifier(cibles.length >= 14 && petites.length === 0,
        `${nom}: ${cibles.length} touch targets, all at least 24 x 24 px` +
        (petites.length ? `; smaller: ${petites.map(([n, l, h]) => `${n} ${l} x ${h}`).join(', ')}` : ''));
    } else {
      console.log(`     ${nom}: ${cibles.length} targets, ${petites.length} under 24 px on a side (the pointer's sizes)`);
    }
    verifier(page.erreurs.length === 0, `${nom}: no error in the page`);
    await page.close();
  }
}

// A reduced canvas against the runner's scene at the layout's size reduced
// by the page's own function (vorlane.reduce). Left out: the shown pixels
// that stand for a text's box or a control of the runner's window, found by
// reducing a mask of them the same way.
async function comparerReduit(nom, vu, png, page) {
  verifier(vu.textes !== null, `${nom}: the page kept the texts' boxes`);
  const l = vu.affichage.rl, h = vu.affichage.rh - 37;
  verifier(png.largeur === l && png.hauteur === MENUS + h + 19, `${nom}: the runner's window is the layout's, ${l} x ${h}`);
  const scene = Buffer.alloc(l * h * 4), masque = Buffer.alloc(l * h * 4);
  png.rgba.copy(scene, 0, MENUS * l * 4, (MENUS + h) * l * 4);
  const dehors = [...vu.textes.map(([x, y, bl, bh]) => [x - 1, y - 1, bl + 2, bh + 2]),
    ...vu.controles.filter((c, i) => i >= vu.controles.length - 5).map(([x, y, bl, bh]) => [x - 2, y - 2, bl + 4, bh + 4])];
  for (const [bx, by, bl, bh] of dehors) {
    for (let y = Math.max(by, 0); y < Math.min(by + bh, h); ++y) {
      masque.fill(255, 4 * (y * l + Math.max(bx, 0)), 4 * (y * l + Math.min(bx + bl, l)));
    }
  }
  const [reduite, exclus] = await page.evaluate(([s, m, l, h, lr, hr]) => {
    const b64 = (o) => { let t = ''; for (let i = 0; i < o.length; i += 0x8000) t += String.fromCharCode.apply(null, o.subarray(i, i + 0x8000)); return btoa(t); };
    const octets = (t) => Uint8Array.from(atob(t), (c) => c.charCodeAt(0));
    return [b64(vorlane.reduce(octets(s), l, h, lr, hr)), b64(vorlane.reduce(octets(m), l, h, lr, hr))];
  }, [scene.toString('base64'), masque.toString('base64'), l, h, vu.largeur, vu.hauteur]);
  const attendus = Buffer.from(reduite, 'base64'), exclu = Buffer.from(exclus, 'base64');
  const pixels = Buffer.from(vu.pixels, 'base64');
  let compares = 0, allumes = 0;
  const ecarts = [];
  for (let i = 0; i < pixels.length; i += 4) {
    if (exclu[i]) continue;
    ++compares;
    if (pixels[i] || pixels[i + 1] || pixels[i + 2]) ++allumes;
    if (pixels[i] !== attendus[i] || pixels[i + 1] !== attendus[i + 1] || pixels[i + 2] !== attendus[i + 2]) {
      const x = (i / 4) % vu.largeur, y = Math.floor(i / 4 / vu.largeur);
      ecarts.push(`(${x},${y}) page ${[...pixels.subarray(i, i + 3)]} runner reduced ${[...attendus.subarray(i, i + 3)]}`);
    }
  }
  verifier(allumes > 300, `${nom}: ${allumes} lit pixels compared`);
  verifier(ecarts.length === 0,
    `${nom}: ${compares} pixels equal the runner's ${l} x ${h} reduced to ${vu.largeur} x ${vu.hauteur}` +
    (ecarts.length ? `; ${ecarts.length} differ: ${ecarts.slice(0, 5).join('; ')}` : ''));
}

// On phones, as a person sees them: the fireworks never reach the scene's
// side edges (no coloured pixel on its first or last column in 20 pictures
// over 8 s of the show), and in four views each view's captions and axes'
// letters stay in its own quarter of the scene, all of them on it.
async function telephones(navigateur) {
  const options = (largeur, hauteur) => ({viewport: {width: largeur, height: hauteur}, isMobile: true, hasTouch: true});
  const page = await ouvrir(navigateur, 'animation=fireworks', options(390, 844));
  let bords = 0, colores = 0;
  for (let i = 1; i <= 20; ++i) {
    const depuis = await page.evaluate(() => vorlane.ticks());
    await page.waitForFunction((n) => vorlane.ticks() >= n, depuis + 8, {timeout: DELAI});
    const r = await page.evaluate(() => {
      const c = document.getElementById('toile');
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let bords = 0, colores = 0;
      for (let i = 0; i < d.length; i += 4) {
        if (d[i] === d[i + 1] && d[i + 1] === d[i + 2]) continue;
        ++colores;
        const x = (i / 4) % c.width;
        if (x === 0 || x === c.width - 1) ++bords;
      }
      return {bords, colores};
    });
    bords += r.bords;
    colores += r.colores;
  }
  verifier(colores > 1000 && bords === 0,
    `390 x 844: the fireworks (${colores} coloured pixels in 20 pictures) light ${bords} on the scene's side edges`);
  await page.close();

  for (const [largeur, hauteur] of [[390, 844], [844, 390]]) {
    const p = await ouvrir(navigateur, 'views=4', options(largeur, hauteur));
    const {textes, affichage: a} = await p.evaluate(() => ({textes: vorlane.texts(), affichage: vorlane.display()}));
    // The views' dividers where the show draws them: half its outer size.
    const mx = Math.round((a.rl + 4) / 2), my = Math.round((a.rh + 4) / 2), hs = a.rh - 37;
    const quarts = [0, 0, 0, 0];
    const dehors = textes.filter(([x, y, l, h]) => {
      if (x < 0 || y < 0 || x + l > a.rl || y + h > hs || (x < mx && x + l > mx) || (y < my && y + h > my)) return true;
      ++quarts[(x >= mx ? 1 : 0) + (y >= my ? 2 : 0)];
      return false;
    });
    verifier(textes.length === 16 && dehors.length === 0 && quarts.every((n) => n === 4),
      `${largeur} x ${hauteur}, four views: 16 texts, 4 in each quarter of the ${a.rl} x ${hs} scene (${quarts.join(', ')})` +
      (dehors.length ? `; across a divider or off the scene: ${JSON.stringify(dehors)}` : ''));
    await p.close();
  }
}

// Reduced motion: the first picture, paused, and a play and pause control
// that stays. A page hidden then shown: its show stands still meanwhile, and
// comes back with no burst of ticks.
async function calme(navigateur) {
  let page = await ouvrir(navigateur, 'animation=tornado', {reducedMotion: 'reduce'});
  verifier((await page.evaluate(() => vorlane.state())).pause, 'reduced motion: the show starts paused');
  verifier(await page.locator('#demarrer').textContent() === '▶ Lecture', 'with a play control');
  const arret = await empreinte(page);
  await page.click('#demarrer');
  verifier(!(await page.evaluate(() => vorlane.state())).pause, 'which starts it');
  await changement(page, arret);
  verifier(await page.locator('#demarrer').textContent() === '❚❚ Pause', 'and stays, to pause it');
  await page.click('#demarrer');
  verifier((await page.evaluate(() => vorlane.state())).pause, 'which it does');
  // Started by its key rather than its control, the control follows.
  await page.keyboard.press('Space');
  verifier(await page.locator('#demarrer').textContent() === '❚❚ Pause', 'Space starts it too, the control follows');
  // The Spectacle menu pauses it too, by a click as by a tap.
  await page.click('#Spectacle_menu');
  await page.click('#pause_menu');
  verifier((await page.evaluate(() => vorlane.state())).pause, 'Spectacle > Pause pauses it');
  await page.close();

  page = await ouvrir(navigateur, 'animation=tornado');
  const cacher = (cache) => page.evaluate((c) => {
    Object.defineProperty(document, 'hidden', {value: c, configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  }, cache);
  await page.waitForFunction(() => vorlane.ticks() >= 10, null, {timeout: DELAI});
  // Hidden right after a tick, in the same turn of the page: no tick owed
  // from before (a loaded machine can stall the page, and a show catches
  // up the ticks a stall cost it, as it should).
  await page.evaluate(() => new Promise((fini) => {
    const n = vorlane.ticks();
    const guetter = () => {
      if (vorlane.ticks() === n) return setTimeout(guetter, 1);
      Object.defineProperty(document, 'hidden', {value: true, configurable: true});
      document.dispatchEvent(new Event('visibilitychange'));
      fini();
    };
    guetter();
  }));
  const avant = await page.evaluate(() => vorlane.ticks());
  await page.waitForTimeout(1500);  // the time the page stays hidden, not a wait for a result
  verifier(await page.evaluate(() => vorlane.ticks()) === avant, 'hidden, the show stands still');
  const montree = await page.evaluate(() => performance.now());
  await cacher(false);
  await page.waitForFunction((n) => vorlane.ticks() > n, avant, {timeout: DELAI});
  // The ticks the time shown since allows (one per 50 ms, and the one due),
  // however late this reads them on a busy machine; the hidden 1500 ms
  // would be 30 more.
  const [apres, ecoule] = await page.evaluate((t) => [vorlane.ticks(), performance.now() - t], montree);
  const permis = 2 + Math.floor(ecoule / 50);
  verifier(apres - avant <= permis,
    `shown again, it goes on with no burst (${apres - avant} tick(s) in ${Math.round(ecoule)} ms shown)`);
  await page.close();
}

// In French, the status bar writes its numbers with a decimal comma.
async function francais(navigateur) {
  const page = await ouvrir(navigateur, '', {locale: 'fr-FR'});
  const panneau = await page.evaluate(() => {
    vorlane.run('press F1\ntick 3\n');
    return window.textesDesPanneaux()[1];
  });
  verifier(/^-?[0-9]+,[0-9]+$/.test(panneau), 'fr-FR: the panels write ' + panneau);
  await page.close();
}

// The menu bar from the keyboard alone, as the WAI-ARIA menubar pattern has
// it, and its items' roles and check states.
async function menusAuClavier(navigateur) {
  const page = await ouvrir(navigateur, '');
  const focus = () => page.evaluate(() => document.activeElement.id);
  const ouvert = (id) => page.evaluate((i) => document.getElementById(i).parentElement.classList.contains('ouvert') &&
                                                  document.getElementById(i).getAttribute('aria-expanded') === 'true', id);
  await page.keyboard.press('Tab');
  verifier(await focus() === 'Animations1', 'Tab reaches the menu bar: ' + await focus());
  await page.keyboard.press('ArrowRight');
  verifier(await focus() === 'Jetdeau1', 'Right moves to Animations');
  await page.keyboard.press('ArrowDown');
  verifier(await ouvert('Jetdeau1') && await focus() === 'Jetdeau_menu', 'Down opens it on its first item');
  await page.keyboard.press('ArrowUp');
  verifier(await focus() === 'tornade_menu', 'Up on the first item goes round to the last: ' + await focus());
  await page.keyboard.press('ArrowDown');
  verifier(await focus() === 'Jetdeau_menu', 'and Down on the last to the first: ' + await focus());
  for (let i = 0; i < 3; ++i) await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  verifier((await page.evaluate(() => vorlane.state())).animation === 'tornado', 'Enter on Tornade runs it');
  verifier(!(await ouvert('Jetdeau1')) && await focus() === 'Jetdeau1', 'and closes the menu, the focus on its title');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Enter');
  verifier(await focus() === 'ChoixdesVues_menu', 'Enter opens Afficher on Choix des Vues');
  await page.keyboard.press('ArrowRight');
  verifier(await focus() === 'vue3d_seule_menu', 'Right opens the submenu');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press(' ');
  verifier(!(await page.evaluate(() => vorlane.state())).vueUnique, 'Space on Vues 2D: four views');
  const roles = await page.evaluate(() => ['vue3d_seule_menu', 'Vues2D_menu', 'Afficherlesaxes_menu']
    .map((id) => document.getElementById(id)).map((e) => e.getAttribute('role') + ':' + e.getAttribute('aria-checked')).join(' '));
  verifier(roles === 'menuitemradio:false menuitemradio:true menuitemcheckbox:true', 'the marks as roles and states: ' + roles);
  await page.keyboard.press('ArrowDown');
  verifier(await ouvert('Afficher1'), 'Down opens Afficher again');
  await page.keyboard.press('Escape');
  verifier(!(await ouvert('Afficher1')) && await focus() === 'Afficher1', 'Escape closes it, the focus on its title');
  await page.keyboard.press('ArrowRight');
  verifier(await focus() === 'Spectacle_menu', 'Right goes on to Spectacle');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('Enter');
  verifier(await page.locator('#boite').isVisible(), 'A propos from the keyboard');
  await page.keyboard.press('Escape');
  verifier(await focus() === 'Apropos_menu', 'its box closed by Escape gives the focus back');
  await page.keyboard.press('ArrowRight');
  await page.keyboard.press('ArrowDown');
  verifier(await focus() === 'Quiter1', 'Quiter is reached too');
  await page.keyboard.press('Escape');
  // With a menu open, pointing at another title switches to its menu.
  await page.click('#Afficher1');
  await page.hover('#Jetdeau1');
  verifier(await ouvert('Jetdeau1') && !(await ouvert('Afficher1')), 'hovering Animations while Afficher is open switches');
  // The items' contrast: white on the highlight's blue.
  const couleurs = await page.evaluate(() => getComputedStyle(document.getElementById('Jetdeau1')).backgroundColor);
  verifier(couleurs === 'rgb(26, 95, 180)', 'the open title is white on #1a5fb4 (6.4:1): ' + couleurs);
  verifier(page.erreurs.length === 0, 'no error in the page: ' + page.erreurs.join('; '));
  await page.close();
}

// axe-core (pinned in this folder's lock file) finds no violation of the
// rules it has (WCAG 2.2 A and AA, and its best practices) at rest, with each
// menu open and with the About box open.
async function accessibilite(navigateur) {
  const page = await ouvrir(navigateur, 'animation=fireworks&views=4');
  await page.addScriptTag({path: require.resolve('axe-core/axe.min.js')});
  const examiner = async (etat) => {
    const violations = await page.evaluate(async () => (await axe.run(document)).violations.map(
      (v) => `${v.id} (${v.impact}) at ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
    verifier(violations.length === 0, `axe-core, ${etat}: no violation` + (violations.length ? ': ' + violations.join('; ') : ''));
  };
  await examiner('at rest');
  // The scene is named and described, the description following the keys.
  const scene = () => page.evaluate(() => {
    const t = document.getElementById('toile');
    return [t.getAttribute('aria-label'), document.getElementById(t.getAttribute('aria-describedby')).textContent];
  });
  const [nom, description] = await scene();
  verifier(nom === 'La scène' && description === "Feux d'artifice, Vues 2D : 3D, XY, XZ, YZ, axes affichés",
    `the scene is named and described: ${nom}: ${description}`);
  await page.keyboard.press('F4');
  await page.keyboard.press('F10');
  await page.keyboard.press('F9');
  verifier((await scene())[1] === 'Tornade, Vue 3D seule, sans les axes', 'the description follows F4, F10, F9');
  await page.keyboard.press('F9');
  for (const titre of ['Animations1', 'Jetdeau1', 'Afficher1']) {
    await page.click('#' + titre);
    if (titre === 'Afficher1') await page.hover('#ChoixdesVues_menu');
    await examiner(titre + ' open');
    await page.keyboard.press('Escape');
    await page.mouse.click(600, 500);
  }
  await page.click('#Apropos_menu');
  await examiner('the About box open');
  await page.close();
}

async function adresseFausse(navigateur) {
  const page = await ouvrir(navigateur, 'seed=abc&animation=tornado&zoom=9&couleur=1');
  const messages = await page.locator('#messages p').allTextContents();
  verifier(messages.length === 3, 'three bad parameters, three messages: ' + messages.join(' | '));
  verifier(await page.evaluate(() => vorlane.state().animation === 'tornado'), 'the good one is kept (tornado)');
  // The messages are in view without scrolling, however tall the window.
  await page.setViewportSize({width: 1280, height: 720});
  const boite = await page.locator('#messages').boundingBox();
  verifier(boite && boite.y >= 0 && boite.y + boite.height <= 720, 'the messages are in view at 1280 x 720');
  await page.close();

  // A sign is a sign, as on the runner's command line; a control character
  // is named.
  const seed = 'dump tab_tornade 0 2\n';
  const plus = await ouvrir(navigateur, 'seed=+7&views=1%0A4');
  const dits = await plus.locator('#messages p').allTextContents();
  verifier(dits.length === 1 && dits[0].includes('\\x0a'), 'a newline in a value is named: ' + dits.join(' | '));
  const avecPlus = await plus.evaluate((s) => vorlane.run(s), seed);
  await plus.close();
  const sept = await ouvrir(navigateur, 'seed=7');
  verifier(avecPlus === await sept.evaluate((s) => vorlane.run(s), seed), 'seed=+7 is seed 7');
  await sept.close();
}

// What the native runner prints for a script with these options, standard
// output then its error line, and its exit status.
function sortieDuRunner(mots, script) {
  const dossier = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlane-page-'));
  try {
    const r = spawnSync(runner, [...mots, '-'], {
      cwd: dossier, input: script, env: {...process.env, LC_ALL: 'C', QT_QPA_PLATFORM: 'offscreen'},
    });
    return {sortie: Buffer.concat([r.stdout, r.stderr]).toString('utf8'), statut: r.status};
  } finally {
    fs.rmSync(dossier, {recursive: true, force: true});
  }
}

// Two boxes ({x, y, width, height}) that share some pixel.
const seCoupent = (a, b) => a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

// The status bar where the window is narrower than the bar: a phone's, a
// small phone's, and a laptop's 1280 x 800 at 200 % (640 x 400 CSS pixels,
// two device pixels each). Its 19 panels all on screen without scrolling,
// in rows, each caption beside its number, the texts a screen reader reads
// those of status, and each painted in its panel's box.
const etroites = [
  {largeur: 390, hauteur: 844, options: {isMobile: true, hasTouch: true}},
  {largeur: 320, hauteur: 568, options: {isMobile: true, hasTouch: true}},
  {largeur: 640, hauteur: 400, options: {deviceScaleFactor: 2}, nom: '1280 x 800 at 200 %'},
];
async function barreEtroite(navigateur) {
  for (const {largeur, hauteur, options, nom: n} of etroites) {
    const nom = n || `${largeur} x ${hauteur}`;
    const page = await ouvrir(navigateur, '', {viewport: {width: largeur, height: hauteur}, locale: 'en-US', ...options});
    const vu = await page.evaluate(async () => {
      const sortie = await vorlane.run('press F1\npress F11\ntick 3\nstatus\n');
      const panneaux = [...document.querySelectorAll('.panneau')];
      const c = document.getElementById('etats'), ctx = c.getContext('2d'), cadre = c.getBoundingClientRect();
      const ratio = c.width / cadre.width;
      return {
        sortie,
        boites: panneaux.map((p) => p.getBoundingClientRect().toJSON()),
        textes: window.textesDesPanneaux(),
        nomDeLaBarre: document.getElementById('StatusBar').getAttribute('aria-label'),
        encres: panneaux.map((p) => {
          const r = p.getBoundingClientRect();
          const d = ctx.getImageData(Math.round((r.left - cadre.left) * ratio), Math.round((r.top - cadre.top) * ratio),
            Math.round(r.width * ratio), Math.round(r.height * ratio)).data;
          return d.some((v, i) => i % 4 === 3 && v !== 0);
        }),
        defilement: [document.documentElement.scrollWidth, document.documentElement.clientWidth],
      };
    });
    const dedans = vu.boites.filter((b) => b.x >= 0 && b.y >= 0 && b.x + b.width <= largeur && b.y + b.height <= hauteur);
    verifier(dedans.length === 19, `${nom}: the 19 status panels on screen (${dedans.length})`);
    verifier(vu.defilement[0] <= vu.defilement[1], `${nom}: no sideways scrolling (${vu.defilement.join(' in ')})`);
    const status = vu.sortie.split('\n').filter((l) => l.startsWith('panel ')).map((l) => l.replace(/^panel \d+ /, ''));
    verifier(JSON.stringify(vu.textes) === JSON.stringify(status) && vu.nomDeLaBarre === "Barre d'état",
      `${nom}: a screen reader reads the status texts in the region "Barre d'état"`);
    const ecarts = status.map((t, i) => [t, i]).filter(([t]) => t.endsWith('=')).filter(([, i]) => {
      const a = vu.boites[i], b = vu.boites[i + 1];
      return a.y !== b.y || Math.abs(a.x + a.width + 2 - b.x) > 0.5;
    });
    verifier(ecarts.length === 0, `${nom}: each caption beside its number` + (ecarts.length ? `: not ${ecarts.map(([t]) => t)}` : ''));
    verifier(JSON.stringify(vu.encres) === JSON.stringify(status.map((t) => t !== '')),
      `${nom}: each text painted in its panel: ${JSON.stringify(vu.encres)}`);
    verifier(page.erreurs.length === 0, `${nom}: no error in the page`);
    await page.close();
  }
}

// A bad parameter of the address is said in French, naming what the
// runner's option takes (the runner's own parser refuses it: its message
// names the same values), each message once, in one region in view that
// covers none of the window's controls, closed by its button.
async function messagesEnFrancais(navigateur) {
  const valeurs = {seed: '-1', animation: 'geyser', views: '2', speed: '9', zoom: '7', cycle: '0'};
  const requete = [...Object.entries(valeurs), ['speed', '9'], ['paused', 'peut-etre'], ['axes', '2']]
    .map(([n, v]) => `${n}=${v}`).join('&');
  for (const [largeur, hauteur, options] of [[1280, 720, {}], [390, 844, {isMobile: true, hasTouch: true}]]) {
    const page = await ouvrir(navigateur, requete, {viewport: {width: largeur, height: hauteur}, ...options});
    const messages = await page.locator('#messages p').allTextContents();
    verifier(messages.length === 8, `${largeur} x ${hauteur}: eight bad parameters (one twice), eight messages: ` + messages.join(' | '));
    for (const [nom, valeur] of Object.entries(valeurs)) {
      const message = messages.find((m) => m.startsWith(`« ${nom}=${valeur} » : ignoré. `));
      // What the runner's message says the option takes: its values or its
      // bounds, each named in the page's message too.
      const erreur = sortieDuRunner(['--' + nom, valeur], '').sortie;
      const prises = (erreur.match(/takes (.*), not/) || [])[1] || '';
      const mots = prises.match(/[0-9/]+|jet|volcano|fireworks|tornado/g) || [];
      verifier(message && mots.length > 0 && mots.every((m) => message.includes(m)) && !/takes|not/.test(message),
        `${nom}=${valeur}: "${message}" (the runner: ${prises})`);
    }
    for (const nom of ['paused', 'axes']) {
      verifier(messages.some((m) => new RegExp(`^« ${nom}=[^»]+ » : ignoré\\. .* 1 ou 0\\.$`).test(m)), `${nom}: 1 ou 0`);
    }
    const boites = await page.evaluate(() => [...document.querySelectorAll('#messages, #StatusBar, #menus, .bouton, #Panel_scroll')]
      .map((e) => [e.id || e.className, e.getBoundingClientRect().toJSON()]));
    const [, region] = boites[0];
    const couverts = boites.slice(1).filter(([, b]) => seCoupent(region, b)).map(([n]) => n);
    verifier(region.y >= 0 && region.y + region.height <= hauteur && region.x >= 0 && region.x + region.width <= largeur &&
      couverts.length === 0, `${largeur} x ${hauteur}: the messages in view, over no control` +
      (couverts.length ? `; they cover ${couverts.join(', ')}` : ''));
    await page.click('#messages .fermer');
    verifier(!(await page.locator('#messages').isVisible()) && await page.locator('#messages p').count() === 0,
      'closed by its button');
    verifier(page.erreurs.length === 0, 'no error in the page');
    await page.close();
  }
}

// Fichier > Quiter: the page says the show has stopped, its one control a
// button that starts a show again as the page starts one; nothing else takes
// the focus, and the window is out of a screen reader's reach.
async function quiter(navigateur) {
  const page = await ouvrir(navigateur, 'animation=tornado&views=4');
  await page.click('#Animations1');
  await page.click('#Quiter1');
  verifier(await page.locator('#arret').isVisible() &&
    (await page.locator('#arret').textContent()).includes('Le spectacle est arrêté.'), 'Quiter: the show has stopped, the page says');
  verifier(await page.evaluate(() => document.activeElement.id) === 'relancer', 'its button "Relancer le spectacle" has the focus');
  const atteints = await page.evaluate(() => [...document.querySelectorAll('button, [tabindex], summary, a[href], input')]
    .filter((e) => !e.closest('[inert]') && !e.closest('[hidden]') && e.getClientRects().length > 0).map((e) => e.id || e.tagName));
  verifier(JSON.stringify(atteints) === '["relancer"]', 'nothing else can take the focus: ' + atteints.join(', '));
  await page.keyboard.press('Tab');
  await page.keyboard.press('Shift+Tab');
  verifier(await page.evaluate(() => document.activeElement.id) === 'relancer', 'Tab and Shift+Tab find it alone');
  const arretee = await page.evaluate(() => [vorlane.ticks(), vorlane.state().animation]);
  await page.keyboard.press('F1');
  verifier((await page.evaluate(() => vorlane.state().animation)) === arretee[1], "the show's keys act no more");
  await page.addScriptTag({path: require.resolve('axe-core/axe.min.js')});
  const violations = await page.evaluate(async () => (await axe.run(document)).violations.map((v) => v.id));
  verifier(violations.length === 0, 'axe-core: no violation on the stopped page ' + violations.join(', '));
  await page.click('#relancer');
  const etat = await page.evaluate(() => vorlane.state());
  verifier(!(await page.locator('#arret').isVisible()) && etat.animation === 'tornado' && !etat.vueUnique && !etat.pause,
    'Relancer: a new show, as the address starts it');
  verifier(await page.evaluate(() => !document.getElementById('fenetre').inert && document.activeElement.id === 'toile'),
    'the window is back, the focus on the scene');
  const image = await empreinte(page);
  await changement(page, image);
  console.log('ok   and it runs');
  verifier(page.erreurs.length === 0, 'no error in the page: ' + page.erreurs.join('; '));
  await page.close();
}

// A long script: the page stays alive while it runs (its show goes on, a
// key acts on it), says how far it is, and gives the runner's very output;
// a malformed line or Quiter after a long tick ends it as in the runner.
async function scriptLong(navigateur) {
  const page = await ouvrir(navigateur, 'animation=jet');
  const script = 'press F4\npress F11\ntick 6000\nstatus\ndump tab_tornade 0 3\n';
  await page.evaluate((s) => {
    window.fini = false;
    window.resultat = vorlane.run(s).then((r) => { window.fini = true; return r; });
  }, script);
  const progression = await page.waitForFunction(() => window.fini ||
    [...document.querySelectorAll('#messages p')].map((p) => p.textContent).find((t) => /^vorlane\.run : \d+ % du script/.test(t)),
  null, {timeout: DELAI, polling: 'raf'});
  verifier(!(await page.evaluate(() => window.fini)), 'a long script says how far it is: ' + await progression.jsonValue());
  const n = await page.evaluate(() => vorlane.ticks());
  await page.waitForFunction((x) => window.fini || vorlane.ticks() >= x + 2, n, {timeout: DELAI});
  const axes = await page.evaluate(() => vorlane.state().axes);
  await page.keyboard.press('F9');
  const pendant = await page.evaluate(() => [window.fini, vorlane.state().axes, vorlane.state().animation]);
  verifier(!pendant[0] && pendant[1] === !axes && pendant[2] === 'jet', 'meanwhile the page\'s show goes on, and F9 acts on it');
  const sortie = await page.evaluate(() => window.resultat);
  verifier(sortie === sortieDuRunner(['--animation', 'jet'], script).sortie, 'its output is the runner\'s, byte for byte');
  const etat = await page.evaluate(() => vorlane.state());
  verifier(etat.animation === 'tornado' && !etat.vueUnique && await page.locator('#messages p').count() === 0,
    'then the page shows its show, and the progress is gone');
  for (const s of ['tick 1500\nstatus\nbogus\ntick 2\n', 'press F1\nfeux 700\ntick 800\nclick Quiter1\ntick 5000\nstatus\n',
    '\ufefftick 1200\r\ntick 2 3\n']) {
    const r = await page.evaluate(async (t) => {
      const {sortie, statut} = await vorlane.runBytes(new TextEncoder().encode(t));
      return {sortie: new TextDecoder().decode(sortie), statut};
    }, s);
    const attendu = sortieDuRunner(['--animation', 'jet'], s);
    verifier(r.sortie === attendu.sortie && r.statut === attendu.statut,
      `${JSON.stringify(s)}: the runner's output and status (${attendu.statut})` + (r.sortie === attendu.sortie ? '' : `: ${r.sortie.slice(-200)}`));
  }
  verifier(page.erreurs.length === 0, 'no error in the page: ' + page.erreurs.join('; '));
  await page.close();
}

// A file the native runner writes for a script (record NAME.wav): its bytes.
function fichierDuRunner(mots, script, nom) {
  const dossier = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlane-page-'));
  try {
    const r = spawnSync(runner, [...mots, '-'], {
      cwd: dossier, input: script, env: {...process.env, LC_ALL: 'C', QT_QPA_PLATFORM: 'offscreen'},
    });
    if (r.status !== 0) throw new Error(`${runner} failed (${r.status}): ${r.stderr}`);
    return fs.readFileSync(path.join(dossier, nom));
  } finally {
    fs.rmSync(dossier, {recursive: true, force: true});
  }
}

// Installed in the page before it loads: a copy of every frame the page
// posts to its sound's worklet, and their FNV-1a digest as the worklet
// computes it.
function capturerLeSon() {
  window.postes = [];
  const poster = MessagePort.prototype.postMessage;
  MessagePort.prototype.postMessage = function (message, transfert) {
    if (message && message.trames instanceof Int16Array) window.postes.push({trames: message.trames.slice(), fin: message.fin});
    return poster.call(this, message, transfert);
  };
  window.tramesPostees = () => window.postes.reduce((n, p) => n + p.trames.length / 2, 0);
  window.empreinteDesPostes = () => {
    let h = 2166136261;
    for (const p of window.postes) for (const x of p.trames) h = Math.imul(h ^ (x & 0xffff), 16777619);
    return h >>> 0;
  };
}

// The page's sound (vorlane.sound(), a promise) once condition holds of it.
async function attendreLeSon(page, condition, quoi) {
  const fin = Date.now() + DELAI;
  for (;;) {
    const b = await page.evaluate(() => vorlane.sound());
    if (condition(b)) return b;
    if (Date.now() > fin) throw new Error(`${quoi}: the sound is still ${JSON.stringify(b)}`);
    await page.waitForTimeout(50);  // between two looks
  }
}

// The show's sound. vorlane.file gives the WAV a script recorded, the
// native runner's bytes. Son, turned on by a real click, starts the page's
// AudioContext, and the frames the page posts to its worklet, which the
// worklet receives, are the runner's recording of the same ticks; paused,
// or the sound turned off (M), nothing more is posted, and turned off, the
// context is suspended. Where the browser has no AudioWorklet, Son is greyed
// out and says why.
async function son(navigateur) {
  const page = await navigateur.newPage({viewport: {width: 1200, height: 900}});
  const erreurs = [];
  page.on('pageerror', (e) => erreurs.push(String(e)));
  await page.addInitScript(capturerLeSon);
  await page.goto(adresse);
  await page.waitForFunction(() => window.vorlane && window.vorlane.ready, null, {timeout: DELAI});

  const enregistre = 'press F3\nrecord x.wav 200\n';
  const [wav, aucun] = await page.evaluate(async (s) => {
    await vorlane.run(s);
    const f = vorlane.file('x.wav');
    let binaire = '';
    for (let i = 0; f && i < f.length; i += 0x8000) binaire += String.fromCharCode(...f.subarray(i, i + 0x8000));
    return [f && btoa(binaire), vorlane.file('y.wav')];
  }, enregistre);
  const wavRunner = fichierDuRunner([], enregistre, 'x.wav');
  verifier(wav !== null && Buffer.from(wav, 'base64').equals(wavRunner),
    `vorlane.file gives the WAV "${enregistre.replace(/\n/g, '; ')}" recorded, the runner's ${wavRunner.length} bytes`);
  verifier(aucun === null, 'and null for a file the script did not write');
  verifier((await page.evaluate(() => vorlane.sound())).etat === 'aucun' && await page.evaluate(() => window.postes.length) === 0,
    'the sound is off until the user turns it on: no AudioContext, nothing posted');

  // The fireworks after 20 ticks, paused; Son clicked, then the show resumed.
  await page.evaluate(() => vorlane.run('press F3\ntick 20\npress Space\n'));
  await page.click('#Spectacle_menu');
  await page.click('#son_menu');
  verifier(await page.getAttribute('#son_menu', 'aria-checked') === 'true', 'the Son item, clicked: checked');
  await attendreLeSon(page, (b) => b.etat === 'running' && b.pret, 'Son clicked');
  console.log('ok   and the AudioContext runs, its worklet loaded');
  verifier(await page.evaluate(() => window.postes.length) === 0, 'paused, nothing is posted');
  await page.keyboard.press('Space');
  const TICKS = 40;
  await page.waitForFunction((n) => window.tramesPostees() >= n, TICKS * 2400, {timeout: DELAI});
  await page.keyboard.press('Space');
  const wavTicks = fichierDuRunner([], `press F3\ntick 20\nrecord x.wav ${TICKS}\n`, 'x.wav');
  const attendu = new Int16Array(wavTicks.buffer.slice(wavTicks.byteOffset + 44, wavTicks.byteOffset + wavTicks.length));
  const vu = await page.evaluate((n) => {
    const t = new Int16Array(n);
    let i = 0;
    for (const p of window.postes) for (const x of p.trames) if (i < n) t[i++] = x;
    return Array.from(t);
  }, attendu.length);
  const ecart = vu.findIndex((x, i) => x !== attendu[i]);
  verifier(ecart === -1, `the frames posted to the worklet, resumed at x1, are the runner's recording of the same ${TICKS} ticks` +
    (ecart === -1 ? '' : `: sample ${ecart} is ${vu[ecart]}, not ${attendu[ecart]}`));
  const pause = await page.evaluate(() => [window.postes.length, window.postes.at(-1).fin, window.tramesPostees(), window.empreinteDesPostes()]);
  verifier(pause[1] === true, 'paused: the last frames posted are the fade to silence');
  const bilan = await page.evaluate(() => vorlane.sound());
  verifier(bilan.recues === pause[2] && bilan.empreinte === pause[3],
    `the worklet received every frame posted (${bilan.recues}, digest ${bilan.empreinte})`);
  console.log(`     the worklet: ${bilan.retardMs.toFixed(1)} ms behind the picture at the last tick, ` +
    `${bilan.retardMaxMs.toFixed(1)} ms at most (then the output's ${bilan.sortieMs.toFixed(1)} ms); ` +
    `ran dry ${bilan.famines} times, skipped ${bilan.sautes}`);
  await page.keyboard.press('Period');
  await page.keyboard.press('Period');
  await page.keyboard.press('F9');
  verifier(await page.evaluate(() => window.postes.length) === pause[0], 'paused, a step and a key: nothing more is posted');

  // Resumed, the sound comes back; M turns it off.
  await page.keyboard.press('Space');
  await page.waitForFunction((n) => window.postes.length > n, pause[0], {timeout: DELAI});
  await page.keyboard.press('m');
  verifier(await page.getAttribute('#son_menu', 'aria-checked') === 'false', 'M: the Son item unchecked');
  const eteint = await page.evaluate(() => [window.postes.length, window.postes.at(-1).fin, vorlane.ticks()]);
  verifier(eteint[1] === true, 'the last frames posted are the fade to silence');
  await attendreLeSon(page, (b) => b.etat === 'suspended', 'M');
  console.log('ok   then the AudioContext is suspended');
  await page.waitForFunction((n) => vorlane.ticks() >= n + 10, eteint[2], {timeout: DELAI});
  verifier(await page.evaluate(() => window.postes.length) === eteint[0], 'ten ticks later, nothing more was posted');
  verifier(erreurs.length === 0, 'no error in the page: ' + erreurs.join('; '));
  await page.close();

  // A browser with no AudioWorklet.
  const sans = await navigateur.newPage({viewport: {width: 1200, height: 900}});
  await sans.addInitScript(() => delete window.AudioWorkletNode);
  await sans.goto(adresse);
  await sans.waitForFunction(() => window.vorlane && window.vorlane.ready, null, {timeout: DELAI});
  const raison = await sans.getAttribute('#son_menu', 'title');
  verifier(await sans.getAttribute('#son_menu', 'aria-disabled') === 'true' && /^Aucune sortie son/.test(raison),
    'no AudioWorklet: Son greyed out, and why: ' + raison);
  await sans.keyboard.press('m');
  verifier(await sans.locator('#messages p').textContent() === raison && await sans.getAttribute('#son_menu', 'aria-checked') === 'false',
    'M says so among the messages, and the sound stays off');
  await sans.close();
}

// On a screen wider than the window, the window in the middle, the help
// below it as wide; its box is the window's from the first paint (the size
// written in when the page was built): nothing moves as the page loads.
async function centree(navigateur) {
  for (const [largeur, hauteur, options] of [[1920, 1080, {}], [1350, 940, {}], [390, 844, {isMobile: true, hasTouch: true}],
    [412, 823, {isMobile: true, hasTouch: true, deviceScaleFactor: 1.75}]]) {
    const page = await navigateur.newPage({viewport: {width: largeur, height: hauteur}, ...options});
    await page.addInitScript(() => {
      window.decalages = [];
      new PerformanceObserver((l) => window.decalages.push(...l.getEntries().map((e) => e.value))).observe({type: 'layout-shift', buffered: true});
    });
    await page.goto(adresse);
    await page.waitForFunction(() => window.vorlane && window.vorlane.ready, null, {timeout: DELAI});
    await page.evaluate(() => new Promise((fini) => requestAnimationFrame(() => requestAnimationFrame(fini))));
    const [fenetre, aide, decalages] = await page.evaluate(() => [document.getElementById('fenetre').getBoundingClientRect().toJSON(),
      document.getElementById('aide').getBoundingClientRect().toJSON(), window.decalages]);
    const marges = [fenetre.x, largeur - fenetre.x - fenetre.width];
    verifier(Math.abs(marges[0] - marges[1]) <= 1, `${largeur} x ${hauteur}: the window in the middle (margins ${marges.join(' and ')})`);
    verifier(aide.x === fenetre.x && aide.width === fenetre.width && aide.y === fenetre.y + fenetre.height,
      `${largeur} x ${hauteur}: the help below it, as wide`);
    verifier(decalages.length === 0, `${largeur} x ${hauteur}: nothing moves as the page loads` + (decalages.length ? ': ' + decalages.join(', ') : ''));
    await page.close();
  }
}

// The page served over HTTP: its WebAssembly fetched as a file of its own
// (application/wasm, compiled as it downloads), the script with it inside
// not loaded; the same show: a script's output and picture are the runner's.
async function servie(navigateur) {
  const http = require('http');
  const types = {'.html': 'text/html', '.css': 'text/css', '.js': 'text/javascript', '.wasm': 'application/wasm'};
  const serveur = http.createServer((req, rep) => {
    const fichier = path.join(dossierPage, path.basename(new URL(req.url, 'http://x').pathname));
    fs.readFile(fichier, (e, octets) => (e ? rep.writeHead(404).end()
      : rep.writeHead(200, {'Content-Type': types[path.extname(fichier)] || 'application/octet-stream'}).end(octets)));
  });
  await new Promise((pret) => serveur.listen(0, '127.0.0.1', pret));
  try {
    const page = await navigateur.newPage({viewport: {width: 1200, height: 900}});
    const demandes = [];
    page.on('request', (r) => demandes.push(path.basename(new URL(r.url()).pathname)));
    const erreurs = [];
    page.on('pageerror', (e) => erreurs.push(String(e)));
    page.on('console', (m) => m.type() === 'error' || m.type() === 'warning' ? erreurs.push(m.text()) : null);
    await page.goto(`http://127.0.0.1:${serveur.address().port}/index.html?views=4`);
    await page.waitForFunction(() => window.vorlane && window.vorlane.ready, null, {timeout: DELAI});
    verifier(demandes.includes('vorlane_page_web.wasm') && demandes.includes('vorlane_page_web.js') &&
      !demandes.includes('vorlane_page.js'), 'served: the WebAssembly fetched on its own: ' + demandes.join(', '));
    // The scripts and the WebAssembly asked for once the window is painted
    // with its loading line: the first paint waits for none of them.
    const [peinture, avant] = await page.evaluate(() => {
      const p = performance.getEntriesByName('first-paint')[0].startTime;
      return [p, performance.getEntriesByType('resource').filter((r) => r.startTime < p).map((r) => r.name.split('/').pop())];
    });
    verifier(avant.every((n) => n === 'page.css'), `served: only the style asked for before the first paint (${Math.round(peinture)} ms): ` + avant.join(', '));
    const script = 'press F4\ntick 180\npress Space\n';
    const vu = await imageDeLaPage(page, script, ['.', '.']);
    comparerAuRunner('served', vu, pngDuRunner(['--views', '4'], script + 'press .\npress .\n'));
    const sortie = await page.evaluate(() => vorlane.run('press F2\ntick 40\nstatus\nflags\n'));
    verifier(sortie === sortieDuRunner(['--views', '4'], 'press F2\ntick 40\nstatus\nflags\n').sortie, "served: vorlane.run prints the runner's output");
    verifier(erreurs.length === 0, 'served: no error or warning in the page: ' + erreurs.join('; '));
    await page.close();
  } finally {
    serveur.close();
  }
}

(async () => {
  const navigateur = await playwright.chromium.launch({
    executablePath: chromium,
    args: ['--no-sandbox', '--allow-file-access-from-files'],
  });
  try {
    await controles(navigateur);
    await barreEtroite(navigateur);
    await messagesEnFrancais(navigateur);
    await quiter(navigateur);
    await scriptLong(navigateur);
    await son(navigateur);
    await centree(navigateur);
    await servie(navigateur);
    await menusAuClavier(navigateur);
    await accessibilite(navigateur);
    await adresseFausse(navigateur);
    await francais(navigateur);
    await calme(navigateur);
    await comparerImages(navigateur);
    await aToutesLesTailles(navigateur);
    await telephones(navigateur);
    await scripts(navigateur);
  } finally {
    await navigateur.close();
  }
})().catch((e) => {
  console.log('FAIL ' + e.message);
  process.exit(1);
});
