// Appended to the module (--post-js): its calls that take or give a script,
// the runner's options or a name, written once for the page, its tests and
// its benchmark. This is the one place that copies strings and bytes in and
// out of the module's memory.
(function () {
  // Runs fonction on copies of the script's bytes and of the options (one
  // word a line) in the module's memory, with a word each for the output's
  // size, the status and one more result; returns the output's bytes, the
  // status and that result.
  function avecScript(octets, options, fonction) {
    const o = new TextEncoder().encode(options + '\0');
    const pTexte = _malloc(octets.length + 1), pOptions = _malloc(o.length), pMots = _malloc(12);
    HEAPU8.set(octets, pTexte);
    HEAPU8.set(o, pOptions);
    const pSortie = fonction(pTexte, octets.length, pOptions, pMots, pMots + 4, pMots + 8);
    const sortie = HEAPU8.slice(pSortie, pSortie + HEAPU32[pMots >> 2]);
    const statut = HEAP32[(pMots + 4) >> 2], mot = HEAPU32[(pMots + 8) >> 2];
    for (const p of [pTexte, pOptions, pMots, pSortie]) _free(p);
    return {sortie, statut, mot};
  }

  // What vorlane-headless prints for the script (bytes) with these options,
  // and its exit status, on a show thrown away after.
  Module['executer'] = function (octets, options) {
    const r = avecScript(octets, options, (t, n, o, taille, statut) => _vorlane_run(t, n, o, taille, statut));
    return {sortie: r.sortie, statut: r.statut};
  };

  if (typeof _vorlane_page_executer !== 'function') return;

  // The same on a new live show whose clock is the page's from ms on: also
  // its handle (0 when the options were refused or the window not built).
  Module['executerSurUnePage'] = function (octets, options, ms) {
    const r = avecScript(octets, options,
                         (t, n, o, taille, statut, page) => _vorlane_page_executer(t, n, o, ms, taille, statut, page));
    return {sortie: r.sortie, statut: r.statut, page: r.mot};
  };

  // The script's next lines, from its line premiere, on that show (page.cpp's
  // vorlane_page_continuer).
  Module['continuerSurUnePage'] = function (page, octets, premiere) {
    const r = avecScript(octets, '',
                         (t, n, o, taille, statut) => _vorlane_page_continuer(page, t, n, premiere, taille, statut));
    return {sortie: r.sortie, statut: r.statut};
  };

  // What each line of the script asks of the show's clocks: 2n for "tick
  // n", 2n + 1 for "feux n", -1 for another line.
  Module['pasDuScript'] = function (octets) {
    const p = _malloc(octets.length + 1), pLignes = _malloc(4);
    HEAPU8.set(octets, p);
    const pPas = _vorlane_page_pas_du_script(p, octets.length, pLignes);
    const pas = Int32Array.from(HEAP32.subarray(pPas >> 2, (pPas >> 2) + HEAPU32[pLignes >> 2]));
    for (const x of [p, pLignes, pPas]) _free(x);
    return pas;
  };

  // A report of the page (web/page.cpp's RapportPage at p) as values, in
  // one object the calls share: what changed, and what the page shows. The
  // texts are read only where they changed.
  const drapeaux = ['barres', 'marques', 'description', 'plein_ecran', 'zoom', 'horaire',
                    'disposition', 'a_propos', 'fermee'];
  const rapport = {changements: {}, positions: [0, 0, 0], valeurs: [0, 0, 0], textes: []};
  Module['rapport'] = function (p) {
    if (!p) return null;
    const m = p >> 2, d = HEAP32[m + 2];
    drapeaux.forEach((nom, i) => { rapport.changements[nom] = (d & (1 << i)) !== 0; });
    rapport.pause = (d & 512) !== 0;
    rapport.pleinEcran = (d & 1024) !== 0;
    rapport.prochain = HEAPF64[p >> 3];
    rapport.ticks = HEAP32[m + 3];
    rapport.panneaux = HEAP32[m + 4];
    for (let i = 0; i < 3; ++i) {
      rapport.positions[i] = HEAP32[m + 5 + i];
      rapport.valeurs[i] = HEAP32[m + 8 + i];
    }
    rapport.marques = HEAPU32[m + 11];
    rapport.zoom = HEAP32[m + 12];
    rapport.largeur = HEAP32[m + 13];
    rapport.hauteur = HEAP32[m + 14];
    rapport.annonce = UTF8ToString(HEAPU32[m + 15]);
    rapport.description = rapport.changements.description ? UTF8ToString(HEAPU32[m + 16]) : '';
    rapport.aPropos = rapport.changements.a_propos ? UTF8ToString(HEAPU32[m + 17]) : '';
    for (let i = 0; i < 19; ++i) {
      rapport.textes[i] = rapport.panneaux & (1 << i) ? UTF8ToString(HEAPU32[m + 18 + i]) : '';
    }
    return rapport;
  };

  // The show's state as values.
  Module['etat'] = function (page) {
    const e = _vorlane_page_etat(page);
    const animations = [[16, 'jet'], [32, 'volcano'], [64, 'fireworks'], [128, 'tornado']];
    const animation = animations.find(([bit]) => e & bit);
    return {
      pause: (e & 1) !== 0,
      pleinEcran: (e & 2) !== 0,
      vueUnique: (e & 4) !== 0,
      axes: (e & 8) !== 0,
      animation: animation ? animation[1] : null,
      zoom: e >> 8,
    };
  };

  // The bytes of the file named nom the show's scripts last wrote (record
  // NAME.wav), copied out; null when they wrote none by that name.
  Module['fichier'] = function (page, nom) {
    const pTaille = _malloc(4);
    try {
      const p = Module['avecTexte'](nom, (pNom) => _vorlane_page_fichier(page, pNom, pTaille));
      return p ? HEAPU8.slice(p, p + HEAPU32[pTaille >> 2]) : null;
    } finally {
      _free(pTaille);
    }
  };

  // fonction's result on a copy of the text in the module's memory.
  Module['avecTexte'] = function (texte, fonction) {
    const n = lengthBytesUTF8(texte) + 1;
    const p = _malloc(n);
    stringToUTF8(texte, p, n);
    try {
      return fonction(p);
    } finally {
      _free(p);
    }
  };
})();
