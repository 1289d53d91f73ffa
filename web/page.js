// The page front end: hands the show (vorlane_page.js, the core in
// WebAssembly) the user's keys, clicks and bars and the browser's time, and
// shows what it holds: the scene's pixels on the canvas, the status panels,
// the check marks. No show rule lives here.
'use strict';

var Module = {};

(function () {
  // Above the scene, the menu bar; below it, the status bar: their heights
  // on the desktop, where the scene shows the client area's rows between
  // them. Under a finger the menu bar is taller, and the window with it.
  const MENUS = 18, STATUS = 19;
  const POLICE = '11px "Liberation Sans", "DejaVu Sans", sans-serif';
  const GRIS_TEXTE = '#696969';
  const ASCENT = 10;

  let page = 0;          // the show's handle
  let options = '';      // the runner's command line words, one a line
  let separateur = 46;   // the page language's decimal separator
  let decalage = 0;      // page time = performance.now() - decalage (hidden time left out)
  let cache = null;      // when the page was hidden
  let fermee = false;
  let imageData = null;
  let ticks = 0;         // ticks run on the page's clock
  let disposee = null;   // the layout's size and full screen, as last set
  let voulue = null;     // the window's own size: the show's at its start or after a script
  let demandee = null;   // the size last given to the window to fit the room
  let table = null;      // the window's controls, keys and panels, from the show
  const panneaux = [];   // the status panels (their text nodes), read by screen readers
  const textes = [];     // the panels' texts, as last painted
  let enRetard = 0;      // the panels whose text node is behind their painted text
  let ecritsA = 0;       // when the text nodes were last written (page time)
  let etats = null;      // the status bar's canvas: its context, the panels' places, the size
  const coches = [];     // the items with a check mark, and their index in the table
  const boutons = [];    // the buttons over the scene, with their place in the table
  let etatsAnnonces = null;  // the state panels as last announced
  const repetees = new Set();  // the keys that act again when held

  const $ = (s) => document.querySelector(s);
  const maintenant = () => (cache !== null ? cache : performance.now()) - decalage;

  // The texts the tick draws, rendered once by the browser in the window's
  // font (the core copies them into its raster as the desktop's scene does).
  let contexteTexte = null;
  function contexte() {
    if (!contexteTexte) {
      const c = document.createElement('canvas');
      contexteTexte = c.getContext('2d', {willReadFrequently: true});
    }
    return contexteTexte;
  }
  Module.largeurTexte = function (texte) {
    const ctx = contexte();
    ctx.font = POLICE;
    return Math.max(1, Math.round(ctx.measureText(texte).width));
  };
  Module.dessinerTexte = function (texte, pixels, largeur, hauteur) {
    const ctx = contexte();
    ctx.canvas.width = largeur;
    ctx.canvas.height = hauteur;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, largeur, hauteur);
    ctx.font = POLICE;
    ctx.fillStyle = GRIS_TEXTE;
    ctx.textBaseline = 'alphabetic';
    ctx.fillText(texte, 0, ASCENT);
    const d = ctx.getImageData(0, 0, largeur, hauteur).data;
    const base = pixels >> 2;
    for (let i = 0; i < largeur * hauteur; ++i) {
      HEAPU32[base + i] = (0xff000000 | (d[4 * i] << 16) | (d[4 * i + 1] << 8) | d[4 * i + 2]) >>> 0;
    }
  };

  // A message of the page, kept in view until the user closes them.
  function dire(texte) {
    const messages = $('#messages');
    if (!messages.querySelector('.fermer')) {
      const b = document.createElement('button');
      b.className = 'fermer';
      b.textContent = 'Fermer';
      b.addEventListener('click', () => messages.replaceChildren());
      messages.appendChild(b);
    }
    const p = document.createElement('p');
    p.textContent = texte;
    messages.appendChild(p);
  }

  // Runs a script with the runner's options on a fresh show: its output
  // bytes and exit status.
  function executer(octets, opts) {
    return Module.executer(octets, opts);
  }

  // Runs a script as executer does, on a fresh show that then becomes the
  // page's: it goes on live from the picture the script left. When the
  // options are refused, the page keeps its show.
  function executerSurLaPage(octets) {
    const {sortie, statut, page: nouvelle} = Module.executerSurUnePage(octets, options, maintenant());
    if (nouvelle) {
      if (page) _vorlane_page_detruire(page);
      page = nouvelle;
      fermee = false;
      $('#fenetre').style.opacity = '';
      $('#boite').hidden = true;
      voulue = {l: _vorlane_page_largeur(page), h: _vorlane_page_hauteur(page)};
      disposee = null;
      demandee = null;
      apres(true);
    }
    return {sortie, statut};
  }

  // The address as the command line: each parameter checked alone by the
  // runner's own parser; a bad one is said and left out.
  function lireAdresse() {
    const mots = [];
    // A plus sign is a sign here, as on the runner's command line (--seed
    // +7), not an encoded space: no parameter's value holds a space.
    const params = new URLSearchParams(location.search.replace(/\+/g, '%2B'));
    // A control character cannot be part of a word of the command line:
    // named in the message, as the runner names one.
    const controle = (v) => {
      const c = [...v].find((x) => x.charCodeAt(0) < 0x20 || x.charCodeAt(0) === 0x7f);
      return c === undefined ? null : '\\x' + c.charCodeAt(0).toString(16).padStart(2, '0');
    };
    const oui = (v) => ['1', 'true', 'yes', 'oui', ''].includes(v);
    const non = (v) => ['0', 'false', 'no', 'non'].includes(v);
    for (const [nom, valeur] of params) {
      let essai = null;
      if (['seed', 'animation', 'views', 'speed', 'zoom', 'cycle'].includes(nom)) {
        essai = ['--' + nom, valeur];
      } else if (nom === 'paused') {
        essai = oui(valeur) ? ['--paused'] : non(valeur) ? [] : null;
      } else if (nom === 'axes') {
        essai = non(valeur) ? ['--no-axes'] : oui(valeur) ? [] : null;
      } else {
        dire(`Paramètre inconnu « ${nom} » : ignoré (seed, animation, views, speed, zoom, cycle, paused, axes).`);
        continue;
      }
      if (essai === null) {
        dire(`« ${nom}=${valeur} » : ignoré (1 ou 0).`);
        continue;
      }
      const c = controle(valeur);
      if (c) {
        dire(`« ${nom} » : ignoré, sa valeur contient un caractère de contrôle (${c}).`);
        continue;
      }
      const {sortie, statut} = executer(new Uint8Array(0), essai.join('\n'));
      if (statut !== 0) {
        const ligne = new TextDecoder().decode(sortie).trim().split('\n')[0];
        dire(`« ${nom}=${valeur} » : ignoré. ${ligne}`);
        continue;
      }
      mots.push(...essai);
    }
    return mots.join('\n');
  }

  // The window's menus, buttons, scroll panel and bars, built from the
  // show's table of the window's controls, as the desktop's window is.
  function creerControles() {
    const element = (balise, classe, id) => {
      const e = document.createElement(balise);
      if (classe) e.className = classe;
      if (id) e.id = id;
      return e;
    };
    const menus = {}, panneauxDeScene = {};
    // The keys as the help and the menus write them (a real minus sign).
    const libelle = (touche) => touche.replace(/-$/, '\u2212');
    for (const c of table.controles) {
      if (c.genre === 'menu' || c.genre === 'item') {
        const parent = menus[c.parent];
        if (!parent) {
          // A title of the menu bar: a menu, or a command of its own.
          const div = element('div', 'menu'), titre = element('span', 'titre', c.nom);
          div.setAttribute('role', 'none');
          titre.textContent = c.texte;
          if (c.bulle) titre.title = c.bulle;
          titre.setAttribute('role', 'menuitem');
          titre.tabIndex = $('#menus').children.length ? -1 : 0;
          div.appendChild(titre);
          if (c.genre === 'menu') {
            menus[c.nom] = element('ul', 'deroulant');
            menus[c.nom].setAttribute('role', 'menu');
            menus[c.nom].setAttribute('aria-label', c.texte);
            titre.setAttribute('aria-haspopup', 'menu');
            titre.setAttribute('aria-expanded', 'false');
            div.appendChild(menus[c.nom]);
          } else {
            titre.dataset.controle = c.nom;
          }
          $('#menus').appendChild(div);
        } else if (c.genre === 'menu') {
          const li = element('li', 'sous', c.nom);
          li.append(c.texte);
          li.setAttribute('role', 'menuitem');
          li.setAttribute('aria-haspopup', 'menu');
          li.setAttribute('aria-expanded', 'false');
          li.tabIndex = -1;
          menus[c.nom] = element('ul', 'deroulant');
          menus[c.nom].setAttribute('role', 'menu');
          menus[c.nom].setAttribute('aria-label', c.texte);
          li.appendChild(menus[c.nom]);
          parent.appendChild(li);
        } else {
          const li = element('li', '', c.nom);
          li.appendChild(element('span', 'libelle')).textContent = c.texte;
          li.tabIndex = -1;
          // The two views are a choice of one; the axes an item on or off.
          li.setAttribute('role', !c.coche ? 'menuitem' : c.parent === 'ChoixdesVues_menu' ? 'menuitemradio' : 'menuitemcheckbox');
          // The page's own items are the show's keys.
          if (c.page) li.dataset.touche = c.touche;
          else li.dataset.controle = c.nom;
          if (c.touche) {
            li.appendChild(element('kbd')).textContent = libelle(c.touche);
            li.setAttribute('aria-keyshortcuts', c.touche.replace(/^Ctrl\+\+$/, 'Control+Plus').replace(/^Ctrl\+/, 'Control+'));
          }
          if (c.coche) coches.push([li, c.index]);
          parent.appendChild(li);
        }
      } else if (c.genre === 'bouton') {
        const b = element('button', 'bouton', c.nom);
        b.dataset.controle = c.nom;
        b.textContent = c.texte;
        b.style.width = c.place[2] + 'px';
        boutons.push([b, c.place]);
        $('#scene').insertBefore(b, $('#demarrer'));
      } else if (c.genre === 'panneau') {
        panneauxDeScene[c.nom] = $('#scene').insertBefore(element('div', '', c.nom), $('#demarrer'));
      } else if (c.genre === 'libelle') {
        panneauxDeScene[c.parent].appendChild(element('div', '', c.nom)).textContent = c.texte;
      } else if (c.genre === 'barre') {
        const b = element('div', 'barre', c.nom);
        b.dataset.barre = ['Scroll_x', 'Scroll_y', 'Scroll_z'].indexOf(c.nom);
        b.style.left = c.place[0] + 'px';
        // A slider named as its status panel names it, whose value is the
        // one that panel shows (the bar's position, negated: up raises it).
        b.tabIndex = 0;
        b.setAttribute('role', 'slider');
        b.setAttribute('aria-label', 'Scroll ' + c.texte);
        b.setAttribute('aria-orientation', 'vertical');
        b.setAttribute('aria-valuemin', -table.fenetre.position_max);
        b.setAttribute('aria-valuemax', -table.fenetre.position_min);
        b.appendChild(element('div', 'fleche haut'));
        b.appendChild(element('div', 'piste')).appendChild(element('div', 'curseur'));
        b.appendChild(element('div', 'fleche bas'));
        panneauxDeScene[c.parent].appendChild(b);
      }
    }
    for (const t of table.touches) if (t.repete) repetees.add(t.nom);
  }

  // The status bar: its panels (boxes and text nodes, which screen readers
  // read), and over them a canvas the texts are painted on. Painted, a
  // panel that changed costs the page no document frame: the canvas does
  // not wait for one (desynchronized), where a text node written every tick
  // would cost the browser more than the show itself.
  function creerStatusBar() {
    const barre = $('#StatusBar');
    let x = 0;
    const places = [];
    for (const l of table.panneaux) {
      const d = document.createElement('div');
      d.className = 'panneau';
      d.style.left = x + 'px';
      d.style.width = l - 2 + 'px';
      panneaux.push(d.appendChild(document.createTextNode('')));
      barre.appendChild(d);
      textes.push('');
      // Inside the panel's border (the text clipped there), and where its
      // padding puts the text.
      places.push([x + 1, 2, l - 4, 15, x + 3]);
      x += l;
    }
    const toile = document.createElement('canvas');
    toile.id = 'etats';
    toile.setAttribute('aria-hidden', 'true');
    barre.appendChild(toile);
    // The panels' font, and their texts' baseline, as the panels lay a text out.
    const p = panneaux[0].parentNode;
    const repere = p.appendChild(document.createElement('span'));
    repere.style.cssText = 'display: inline-block; width: 0; height: 0';
    const police = getComputedStyle(p).font;
    const ligne = repere.offsetTop;
    repere.remove();
    etats = {toile, ctx: null, places, police, ligne, largeur: 0, ratio: 0};
  }

  // The status bar's canvas at the bar's width and the screen's pixel
  // ratio, every panel painted again when either changed.
  function dimensionnerEtats(largeur) {
    const ratio = window.devicePixelRatio || 1;
    if (etats.largeur === largeur && etats.ratio === ratio) return;
    etats.largeur = largeur;
    etats.ratio = ratio;
    etats.toile.width = Math.round(largeur * ratio);
    etats.toile.height = Math.round(STATUS * ratio);
    etats.toile.style.width = largeur + 'px';
    etats.ctx = etats.toile.getContext('2d', {desynchronized: true});
    etats.ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    for (let i = 0; i < textes.length; ++i) peindrePanneau(i);
  }

  function peindrePanneau(i) {
    const ctx = etats.ctx, [x, y, l, h, gauche] = etats.places[i];
    if (!ctx) return;
    ctx.clearRect(x, y, l, h);
    if (!textes[i]) return;
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, l, h);
    ctx.clip();
    ctx.font = etats.police;
    ctx.fillStyle = '#000';
    ctx.fillText(textes[i], gauche, y + etats.ligne);
    ctx.restore();
  }

  // The panels whose value changed are painted again; their text nodes are
  // written out when the user acted (tout), when a state panel changed, and
  // otherwise at most once a second.
  function montrerEtat(tout = true) {
    // What the scene shows, told to a screen reader when it changed.
    const description = _vorlane_page_description(page);
    if (description) $('#description').textContent = UTF8ToString(description);
    const changes = _vorlane_page_panneaux_changes(page);
    for (let i = 0; i < panneaux.length; ++i) {
      if (!(changes & (1 << i))) continue;
      textes[i] = UTF8ToString(_vorlane_page_panneau(page, i, separateur));
      peindrePanneau(i);
    }
    enRetard |= changes;
    const etatChange = table.etats.some((i) => changes & (1 << i));
    if (enRetard && (tout || etatChange || maintenant() - ecritsA >= 1000)) {
      for (let i = 0; i < panneaux.length; ++i) if (enRetard & (1 << i)) panneaux[i].nodeValue = textes[i];
      enRetard = 0;
      ecritsA = maintenant();
    }
    // The state panels (pause, speed, zoom) are announced when they change;
    // the numbers that change every tick are read only when asked for.
    if (etatChange) {
      const dits = table.etats.map((i) => textes[i]).filter((t) => t);
      const texte = dits.length ? dits.join(', ') : 'lecture, x1';
      if (etatsAnnonces !== null && texte !== etatsAnnonces) $('#annonce').textContent = texte;
      etatsAnnonces = texte;
    }
    const etat = Module.etat(page);
    disposer(etat);
    // The start button of a calm start goes once the show runs, whatever
    // started it.
    if (!etat.pause && !$('#demarrer').hidden) $('#demarrer').hidden = true;
    // The marks are written only when they change: this runs every tick.
    for (const [li, index] of coches) {
      const coche = String(_vorlane_page_coche(page, index) !== 0);
      if (li.getAttribute('aria-checked') === coche) continue;
      li.classList.toggle('coche', coche === 'true');
      li.setAttribute('aria-checked', coche);
    }
    const zoom = etat.zoom;
    const echelle = zoom > 1 ? `scale(${zoom})` : '';
    if ($('#toile').style.transform !== echelle) $('#toile').style.transform = echelle;
    for (const b of document.querySelectorAll('.barre')) montrerBarre(b);
  }

  // How far a bar's thumb travels, in CSS pixels (longer under a finger).
  const courses = new Map();
  function courseDe(b) {
    if (!courses.has(b)) courses.set(b, b.querySelector('.piste').clientHeight - b.querySelector('.curseur').offsetHeight);
    return courses.get(b);
  }

  // A bar's thumb where its value puts it, touched only when it moved.
  function montrerBarre(b) {
    const v = String(_vorlane_page_barre(page, +b.dataset.barre));
    if (b.dataset.position === v) return;
    b.dataset.position = v;
    b.setAttribute('aria-valuenow', String(-v));
    const min = table.fenetre.position_min;
    const etendue = table.fenetre.position_max - min;
    b.querySelector('.curseur').style.top = Math.round(((+v - min) / etendue) * courseDe(b)) + 'px';
  }

  // The window laid out at the show's size (the client area; a script can
  // resize it): the scene below the menu bar, or alone in full screen.
  function disposer(etat) {
    const l = _vorlane_page_largeur(page), h = _vorlane_page_hauteur(page);
    const plein = etat.pleinEcran;
    if (disposee && disposee.l === l && disposee.h === h && disposee.plein === plein) return;
    disposee = {l, h, plein};
    $('#fenetre').classList.toggle('plein', plein);
    const surplus = plein ? 0 : surplusDesMenus();
    const hs = plein ? h : Math.max(0, h - MENUS - STATUS);
    $('#fenetre').style.width = l + 'px';
    $('#fenetre').style.height = h + surplus + 'px';
    const scene = $('#scene');
    scene.style.top = (plein ? 0 : MENUS + surplus) + 'px';
    scene.style.width = l + 'px';
    scene.style.height = hs + 'px';
    $('#StatusBar').style.top = h + surplus - STATUS + 'px';
    $('#StatusBar').style.width = l + 'px';
    dimensionnerEtats(l);
    const toile = $('#toile');
    if (toile.width !== l || toile.height !== hs) {
      toile.width = l;
      toile.height = hs;
      peindre(true);
    }
    placerBoutons(l);
    ajuster();
  }

  // How much taller than the desktop's the page's menu bar is.
  const surplusDesMenus = () => Math.max(0, $('#menus').offsetHeight - MENUS);

  // The buttons where the window has them, in a row as long as the window
  // leaves room for: a narrow window (a phone's) puts the rest on the next
  // rows, at the first one's left.
  function placerBoutons(l) {
    if (!boutons.length) return;
    const [, premiere] = boutons[0];
    const marge = premiere[1];
    let x = premiere[0], y = premiere[1];
    boutons.forEach(([b, place], i) => {
      if (x > premiere[0] && x + place[2] > l - marge) {
        x = premiere[0];
        y += place[3] + marge;
      }
      b.style.left = x + 'px';
      b.style.top = y + 'px';
      const suivante = boutons[i + 1];
      if (suivante) x += suivante[1][0] - place[0];
    });
  }

  // The scene's pixels onto the canvas: the rectangles that changed since
  // the last time, or all of them.
  function peindre(tout) {
    const p = _vorlane_page_image(page);
    const l = _vorlane_page_largeur(page), h = _vorlane_page_hauteur(page);
    const m = _vorlane_page_modif(page) >> 2, n = HEAP32[m];
    if (!tout && n === 0) return;
    // The image is a view of the module's own bytes, made again only when
    // they move (a new size, or the module's memory grown).
    const d = imageData && imageData.data;
    if (!d || d.buffer !== HEAPU8.buffer || d.byteOffset !== p || imageData.width !== l || imageData.height !== h) {
      imageData = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, p, l * h * 4), l, h);
    }
    // Opaque, and not waiting for the document's next frame: the scene's
    // pixels reach the screen with no layout or paint of the page.
    const ctx = $('#toile').getContext('2d', {alpha: false, desynchronized: true});
    if (tout) {
      ctx.putImageData(imageData, 0, 0);
      return;
    }
    // Their bounds in one call: the image holds the whole picture, and one
    // call costs the browser less than many small ones.
    let x0 = l, y0 = h, x1 = 0, y1 = 0;
    for (let i = 0; i < n; ++i) {
      const r = m + 1 + 4 * i;
      x0 = Math.min(x0, HEAP32[r]);
      y0 = Math.min(y0, HEAP32[r + 1]);
      x1 = Math.max(x1, HEAP32[r] + HEAP32[r + 2]);
      y1 = Math.max(y1, HEAP32[r + 1] + HEAP32[r + 3]);
    }
    ctx.putImageData(imageData, 0, 0, x0, y0, x1 - x0, y1 - y0);
  }

  // What a command asked of the page (the show's bits: 1 full screen
  // changed): full screen through the browser's API.
  function effets(e) {
    if (e > 0 && (e & 1)) {
      const plein = Module.etat(page).pleinEcran;
      if (plein && !document.fullscreenElement && document.documentElement.requestFullscreen) {
        document.documentElement.requestFullscreen().catch(() => {});
      } else if (!plein && document.fullscreenElement) {
        document.exitFullscreen().catch(() => {});
      }
    }
    apres();
  }

  // The About box: a modal dialog that takes the focus and gives it back.
  let focusAvantBoite = null;
  function ouvrirBoite() {
    if ($('#boite').hidden) focusAvantBoite = document.activeElement;
    $('#boite').hidden = false;
    $('#boite button').focus();
  }
  function fermerBoite() {
    $('#boite').hidden = true;
    if (focusAvantBoite && focusAvantBoite.focus) focusAvantBoite.focus();
    focusAvantBoite = null;
  }

  function apres(tout) {
    if (_vorlane_page_fermee(page)) fermer();
    const m = UTF8ToString(_vorlane_page_message(page));
    if (m) {
      const i = m.indexOf('\n');
      $('#boite .titre').textContent = m.slice(0, i);
      $('#boite .texte').textContent = m.slice(i + 1);
      ouvrirBoite();
    }
    montrerEtat();
    peindre(tout);
    programmer();
  }

  function touche(t) {
    effets(Module.avecTexte(t, (p) => _vorlane_page_touche(page, p, maintenant())));
  }
  function cliquer(c) {
    effets(Module.avecTexte(c, (p) => _vorlane_page_cliquer(page, p, maintenant())));
  }

  function fermer() {
    fermee = true;
    $('#fenetre').style.opacity = '0.4';
    dire('Quiter : le spectacle est arrêté (rechargez la page pour le revoir).');
  }

  // The keys of the show's table, as the desktop's shortcuts read them.
  function toucheDe(e) {
    if (e.altKey || e.metaKey) return null;
    if (e.ctrlKey) {
      if (e.key === '+' || e.key === '=') return 'Ctrl++';
      if (e.key === '-') return 'Ctrl+-';
      if (e.key === '0') return 'Ctrl+0';
      return null;
    }
    if (/^F(1|2|3|4|9|10|11|12)$/.test(e.key)) return e.key;
    const autres = {' ': 'Space', Escape: 'Escape', '.': '.', '+': '+', '-': '-'};
    return autres[e.key] || null;
  }

  function clavier() {
    document.addEventListener('keydown', (e) => {
      if (fermee || !page) return;
      // The About box is modal: Escape closes it, and the show hears nothing.
      if (!$('#boite').hidden) {
        if (e.key === 'Escape') fermerBoite();
        if (e.key === 'Escape' || e.key === 'Tab') e.preventDefault();
        return;
      }
      const cible = e.target;
      if (cible && cible.classList && cible.classList.contains('barre')) {
        // A slider's keys: up and right raise its value, a page by five,
        // Home and End to its ends.
        const i = +cible.dataset.barre, p = _vorlane_page_barre(page, i);
        const min = table.fenetre.position_min, max = table.fenetre.position_max;
        const vers = {ArrowUp: p - 1, ArrowRight: p - 1, ArrowDown: p + 1, ArrowLeft: p + 1,
                      PageUp: p - 5, PageDown: p + 5, Home: min, End: max}[e.key];
        if (vers !== undefined) {
          _vorlane_page_scroll(page, i, vers);
          e.preventDefault();
          apres();
          return;
        }
      }
      // Space and Enter press a focused button or open the help; the show
      // has them elsewhere.
      if ((e.key === ' ' || e.key === 'Enter') && cible && ['BUTTON', 'SUMMARY'].includes(cible.tagName)) return;
      const t = toucheDe(e);
      if (!t) return;
      e.preventDefault();
      if (e.repeat && !repetees.has(t)) return;
      touche(t);
    });
    // Leaving the browser's full screen by its own means leaves the show's too.
    document.addEventListener('fullscreenchange', () => {
      if (!document.fullscreenElement && Module.etat(page).pleinEcran) touche('Escape');
      ajuster();
    });
  }

  // The menu bar, as the WAI-ARIA menubar pattern has it: Tab reaches its
  // current title; the arrows move between titles and items, Enter and Space
  // run an item or open its menu, Escape closes; pointing at another title
  // while a menu is open switches to it.
  function menus() {
    const titres = [...document.querySelectorAll('#menus .titre')];
    const ouvrir = (conteneur, oui) => {
      conteneur.classList.toggle('ouvert', oui);
      const t = conteneur.classList.contains('menu') ? conteneur.querySelector('.titre') : conteneur;
      if (t.hasAttribute('aria-expanded')) t.setAttribute('aria-expanded', String(oui));
    };
    const fermerMenus = () => document.querySelectorAll('#menus .ouvert').forEach((m) => ouvrir(m, false));
    const items = (ul) => [...ul.children];
    const menuOuvert = () => document.querySelector('#menus .menu.ouvert');
    const focaliserTitre = (i) => {
      const t = titres[(i + titres.length) % titres.length];
      for (const x of titres) x.tabIndex = x === t ? 0 : -1;
      t.focus();
      return t;
    };
    // Opens the title's menu (when it has one), its first item focused.
    const deplier = (titre, premier = true) => {
      fermerMenus();
      const m = titre.parentElement, ul = m.querySelector('.deroulant');
      if (!ul) return;
      ouvrir(m, true);
      if (premier) items(ul)[0].focus();
    };
    for (const m of document.querySelectorAll('.menu')) {
      const titre = m.querySelector('.titre');
      if (!m.querySelector('.deroulant')) continue;
      titre.addEventListener('click', (e) => {
        const ouvert = m.classList.contains('ouvert');
        fermerMenus();
        if (!ouvert) ouvrir(m, true);
        e.stopPropagation();
      });
      titre.addEventListener('pointerenter', () => {
        const autre = menuOuvert();
        if (autre && autre !== m) deplier(titre, false);
      });
    }
    for (const s of document.querySelectorAll('.sous')) {
      s.addEventListener('click', (e) => {
        if (e.target === s) ouvrir(s, !s.classList.contains('ouvert'));
        e.stopPropagation();
      });
    }
    document.addEventListener('click', fermerMenus);
    // The pointer opens and runs without moving the focus into the menus,
    // so that the show's keys stay the show's.
    $('#menus').addEventListener('mousedown', (e) => e.preventDefault());
    $('#menus').addEventListener('keydown', (e) => {
      const ici = document.activeElement;
      const indexTitre = titres.indexOf(ici);
      let gere = true;
      if (indexTitre >= 0) {
        if (e.key === 'ArrowRight') focaliserTitre(indexTitre + 1);
        else if (e.key === 'ArrowLeft') focaliserTitre(indexTitre - 1);
        else if (e.key === 'Home') focaliserTitre(0);
        else if (e.key === 'End') focaliserTitre(titres.length - 1);
        else if (['ArrowDown', 'ArrowUp', 'Enter', ' '].includes(e.key)) {
          if (ici.parentElement.querySelector('.deroulant')) {
            deplier(ici, false);
            const liste = items(ici.parentElement.querySelector('.deroulant'));
            liste[e.key === 'ArrowUp' ? liste.length - 1 : 0].focus();
          } else if (e.key === 'Enter' || e.key === ' ') {
            ici.click();
          }
        } else if (e.key === 'Escape') fermerMenus();
        else gere = false;
      } else if (ici && ici.parentElement && ici.parentElement.getAttribute('role') === 'menu') {
        const ul = ici.parentElement, liste = items(ul), i = liste.indexOf(ici);
        const sousMenu = ul.parentElement.classList.contains('sous') ? ul.parentElement : null;
        const titre = ici.closest('.menu').querySelector('.titre');
        if (e.key === 'ArrowDown') liste[(i + 1) % liste.length].focus();
        else if (e.key === 'ArrowUp') liste[(i - 1 + liste.length) % liste.length].focus();
        else if (e.key === 'Home') liste[0].focus();
        else if (e.key === 'End') liste[liste.length - 1].focus();
        else if ((e.key === 'ArrowRight' || e.key === 'Enter' || e.key === ' ') && ici.classList.contains('sous')) {
          ouvrir(ici, true);
          items(ici.querySelector('.deroulant'))[0].focus();
        } else if (e.key === 'Enter' || e.key === ' ') {
          ici.click();
          focaliserTitre(titres.indexOf(titre));
        } else if ((e.key === 'ArrowLeft' || e.key === 'Escape') && sousMenu) {
          ouvrir(sousMenu, false);
          sousMenu.focus();
        } else if (e.key === 'Escape') {
          fermerMenus();
          focaliserTitre(titres.indexOf(titre));
        } else if (e.key === 'ArrowRight' || e.key === 'ArrowLeft') {
          const t = focaliserTitre(titres.indexOf(titre) + (e.key === 'ArrowRight' ? 1 : -1));
          deplier(t);
          if (!t.parentElement.querySelector('.deroulant')) t.focus();
        } else if (e.key === 'Tab') {
          fermerMenus();
          gere = false;
        } else gere = false;
      } else {
        gere = false;
      }
      if (gere) {
        e.preventDefault();
        e.stopPropagation();
      }
    });
    for (const el of document.querySelectorAll('[data-controle]')) {
      el.addEventListener('click', (e) => {
        fermerMenus();
        e.stopPropagation();
        if (!fermee) cliquer(el.dataset.controle);
      });
    }
    for (const el of document.querySelectorAll('[data-touche]')) {
      el.addEventListener('click', (e) => {
        fermerMenus();
        e.stopPropagation();
        if (!fermee) touche(el.dataset.touche);
      });
    }
    $('#boite button').addEventListener('click', fermerBoite);
  }

  // The scroll bars: arrows and track by one step, the thumb dragged; up
  // raises the value the scene uses (the position goes down).
  function barres() {
    for (const b of document.querySelectorAll('.barre')) {
      const i = +b.dataset.barre;
      const vers = (v) => { _vorlane_page_scroll(page, i, v); apres(); };
      const position = () => _vorlane_page_barre(page, i);
      b.querySelector('.haut').addEventListener('pointerdown', (e) => { e.preventDefault(); vers(position() - 1); });
      b.querySelector('.bas').addEventListener('pointerdown', (e) => { e.preventDefault(); vers(position() + 1); });
      b.addEventListener('wheel', (e) => {
        e.preventDefault();
        if (e.deltaY) vers(position() + (e.deltaY < 0 ? -1 : 1));
      }, {passive: false});
      const piste = b.querySelector('.piste'), curseur = b.querySelector('.curseur');
      piste.addEventListener('pointerdown', (e) => {
        if (e.target === curseur) return;
        e.preventDefault();
        const haut = curseur.getBoundingClientRect().top;
        vers(position() + (e.clientY < haut ? -1 : 1));
      });
      curseur.addEventListener('pointerdown', (e) => {
        e.preventDefault();
        curseur.setPointerCapture(e.pointerId);
        const y0 = e.clientY, v0 = position();
        const bouger = (m) => {
          const etendue = table.fenetre.position_max - table.fenetre.position_min;
          const v = Math.round(v0 + (m.clientY - y0) * (etendue / courseDe(b)));
          const borne = Math.max(table.fenetre.position_min, Math.min(table.fenetre.position_max, v));
          if (v !== position()) vers(borne);
        };
        const fin = () => {
          curseur.removeEventListener('pointermove', bouger);
          curseur.removeEventListener('pointerup', fin);
          curseur.removeEventListener('pointercancel', fin);
        };
        curseur.addEventListener('pointermove', bouger);
        curseur.addEventListener('pointerup', fin);
        curseur.addEventListener('pointercancel', fin);
      });
    }
  }

  // The window in the room the page has for it, never scaled: where the
  // viewport (a phone's layout viewport) is smaller than the window, the
  // window takes the viewport's size, as a user resizing the desktop's
  // window gives it one, and the show lays its views out for it; in the
  // browser's full screen it takes the whole screen. Every line and dot of
  // the scene stays a pixel of the screen.
  function ajuster() {
    if (!page || !voulue) return;
    const racine = document.documentElement;
    const plein = !!document.fullscreenElement;
    racine.classList.toggle('plein-ecran', plein);
    const l = plein ? racine.clientWidth : Math.min(voulue.l, racine.clientWidth);
    const h = plein ? racine.clientHeight : Math.min(voulue.h, racine.clientHeight - surplusDesMenus());
    // Asked once a size: the show clamps what it is given to its own bounds.
    if (demandee && demandee.l === l && demandee.h === h) return;
    demandee = {l, h};
    if (l === _vorlane_page_largeur(page) && h === _vorlane_page_hauteur(page)) return;
    _vorlane_page_redimensionner(page, l, h);
    montrerEtat();
  }

  // The browser's clock feeds the show's: the page wakes when the show's
  // next tick or re-arm falls due, and not at all while it is paused.
  // Hidden time is left out, so the show resumes where it was with no burst
  // of ticks.
  let reveil = null;
  function programmer() {
    if (reveil !== null) clearTimeout(reveil);
    reveil = null;
    if (fermee || cache !== null || !page) return;
    const echeance = _vorlane_page_prochain(page);
    if (echeance >= 0) reveil = setTimeout(eveil, Math.max(0, echeance - maintenant()));
  }
  function eveil() {
    reveil = null;
    const n = _vorlane_page_horloge(page, maintenant());
    if (n > 0) {
      ticks += n;
      montrerEtat(false);
      peindre(false);
    }
    programmer();
  }
  function horloge() {
    document.addEventListener('visibilitychange', () => {
      if (document.hidden) {
        if (cache === null) cache = performance.now();
      } else if (cache !== null) {
        decalage += performance.now() - cache;
        cache = null;
      }
      programmer();
    });
    programmer();
  }

  Module.onRuntimeInitialized = function () {
    const decimal = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === 'decimal');
    if (decimal && decimal.value.length === 1) separateur = decimal.value.charCodeAt(0);
    table = JSON.parse(UTF8ToString(_vorlane_page_table()));
    $('#toile').setAttribute('aria-label', table.noms.scene);
    $('#StatusBar').setAttribute('aria-label', table.noms.barre_etat);
    creerControles();
    options = lireAdresse();
    decalage = performance.now();
    creerStatusBar();
    // Reduced motion asked for: the first picture, paused, and a way to start.
    const calme = matchMedia('(prefers-reduced-motion: reduce)').matches && !options.split('\n').includes('--paused');
    executerSurLaPage(new TextEncoder().encode(calme ? 'tick\npress Space\n' : ''));
    if (!page) {
      dire("Le spectacle n'a pas pu démarrer.");
      return;
    }
    menus();
    barres();
    clavier();
    window.addEventListener('resize', ajuster);
    window.addEventListener('resize', () => dimensionnerEtats(etats.largeur));
    if (calme) {
      const b = $('#demarrer');
      b.hidden = false;
      b.addEventListener('click', (e) => {
        e.stopPropagation();
        b.hidden = true;
        if (Module.etat(page).pause) touche('Space');
      });
    }
    horloge();
    window.vorlane.ready = true;
  };

  // For tests and the curious: the headless runner's script language on a
  // fresh show started as the address says. It returns what vorlane-headless
  // prints, and the page then shows the picture the script left and goes on
  // from it.
  window.vorlane = {
    ready: false,
    run(texte) {
      return new TextDecoder().decode(executerSurLaPage(new TextEncoder().encode(texte)).sortie);
    },
    runBytes(octets) {
      return executerSurLaPage(octets);
    },
    key: (t) => touche(t),
    click: (c) => cliquer(c),
    // The show's state: pause, pleinEcran, vueUnique, axes, animation
    // (jet, volcano, fireworks, tornado or null), zoom.
    state: () => Module.etat(page),
    // Ticks run on the page's clock since it opened.
    ticks: () => ticks,
    // The boxes (x, y, width, height) where the picture's texts were
    // written, in the scene's pixels; null when there were too many to keep.
    texts() {
      const p = _vorlane_page_textes(page) >> 2, n = HEAP32[p];
      if (n < 0) return null;
      return Array.from({length: n}, (_, i) => Array.from(HEAP32.subarray(p + 1 + 4 * i, p + 5 + 4 * i)));
    },
    // The worst tick (the tornado in four views with the axes, its 5000
    // specks all in flight), n times from that same state, timed with the
    // page's clock: the tick alone, then the tick and its painting, in
    // milliseconds. The show is left in that state.
    worstTick(n) {
      _vorlane_page_pire_preparer(page);
      const tick = [], peint = [];
      for (let i = 0; i < n; ++i) {
        _vorlane_page_pire_restaurer(page);
        peindre(false);
        const t0 = performance.now();
        _vorlane_page_pire_tick(page);
        const t1 = performance.now();
        peindre(false);
        const t2 = performance.now();
        tick.push(t1 - t0);
        peint.push(t2 - t0);
      }
      montrerEtat();
      return {tick, peint};
    },
  };
})();
