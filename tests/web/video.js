// The runner's videos in a real browser: vorlane-headless records the
// fireworks (`record v.mp4 60` and `record v.webm 60` after F3), and Debian's
// chromium, driven by playwright-core, plays each in a <video> from its
// first picture to its end: the duration 3.0 s before and after playing, the
// end reached at 3.0 s, no error, pictures shown and sound decoded.
// Usage: node video.js VORLANE_HEADLESS. Exits 77 (skipped) when chromium or
// playwright-core is missing.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {spawnSync} = require('child_process');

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
const runner = process.argv[2] && path.resolve(process.argv[2]);
if (!runner || !fs.existsSync(runner)) {
  console.log('FAIL no vorlane-headless: ' + runner);
  process.exit(1);
}

function verifier(condition, message) {
  if (!condition) throw new Error(message);
  console.log('ok   ' + message);
}

// Plays the video to its end; what the element said along the way.
async function jouer(page, fichier) {
  return page.evaluate(async (adresse) => {
    const video = document.createElement('video');
    document.body.appendChild(video);
    const etat = {};
    await new Promise((fini, echec) => {
      video.onerror = () => echec(new Error('error ' + (video.error && video.error.code) + ' ' +
                                            (video.error && video.error.message)));
      video.onloadedmetadata = () => {
        etat.dureeAvant = video.duration;
        etat.taille = [video.videoWidth, video.videoHeight];
        video.play().catch(echec);
      };
      video.onended = fini;
      video.src = adresse;
    });
    etat.fin = video.currentTime;
    etat.dureeApres = video.duration;
    const qualite = video.getVideoPlaybackQuality();
    etat.images = qualite.totalVideoFrames;
    etat.sonDecode = video.webkitAudioDecodedByteCount;
    video.remove();
    return etat;
  }, 'file://' + fichier);
}

(async () => {
  const dossier = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlane-video-'));
  const navigateur = await playwright.chromium.launch({
    executablePath: chromium,
    args: ['--no-sandbox', '--allow-file-access-from-files', '--autoplay-policy=no-user-gesture-required'],
  });
  try {
    for (const format of ['mp4', 'webm']) {
      const fichier = path.join(dossier, 'v.' + format);
      const r = spawnSync(runner, ['-'], {input: `press F3\nrecord ${fichier} 60\n`, encoding: 'utf8'});
      verifier(r.status === 0 && r.stderr === '', `record v.${format} 60 (status ${r.status}) ${r.stderr}`);
      fs.writeFileSync(path.join(dossier, 'index.html'), '<!DOCTYPE html><title>video</title><body></body>');
      const page = await navigateur.newPage();
      await page.goto('file://' + path.join(dossier, 'index.html'));
      const etat = await jouer(page, fichier);
      await page.close();
      console.log(`     v.${format} in chromium: ${JSON.stringify(etat)}`);
      verifier(etat.dureeAvant === 3 && etat.dureeApres === 3, `v.${format} lasts 3.0 s`);
      verifier(etat.fin === 3, `v.${format} played to its end at 3.0 s`);
      verifier(etat.images > 0, `v.${format} showed its pictures`);
      verifier(etat.sonDecode > 0, `v.${format} has its sound decoded`);
    }
  } finally {
    await navigateur.close();
    fs.rmSync(dossier, {recursive: true, force: true});
  }
})().catch((e) => {
  console.log('FAIL ' + e.message);
  process.exit(1);
});
