// The page front end: hands the show (vorlane_page.js, the core in
// WebAssembly) the user's keys, clicks and bars and the browser's time, and
// presents the one report each call gives back: the scene's pixels on the
// canvas, the status panels, the bars, the check marks, what a screen reader
// is told. What the window holds, how it is named, stepped and laid out and
// what is announced are the show's model (the table it hands out, and the
// reports): this file maps them onto the page's elements.
'use strict';

var Module = {};

(function () {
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
  let table = null;      // the window's model, from the show
  let look = null;       // its fonts, heights and colours
  let police = '';       // the window's font, as a canvas writes it
  let enPause = false, pleinEcran = false, zoom = 1;
  const panneaux = [];   // the status panels (their text nodes), read by screen readers
  const textes = [];     // the panels' texts, as last painted
  let enRetard = 0;      // the panels whose text node is behind their painted text
  let ecritsA = 0;       // when the text nodes were last written (page time)
  let etats = null;      // the status bar's canvas: its context, the panels' places, the size
  let etatsMasque = 0;   // the state panels (pause, speed, zoom), as bits
  const coches = [];     // the items with a check mark, and their index in the table
  const boutons = [];    // the buttons over the scene
  const barres = [];     // the sliders, by bar
  let derniereAnnonce = '';
  const repetees = new Set();  // the keys that act again when held
  // The text's baseline in a caption's box, for the window's font.
  const ASCENT = 10;
  // The show's sound (son.js), where the browser can play it; the Son item
  // and its key.
  const son = SonDeLaPage.disponible() ? new SonDeLaPage(dire) : null;
  const ITEM_SON = 'son_menu', TOUCHE_SON = 'M';
  const SON_INDISPONIBLE = 'Aucune sortie son : ce navigateur ne peut pas jouer le son (Web Audio, AudioWorklet).';
  let bitSon = 0;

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
    ctx.font = police;
    return Math.max(1, Math.round(ctx.measureText(texte).width));
  };
  Module.dessinerTexte = function (texte, pixels, largeur, hauteur) {
    const ctx = contexte();
    ctx.canvas.width = largeur;
    ctx.canvas.height = hauteur;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, largeur, hauteur);
    ctx.font = police;
    ctx.fillStyle = look.gris_texte;
    ctx.textBaseline = 'alphabetic';
    ctx.fillText(texte, 0, ASCENT);
    const d = ctx.getImageData(0, 0, largeur, hauteur).data;
    const base = pixels >> 2;
    for (let i = 0; i < largeur * hauteur; ++i) {
      HEAPU32[base + i] = (0xff000000 | (d[4 * i] << 16) | (d[4 * i + 1] << 8) | d[4 * i + 2]) >>> 0;
    }
  };

  // A message of the page, kept in view until the user closes them; the
  // same message again is not said twice. Its paragraph.
  function dire(texte) {
    const messages = $('#messages');
    const deja = [...messages.querySelectorAll('p')].find((p) => p.textContent === texte);
    if (deja) return deja;
    if (!messages.querySelector('.fermer')) {
      const b = document.createElement('button');
      b.className = 'fermer';
      b.textContent = 'Fermer';
      b.addEventListener('click', () => messages.replaceChildren());
      messages.appendChild(b);
    }
    const p = document.createElement('p');
    p.textContent = texte;
    return messages.appendChild(p);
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
    if (nouvelle) adopter(nouvelle);
    return {sortie, statut};
  }

  // A new show becomes the page's: placed in the page's room, then shown
  // whole, once; with entre, what comes between (the page's first show
  // waits for a turn of the page's events there).
  async function adopter(nouvelle, entre = null) {
    if (page) _vorlane_page_detruire(page);
    page = nouvelle;
    fermee = false;
    montrerArret(false);
    $('#boite').hidden = true;
    voulue = {l: _vorlane_page_largeur(page), h: _vorlane_page_hauteur(page)};
    _vorlane_page_vouloir(page);
    disposee = null;
    demandee = null;
    derniereAnnonce = '';
    placer();
    if (entre) await entre();
    presenter(Module.rapport(_vorlane_page_tout(page, separateur)), {tout: true, silence: true});
  }

  // What each parameter of the address takes, as the runner's options do
  // (its --help), said in the page's words when a value is refused.
  const valeursPermises = {
    seed: 'La graine est un nombre entier de 0 à 4294967295.',
    animation: "L'animation est jet, volcano, fireworks ou tornado.",
    views: 'Les vues sont 1 ou 4.',
    speed: 'La vitesse est 1/4, 1/2, 1, 2 ou 4.',
    zoom: 'Le zoom est 1, 2, 3 ou 4.',
    cycle: 'Le cycle est un nombre de secondes de 1 à 86400.',
    paused: 'La pause est 1 ou 0.',
    axes: 'Les axes sont 1 ou 0.',
  };
  // A refused value, quoted in a message: its first 40 characters.
  const refus = (nom, valeur) =>
    `« ${nom}=${[...valeur].length > 40 ? [...valeur].slice(0, 40).join('') + '…' : valeur} » : ignoré. ${valeursPermises[nom]}`;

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
        dire(refus(nom, valeur));
        continue;
      }
      const c = controle(valeur);
      if (c) {
        dire(`« ${nom} » : ignoré, sa valeur contient un caractère de contrôle (${c}).`);
        continue;
      }
      if (executer(new Uint8Array(0), essai.join('\n')).statut !== 0) {
        dire(refus(nom, valeur));
        continue;
      }
      mots.push(...essai);
    }
    return mots.join('\n');
  }

  // The window's look as the show's model gives it: page.css has it as the
  // variables the page was built with (web/style.cpp); the texts of the
  // scene are written in its font.
  function appliquerApparence() {
    police = `${look.taille_police}px "${look.police}", "${look.police_secours}", sans-serif`;
  }

  // The WAI-ARIA role of each of the model's roles of a menu's entries.
  const rolesAria = {menu: 'menuitem', item: 'menuitem', item_coche: 'menuitemcheckbox', item_radio: 'menuitemradio'};
  // A key as the help and the menus write it (a real minus sign), and as
  // aria-keyshortcuts names it.
  const libelle = (touche) => touche.replace(/-$/, '\u2212');
  const aria = (touche) => touche.replace(/^Ctrl\+\+$/, 'Control+Plus').replace(/^Ctrl\+/, 'Control+');

  // The window's menus, buttons, scroll panel and bars, built from the
  // show's table of the window's controls, as the desktop's window is.
  function creerControles() {
    const element = (balise, classe, id) => {
      const e = document.createElement(balise);
      if (classe) e.className = classe;
      if (id) e.id = id;
      return e;
    };
    const placer = (e, place) => {
      e.style.left = place[0] + 'px';
      e.style.top = place[1] + 'px';
      e.style.width = place[2] + 'px';
      e.style.height = place[3] + 'px';
    };
    const menus = {}, panneauxDeScene = {};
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
            menus[c.nom].setAttribute('aria-label', c.dit);
            titre.setAttribute('aria-haspopup', 'menu');
            titre.setAttribute('aria-expanded', 'false');
            div.appendChild(menus[c.nom]);
          } else {
            titre.dataset.controle = c.nom;
          }
          $('#menus').appendChild(div);
        } else {
          // An entry is named by its caption alone: the check mark and the
          // submenu's arrow are drawn with no text for a screen reader
          // (page.css), the key shown beside it is hidden from one and given
          // as its shortcut.
          const li = element('li', c.genre === 'menu' ? 'sous' : '', c.nom);
          li.appendChild(element('span', 'libelle')).textContent = c.dit;
          li.setAttribute('role', rolesAria[c.role]);
          li.tabIndex = -1;
          if (c.genre === 'menu') {
            li.setAttribute('aria-haspopup', 'menu');
            li.setAttribute('aria-expanded', 'false');
            menus[c.nom] = element('ul', 'deroulant');
            menus[c.nom].setAttribute('role', 'menu');
            menus[c.nom].setAttribute('aria-label', c.dit);
            li.appendChild(menus[c.nom]);
          } else {
            // The page's own items are the show's keys.
            if (c.supplement) li.dataset.touche = c.touche;
            else li.dataset.controle = c.nom;
            if (c.raccourci) {
              const kbd = li.appendChild(element('kbd'));
              kbd.textContent = libelle(c.raccourci);
              kbd.setAttribute('aria-hidden', 'true');
              li.setAttribute('aria-keyshortcuts', aria(c.raccourci));
            }
            if (c.role === 'item_coche' || c.role === 'item_radio') coches.push([li, c.index]);
            if (c.nom === ITEM_SON) {
              bitSon = 1 << c.index;
              // As the desktop's window without a sound output: greyed out, and why.
              if (!son) {
                li.setAttribute('aria-disabled', 'true');
                li.title = SON_INDISPONIBLE;
              }
            }
          }
          parent.appendChild(li);
        }
      } else if (c.genre === 'bouton') {
        const b = element('button', 'bouton', c.nom);
        b.dataset.controle = c.nom;
        b.textContent = c.texte;
        b.style.width = c.place[2] + 'px';
        boutons.push(b);
        $('#scene').insertBefore(b, $('#demarrer'));
      } else if (c.genre === 'panneau') {
        panneauxDeScene[c.nom] = $('#scene').insertBefore(element('div', 'groupe', c.nom), $('#demarrer'));
        placer(panneauxDeScene[c.nom], c.place);
      } else if (c.genre === 'libelle') {
        const l = panneauxDeScene[c.parent].appendChild(element('div', 'libelle-barres', c.nom));
        l.textContent = c.texte;
        l.style.left = c.place[0] + 'px';
        l.style.top = c.place[1] + 'px';
      } else if (c.genre === 'barre') {
        // A slider named as its status panel names it, whose value is the
        // one that panel shows (the bar's position, negated: up raises it).
        const b = element('div', 'barre', c.nom);
        b.dataset.barre = barres.length;
        barres.push(b);
        b.style.left = c.place[0] + 'px';
        b.style.top = c.place[1] + 'px';
        b.tabIndex = 0;
        b.setAttribute('role', 'slider');
        b.setAttribute('aria-label', c.dit);
        b.setAttribute('aria-orientation', 'vertical');
        b.setAttribute('aria-valuemin', table.fenetre.valeur_min);
        b.setAttribute('aria-valuemax', table.fenetre.valeur_max);
        b.appendChild(element('div', 'fleche haut'));
        b.appendChild(element('div', 'piste')).appendChild(element('div', 'curseur'));
        b.appendChild(element('div', 'fleche bas'));
        panneauxDeScene[c.parent].appendChild(b);
      }
    }
    for (const t of table.touches) if (t.repete) repetees.add(t.nom);
    for (const i of table.etats) etatsMasque |= 1 << i;
  }

  // The status bar: its panels (boxes and text nodes, which screen readers
  // read), and over them a canvas the texts are painted on. Painted, a
  // panel that changed costs the page no document frame: the canvas does
  // not wait for one (desynchronized), where a text node written every tick
  // would cost the browser more than the show itself.
  function creerStatusBar() {
    const barre = $('#StatusBar');
    const places = [];
    for (const [x, l] of table.panneaux) {
      const d = document.createElement('div');
      d.className = 'panneau';
      d.style.left = x + 'px';
      d.style.width = l - 2 + 'px';
      panneaux.push(d.appendChild(document.createTextNode('')));
      barre.appendChild(d);
      textes.push('');
      // Inside the panel's border (the text clipped there), and where its
      // padding puts the text.
      places.push([x + 1, 2, l - 4, look.hauteur_etat - 4, x + 3]);
    }
    const toile = document.createElement('canvas');
    toile.id = 'etats';
    toile.setAttribute('aria-hidden', 'true');
    barre.appendChild(toile);
    // The panels' font, and their texts' baseline, as the panels lay a text out.
    const p = panneaux[0].parentNode;
    const repere = p.appendChild(document.createElement('span'));
    repere.style.cssText = 'display: inline-block; width: 0; height: 0';
    const policeEtat = getComputedStyle(p).font;
    const ligne = repere.offsetTop;
    repere.remove();
    etats = {toile, ctx: null, places, police: policeEtat, ligne, largeur: 0, ratio: 0};
  }

  // The status bar's canvas at the bar's width and the screen's pixel
  // ratio, every panel painted again when either changed.
  function dimensionnerEtats(largeur) {
    const ratio = window.devicePixelRatio || 1;
    if (etats.largeur === largeur && etats.ratio === ratio) return;
    etats.largeur = largeur;
    etats.ratio = ratio;
    const hauteur = replierStatusBar(largeur) * look.hauteur_etat;
    etats.toile.width = Math.round(largeur * ratio);
    etats.toile.height = Math.round(hauteur * ratio);
    etats.toile.style.width = largeur + 'px';
    etats.toile.style.height = hauteur + 'px';
    etats.ctx = etats.toile.getContext('2d', {desynchronized: true});
    etats.ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    for (let i = 0; i < textes.length; ++i) peindrePanneau(i);
  }

  // The status bar's panels in rows as wide as the window, where the window
  // is narrower than the bar (a phone's, a browser zoomed in): a caption
  // with the number it announces, each where it fits on its row, else at
  // the start of the next. In a window as wide as the bar, one row: the
  // model's places. Each panel's x and row.
  function placesDesPanneaux(largeur) {
    const places = [];
    let x = 0, rang = 0;
    for (let i = 0; i < table.panneaux.length;) {
      const n = table.panneaux[i][2] && i + 1 < table.panneaux.length ? 2 : 1;
      const groupe = table.panneaux.slice(i, i + n);
      const l = groupe.reduce((somme, [, lp]) => somme + lp, 0);
      if (x > 0 && x + l > largeur) {
        x = 0;
        ++rang;
      }
      for (const [, lp] of groupe) {
        places.push([x, rang]);
        x += lp;
      }
      i += n;
    }
    return places;
  }
  // How much taller than the desktop's the page's status bar is, in a
  // window this wide.
  const surplusDeLaBarre = (largeur) => placesDesPanneaux(largeur).at(-1)[1] * look.hauteur_etat;

  // The panels and their painted texts where placesDesPanneaux puts them;
  // the number of rows.
  function replierStatusBar(largeur) {
    const places = placesDesPanneaux(largeur);
    places.forEach(([x, rang], i) => {
      const l = table.panneaux[i][1], y = rang * look.hauteur_etat;
      const d = panneaux[i].parentNode;
      d.style.left = x + 'px';
      d.style.top = y + 1 + 'px';
      etats.places[i] = [x + 1, y + 2, l - 4, look.hauteur_etat - 4, x + 3];
    });
    const rangs = places.at(-1)[1] + 1;
    $('#StatusBar').style.height = rangs * look.hauteur_etat + 'px';
    return rangs;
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

  // Said once to a screen reader: the status region's text. The same words
  // again (the speed at its end, pressed twice) are made a new text.
  function annoncer(texte) {
    const t = texte === derniereAnnonce ? texte + '\u00a0' : texte;
    derniereAnnonce = t;
    $('#annonce').textContent = t;
  }

  // What a call into the show changed, presented. quand.tout: the user acted
  // (every panel's text node is written at once); quand.silence: a new show,
  // which announces nothing.
  function presenter(r, quand = {}) {
    if (!r) return;
    const c = r.changements;
    ticks += r.ticks;
    enPause = r.pause;
    if (c.fermee) fermer();
    if (c.barres) for (const b of barres) montrerBarre(b, r.positions[+b.dataset.barre], r.valeurs[+b.dataset.barre]);
    if (c.marques) {
      for (const [li, index] of coches) {
        const coche = String((r.marques & (1 << index)) !== 0);
        li.classList.toggle('coche', coche === 'true');
        li.setAttribute('aria-checked', coche);
      }
    }
    // What the scene shows, read with the canvas: its description.
    if (c.description) $('#description').textContent = r.description;
    // The panels whose value changed are painted again; their text nodes
    // are written out when the user acted, when a state panel changed, and
    // otherwise at most once a second.
    for (let i = 0; i < panneaux.length; ++i) {
      if (!(r.panneaux & (1 << i))) continue;
      textes[i] = r.textes[i];
      peindrePanneau(i);
    }
    enRetard |= r.panneaux;
    if (enRetard && (quand.tout || (r.panneaux & etatsMasque) || maintenant() - ecritsA >= 1000)) {
      for (let i = 0; i < panneaux.length; ++i) if (enRetard & (1 << i)) panneaux[i].nodeValue = textes[i];
      enRetard = 0;
      ecritsA = maintenant();
    }
    if (r.annonce && !quand.silence) annoncer(r.annonce);
    if (c.plein_ecran) pleinEcranDuNavigateur(r.pleinEcran);
    pleinEcran = r.pleinEcran;
    zoom = r.zoom;
    const entieres = peinturesEntieres;
    if (c.zoom || c.disposition || c.plein_ecran || quand.tout) disposer(r);
    // The play control of a calm start follows the pause.
    montrerLecture();
    if (c.a_propos) ouvrirBoite(r.aPropos);
    // The whole picture again, unless a report presented while laying the
    // window out (its new room) painted it already.
    peindre((c.disposition || quand.tout || !toileEntiere) && peinturesEntieres === entieres);
    if (c.horaire || quand.tout) programmer(r.prochain);
    suivreLeSon(r);
  }

  // The show's sound after each report: its new frames to the worklet, the
  // fade that ends it too. Turned on, the AudioContext is made or resumed,
  // inside the user's click or key (the browser lets it play then); turned
  // off, suspended once the fade has played.
  function suivreLeSon(r) {
    if (!son) return;
    const allume = (r.marques & bitSon) !== 0;
    if (allume && !son.allume) son.allumer();
    if (!son.ouvert) return;
    const p = _vorlane_page_son(page) >> 2, n = HEAP32[p + 1], joue = HEAP32[p + 2] !== 0;
    if (n > 0 || (!joue && son.joue)) {
      const debut = HEAPU32[p] >> 1;
      son.jouer(HEAP16.slice(debut, debut + 2 * n), !joue);
    }
    son.joue = joue;
    if (!allume) son.eteindre();
  }

  // How far a bar's thumb travels, in CSS pixels (longer under a finger).
  function courseDe(b) {
    return b.querySelector('.piste').clientHeight - b.querySelector('.curseur').offsetHeight;
  }

  // A bar's thumb where its position puts it, and the value it shows,
  // touched only when it moved.
  function montrerBarre(b, position, valeur) {
    const v = String(position);
    if (b.dataset.position === v) return;
    b.dataset.position = v;
    b.setAttribute('aria-valuenow', String(valeur));
    const min = table.fenetre.position_min;
    const etendue = table.fenetre.position_max - min;
    b.querySelector('.curseur').style.top = Math.round(((position - min) / etendue) * courseDe(b)) + 'px';
  }

  // The window laid out at the show's size (the client area; a script can
  // resize it): the scene below the menu bar, or alone in full screen.
  function disposer(r) {
    const plein = r.pleinEcran;
    const echelle = r.zoom > 1 ? `scale(${r.zoom})` : '';
    if ($('#toile').style.transform !== echelle) $('#toile').style.transform = echelle;
    // The scene's size on the page, and the canvas's in its pixels.
    const a = affichage();
    const l = a.el, hs = a.eh, h = plein ? hs : hs + look.hauteur_menus + look.hauteur_etat;
    if (disposee && disposee.l === l && disposee.h === h && disposee.plein === plein &&
        disposee.pl === a.l && disposee.ph === a.h) return;
    disposee = {l, h, plein, pl: a.l, ph: a.h};
    $('#fenetre').classList.toggle('plein', plein);
    $('#fenetre').classList.add('disposee');
    const surplus = plein ? 0 : surplusDesMenus();
    $('#fenetre').style.width = l + 'px';
    $('#fenetre').style.height = h + surplus + (plein ? 0 : surplusDeLaBarre(l)) + 'px';
    const scene = $('#scene');
    scene.style.top = (plein ? 0 : look.hauteur_menus + surplus) + 'px';
    scene.style.width = l + 'px';
    scene.style.height = hs + 'px';
    $('#StatusBar').style.top = h + surplus - look.hauteur_etat + 'px';
    $('#StatusBar').style.width = l + 'px';
    dimensionnerEtats(l);
    const toile = $('#toile');
    toile.style.width = a.mode ? l + 'px' : '';
    toile.style.height = a.mode ? hs + 'px' : '';
    if (toile.width !== a.l || toile.height !== a.h) {
      toile.width = a.l;
      toile.height = a.h;
      toileEntiere = false;
    }
    placerBoutons(l);
    ajuster();
  }

  // How much taller than the desktop's the page's menu bar is.
  const surplusDesMenus = () => Math.max(0, $('#menus').offsetHeight - look.hauteur_menus);

  // The buttons where the model puts them for a scene this wide.
  function placerBoutons(l) {
    const p = _vorlane_page_boutons(page, l) >> 2;
    boutons.forEach((b, i) => {
      b.style.left = HEAP32[p + 4 * i] + 'px';
      b.style.top = HEAP32[p + 4 * i + 1] + 'px';
    });
  }

  // The scene's pixels onto the canvas: what changed since the last time,
  // or all of it. A canvas given a new size is blank until painted whole.
  let toileEntiere = false, peinturesEntieres = 0;
  function peindre(tout) {
    const p = _vorlane_page_image(page);
    const {il: l, ih: h} = affichage();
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
      toileEntiere = true;
      ++peinturesEntieres;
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

  // Full screen through the browser's API, as the show wants it.
  function pleinEcranDuNavigateur(plein) {
    if (plein && !document.fullscreenElement && document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(() => {});
    } else if (!plein && document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    }
  }

  // The About box: a modal dialog that takes the focus and gives it back.
  let focusAvantBoite = null;
  function ouvrirBoite(message) {
    const i = message.indexOf('\n');
    $('#boite .titre').textContent = message.slice(0, i);
    $('#boite .texte').textContent = message.slice(i + 1);
    if ($('#boite').hidden) focusAvantBoite = document.activeElement;
    $('#boite').hidden = false;
    $('#boite button').focus();
  }
  function fermerBoite() {
    $('#boite').hidden = true;
    if (focusAvantBoite && focusAvantBoite.focus) focusAvantBoite.focus();
    focusAvantBoite = null;
  }

  function touche(t) {
    if (t === TOUCHE_SON && !son) {
      dire(SON_INDISPONIBLE);
      return;
    }
    presenter(Module.rapport(Module.avecTexte(t, (p) => _vorlane_page_touche(page, p, maintenant()))), {tout: true});
  }
  function cliquer(c) {
    presenter(Module.rapport(Module.avecTexte(c, (p) => _vorlane_page_cliquer(page, p, maintenant()))), {tout: true});
  }
  function deplacer(i, position) {
    presenter(Module.rapport(_vorlane_page_scroll(page, i, position, maintenant())), {tout: true});
  }
  function pas(i, nom) {
    presenter(Module.rapport(_vorlane_page_pas(page, i, table.pas.indexOf(nom), maintenant())), {tout: true});
  }

  function fermer() {
    fermee = true;
    montrerArret(true);
  }

  // Quiter closed the window: the page says the show has stopped and offers
  // a new one, its button the one thing left to focus (the window and the
  // help inert, out of the keyboard's and a screen reader's reach).
  function montrerArret(arrete) {
    const arret = $('#arret');
    if (arret.hidden === !arrete) return;
    for (const e of [$('#fenetre'), $('#aide')]) e.inert = arrete;
    $('#fenetre').classList.toggle('fermee', arrete);
    arret.hidden = !arrete;
    if (arrete) $('#relancer').focus();
  }

  // The keys of the show's table, as the desktop's shortcuts read them.
  // Ctrl with +, - or 0 is the browser's own zoom, left to it: the scene's
  // zoom is in the Afficher menu.
  function toucheDe(e) {
    if (e.altKey || e.metaKey || e.ctrlKey) return null;
    if (/^F(1|2|3|4|9|10|11|12)$/.test(e.key)) return e.key;
    const autres = {' ': 'Space', Escape: 'Escape', '.': '.', '+': '+', '-': '-', m: 'M', M: 'M'};
    return autres[e.key] || null;
  }

  // A slider's keys, as the model names its steps.
  const pasDesTouches = {ArrowUp: 'haut', ArrowDown: 'bas', ArrowLeft: 'gauche', ArrowRight: 'droite',
                         PageUp: 'page_haut', PageDown: 'page_bas', Home: 'debut', End: 'fin'};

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
      if (cible && cible.classList && cible.classList.contains('barre') && pasDesTouches[e.key]) {
        pas(+cible.dataset.barre, pasDesTouches[e.key]);
        e.preventDefault();
        return;
      }
      // Space and Enter press a focused button or open the help; the show
      // has them elsewhere.
      if ((e.key === ' ' || e.key === 'Enter') && cible && ['BUTTON', 'SUMMARY'].includes(cible.tagName)) return;
      // Escape on a control takes the keyboard back to the scene (out of
      // full screen, where it is the show's key).
      if (e.key === 'Escape' && !pleinEcran && cible !== document.body && cible !== $('#toile') &&
          !cible.closest('#menus')) {
        $('#toile').focus();
        e.preventDefault();
        return;
      }
      const t = toucheDe(e);
      if (!t) return;
      e.preventDefault();
      if (e.repeat && !repetees.has(t)) return;
      touche(t);
    });
    // Leaving the browser's full screen by its own means leaves the show's too.
    document.addEventListener('fullscreenchange', () => {
      if (!document.fullscreenElement && pleinEcran) touche('Escape');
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
        if (e.target === s || e.target.parentElement === s) ouvrir(s, !s.classList.contains('ouvert'));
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

  // Held down, a bar's arrow or its track acts again as a desktop scroll
  // bar's does: once at once, then after a pause at a steady rate, until the
  // pointer is let go (the track's, until the thumb reaches the pointer).
  const DELAI_REPETITION = 300, PERIODE_REPETITION = 50;
  function repeter(element, e, action) {
    e.preventDefault();
    element.setPointerCapture(e.pointerId);
    let minuterie = null;
    const fin = () => {
      clearTimeout(minuterie);
      element.removeEventListener('pointerup', fin);
      element.removeEventListener('pointercancel', fin);
      element.removeEventListener('lostpointercapture', fin);
    };
    const encore = () => {
      if (fermee || !action()) return fin();
      minuterie = setTimeout(encore, PERIODE_REPETITION);
    };
    element.addEventListener('pointerup', fin);
    element.addEventListener('pointercancel', fin);
    element.addEventListener('lostpointercapture', fin);
    if (!action()) return fin();
    minuterie = setTimeout(encore, DELAI_REPETITION);
  }

  // The scroll bars: arrows and track by one step (repeating while held),
  // the thumb dragged, the wheel; up raises the value the scene uses (the
  // position goes down).
  function barresALaSouris() {
    for (const b of barres) {
      const i = +b.dataset.barre;
      const position = () => +b.dataset.position;
      const vers = (v) => {
        const avant = position();
        deplacer(i, v);
        return position() !== avant;
      };
      b.querySelector('.haut').addEventListener('pointerdown', (e) => repeter(e.currentTarget, e, () => vers(position() - 1)));
      b.querySelector('.bas').addEventListener('pointerdown', (e) => repeter(e.currentTarget, e, () => vers(position() + 1)));
      b.addEventListener('wheel', (e) => {
        e.preventDefault();
        if (e.deltaY) vers(position() + (e.deltaY < 0 ? -1 : 1));
      }, {passive: false});
      const piste = b.querySelector('.piste'), curseur = b.querySelector('.curseur');
      piste.addEventListener('pointerdown', (e) => {
        if (e.target === curseur) return;
        const y = e.clientY;
        repeter(piste, e, () => {
          const r = curseur.getBoundingClientRect();
          if (y >= r.top && y < r.bottom) return false;
          return vers(position() + (y < r.top ? -1 : 1));
        });
      });
      curseur.addEventListener('pointerdown', (e) => {
        e.preventDefault();
        e.stopPropagation();
        curseur.setPointerCapture(e.pointerId);
        const y0 = e.clientY, v0 = position(), course = courseDe(b);
        const bouger = (m) => {
          const etendue = table.fenetre.position_max - table.fenetre.position_min;
          const v = Math.round(v0 + (m.clientY - y0) * (etendue / course));
          const borne = Math.max(table.fenetre.position_min, Math.min(table.fenetre.position_max, v));
          if (borne !== position()) deplacer(i, borne);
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

  // The window in the room the page has for it: where the viewport (a
  // phone's layout viewport) is smaller than the window, the window takes
  // the viewport's size, as a user resizing the desktop's window gives it
  // one; in the browser's full screen it takes the whole screen. Where the
  // views would then have less room than the window's stored size, the show
  // keeps that layout and the canvas shows it in the screen's own pixels, or
  // reduced, each pixel the brightest of those it stands for (the show
  // decides: vorlane_page_placer). The canvas is never scaled by the
  // browser: its CSS size is its size in the screen's pixels.
  function ajuster() {
    const r = placer();
    if (r) presenter(r, {tout: true});
  }
  // The show told the page's room, if it changed: the report, else null.
  function placer() {
    if (!page || !voulue) return null;
    const racine = document.documentElement;
    const plein = !!document.fullscreenElement;
    racine.classList.toggle('plein-ecran', plein);
    const l = racine.clientWidth;
    // The status bar's panels wrap into rows as the window's width asks.
    const largeur = Math.min(voulue.l, l);
    const h = plein ? racine.clientHeight : racine.clientHeight - surplusDesMenus() - surplusDeLaBarre(largeur);
    const densite = window.devicePixelRatio || 1;
    // Asked once a size: the show clamps what it is given to its own bounds.
    if (demandee && demandee.l === l && demandee.h === h && demandee.densite === densite && demandee.plein === plein) return null;
    demandee = {l, h, densite, plein};
    const barres = plein ? 0 : look.hauteur_menus + look.hauteur_etat;
    return Module.rapport(_vorlane_page_placer(page, l, h, barres, densite, plein ? 1 : 0));
  }

  // How the scene is shown, as the show placed it: the mode (0 the page's
  // own scale, 1 the screen's pixels, 2 reduced), the canvas's size in its
  // pixels (l, h) and on the page (el, eh), the picture's (il, ih).
  function affichage() {
    const p = _vorlane_page_affichage(page) >> 2;
    const [mode, pixel, l, h, il, ih] = HEAP32.subarray(p, p + 6);
    const densite = (demandee && demandee.densite) || 1;
    const echelle = mode === 0 ? 1 : mode === 1 ? pixel / densite : 1 / densite;
    return {mode, l, h, il, ih, el: l * echelle, eh: h * echelle};
  }

  // A picture (RGBA bytes, largeur x hauteur) reduced as the scene is.
  function reduire(octets, largeur, hauteur, largeurReduite, hauteurReduite) {
    const source = _malloc(octets.length), n = largeurReduite * hauteurReduite * 4, destination = _malloc(n);
    try {
      HEAPU8.set(octets, source);
      _vorlane_page_reduire(source, largeur, hauteur, destination, largeurReduite, hauteurReduite);
      return HEAPU8.slice(destination, destination + n);
    } finally {
      _free(source);
      _free(destination);
    }
  }

  // The browser's clock feeds the show's: the page wakes when the show's
  // next tick or re-arm falls due, and not at all while it is paused.
  // Hidden time is left out, so the show resumes where it was with no burst
  // of ticks.
  let reveil = null;
  let echeance = -1;
  function programmer(prochain = echeance) {
    echeance = prochain;
    if (reveil !== null) clearTimeout(reveil);
    reveil = null;
    if (fermee || cache !== null || !page) return;
    if (echeance >= 0) reveil = setTimeout(eveil, Math.max(0, echeance - maintenant()));
  }
  function eveil() {
    reveil = null;
    const r = Module.rapport(_vorlane_page_horloge(page, maintenant()));
    presenter(r);
    if (!r.changements.horaire) programmer(r.prochain);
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
  }

  // Reduced motion asked for: the show starts paused on its first picture,
  // and a play and pause control stays over the scene, large while the show
  // stands, small in a corner while it runs.
  let calme = false;

  // A new show as the page starts one: the address's, on its first picture
  // and paused when reduced motion is asked for.
  // The page's first one is made in one task and shown in the next, after
  // avant().
  async function demarrer(avant = null) {
    const script = new TextEncoder().encode(calme ? 'tick\npress Space\n' : '');
    const {page: nouvelle} = Module.executerSurUnePage(script, options, maintenant());
    if (avant) {
      await ceder();
      avant();
    }
    if (nouvelle) await adopter(nouvelle, avant ? ceder : null);
  }
  function montrerLecture() {
    const b = $('#demarrer');
    b.hidden = !calme;
    const texte = enPause ? '▶ Lecture' : '❚❚ Pause';
    if (b.textContent !== texte) b.textContent = texte;
    b.classList.toggle('en-cours', !enPause);
  }

  // The show is ready (its script may run before the document is whole:
  // index.html loads it without waiting).
  // It starts in short steps, each its own task, so that the page answers
  // between them.
  Module.onRuntimeInitialized = function () {
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', commencer);
    else commencer();
  };

  async function commencer() {
    const decimal = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === 'decimal');
    if (decimal && decimal.value.length === 1) separateur = decimal.value.charCodeAt(0);
    table = JSON.parse(UTF8ToString(_vorlane_page_table()));
    look = table.apparence;
    appliquerApparence();
    $('#toile').setAttribute('aria-label', table.noms.scene);
    $('#StatusBar').setAttribute('aria-label', table.noms.barre_etat);
    creerControles();
    options = lireAdresse();
    decalage = performance.now();
    creerStatusBar();
    calme = matchMedia('(prefers-reduced-motion: reduce)').matches && !options.split('\n').includes('--paused');
    await ceder();
    // The loading line goes as the window is laid out for the show.
    await demarrer(() => $('#chargement').remove());
    if (!page) {
      dire("Le spectacle n'a pas pu démarrer.");
      return;
    }
    await ceder();
    menus();
    barresALaSouris();
    clavier();
    window.addEventListener('resize', ajuster);
    window.addEventListener('resize', () => dimensionnerEtats(etats.largeur));
    $('#demarrer').addEventListener('click', (e) => {
      e.stopPropagation();
      touche('Space');
    });
    $('#relancer').addEventListener('click', () => {
      demarrer();
      $('#toile').focus();
    });
    horloge();
    window.vorlane.ready = true;
  }

  // vorlane.run's scripts, one after the other. A script that asks the
  // show's clocks for at most PAS_D_UN_COUP ticks and re-arms, with none
  // before it still running, runs at once: the page shows where it left the
  // show by the time run returns. A longer one runs a slice of at most
  // PAS_PAR_TRANCHE at a time, as one script would, the page alive between
  // slices (its show goes on, the user's keys act on it) and its progress
  // among the page's messages; its show becomes the page's once its last
  // line ran. Both give a promise of the output and the status.
  const PAS_D_UN_COUP = 1000, PAS_PAR_TRANCHE = 100;
  let scriptsEnAttente = 0, dernierScript = Promise.resolve();
  function executerLeScript(octets) {
    const pas = Module.pasDuScript(octets);
    const total = pas.reduce((somme, p) => somme + (p > 0 ? p >> 1 : 0), 0);
    if (scriptsEnAttente === 0 && total <= PAS_D_UN_COUP) {
      try {
        return Promise.resolve(executerSurLaPage(octets));
      } catch (e) {
        return Promise.reject(e);
      }
    }
    ++scriptsEnAttente;
    const fin = dernierScript.then(() => executerEnTranches(octets, pas, total)).finally(() => --scriptsEnAttente);
    dernierScript = fin.catch(() => {});
    return fin;
  }

  // The script's parts, each with the line it starts at (1 for the first)
  // and the ticks and re-arms it asks for: its lines, cut where they have
  // asked for PAS_PAR_TRANCHE, and a longer "tick N" or "feux N" as lines of
  // PAS_PAR_TRANCHE at most, each numbered as that line.
  function* partiesDuScript(octets, pas) {
    const debuts = [0];
    for (let i = 0; i < octets.length; ++i) if (octets[i] === 10) debuts.push(i + 1);
    const lignes = (a, b) => octets.subarray(debuts[a], b < debuts.length ? debuts[b] : octets.length);
    let debut = 0, n = 0;
    for (let k = 0; k < pas.length; ++k) {
      const p = pas[k] > 0 ? pas[k] >> 1 : 0;
      if (p > PAS_PAR_TRANCHE) {
        if (k > debut) yield {octets: lignes(debut, k), ligne: debut + 1, pas: n};
        const mot = pas[k] & 1 ? 'feux' : 'tick';
        for (let reste = p; reste > 0; reste -= PAS_PAR_TRANCHE) {
          const c = Math.min(reste, PAS_PAR_TRANCHE);
          yield {octets: new TextEncoder().encode(`${mot} ${c}\n`), ligne: k + 1, pas: c};
        }
        debut = k + 1;
        n = 0;
      } else if ((n += p) >= PAS_PAR_TRANCHE || k === pas.length - 1) {
        yield {octets: lignes(debut, k + 1), ligne: debut + 1, pas: n};
        debut = k + 1;
        n = 0;
      }
    }
  }

  // A turn of the page's event loop, not throttled in a hidden page.
  const canal = new MessageChannel(), reprises = [];
  canal.port1.onmessage = () => reprises.shift()();
  const ceder = () => new Promise((reprendre) => {
    reprises.push(reprendre);
    canal.port2.postMessage(0);
  });

  async function executerEnTranches(octets, pas, total) {
    const parties = partiesDuScript(octets, pas);
    const premiere = parties.next().value;
    const r = Module.executerSurUnePage(premiere.octets, options, -1);
    const nouvelle = r.page, sorties = [r.sortie];
    let statut = r.statut, faits = premiere.pas, tranche = performance.now();
    if (!nouvelle) return {sortie: r.sortie, statut};
    const progression = new Progression(total);
    try {
      for (const partie of parties) {
        if (statut !== 0 || _vorlane_page_fermee(nouvelle)) break;
        if (performance.now() - tranche > 20) {
          progression.montrer(faits);
          await ceder();
          tranche = performance.now();
        }
        const suite = Module.continuerSurUnePage(nouvelle, partie.octets, partie.ligne);
        sorties.push(suite.sortie);
        statut = suite.statut;
        faits += partie.pas;
      }
    } finally {
      progression.finir();
    }
    _vorlane_page_prendre_horloge(nouvelle, maintenant());
    adopter(nouvelle);
    const sortie = new Uint8Array(sorties.reduce((n, s) => n + s.length, 0));
    sorties.reduce((n, s) => (sortie.set(s, n), n + s.length), 0);
    return {sortie, statut};
  }

  // A long script's progress among the page's messages, written at most
  // twice a second, and not read out at each change; closed by the user, it
  // stays closed for that script.
  class Progression {
    constructor(total) {
      this.total = total;
      this.p = null;
      this.ecrit = -Infinity;
    }
    montrer(faits) {
      if (this.p && !this.p.isConnected) return;
      if (performance.now() - this.ecrit < 500) return;
      this.ecrit = performance.now();
      const nombre = (n) => n.toLocaleString('fr-FR');
      const texte = `vorlane.run : ${Math.floor((100 * faits) / this.total)} % du script ` +
        `(${nombre(faits)} ticks sur ${nombre(this.total)}).`;
      if (!this.p) {
        this.p = dire(texte);
        this.p.setAttribute('aria-live', 'off');
      }
      this.p.textContent = texte;
    }
    finir() {
      if (!this.p || !this.p.isConnected) return;
      this.p.remove();
      if (!$('#messages').querySelector('p')) $('#messages').replaceChildren();
    }
  }

  // For tests and the curious: the headless runner's script language on a
  // fresh show started as the address says. It returns what vorlane-headless
  // prints, and the page then shows the picture the script left and goes on
  // from it.
  window.vorlane = {
    ready: false,
    run(texte) {
      return executerLeScript(new TextEncoder().encode(texte)).then((r) => new TextDecoder().decode(r.sortie));
    },
    runBytes(octets) {
      return executerLeScript(octets);
    },
    key: (t) => touche(t),
    click: (c) => cliquer(c),
    // The bytes of the file the last script wrote by that name (record
    // NAME.wav), a Uint8Array; null when it wrote none.
    file: (nom) => Module.fichier(page, String(nom)),
    // The sound: the AudioContext's state (aucun before the sound was first
    // turned on), whether its worklet is loaded (pret), and while it runs
    // what the worklet received (recues
    // frames, their FNV-1a empreinte), how often it ran dry (famines) or
    // dropped what waited (sautes), and how far behind the picture the last
    // frames received are heard (retardMs) and at most (retardMaxMs), the
    // output's own latency after that (sortieMs): a promise.
    sound: () => (son ? son.bilan() : Promise.resolve({etat: 'indisponible'})),
    // The show's state: pause, pleinEcran, vueUnique, axes, animation
    // (jet, volcano, fireworks, tornado or null), zoom.
    state: () => Module.etat(page),
    // Ticks run on the page's clock since it opened.
    ticks: () => ticks,
    // How the scene is shown (affichage), and a picture reduced as it is.
    display: () => ({...affichage(), rl: _vorlane_page_largeur(page), rh: _vorlane_page_hauteur(page)}),
    reduce: (octets, l, h, lr, hr) => reduire(octets, l, h, lr, hr),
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
      presenter(Module.rapport(_vorlane_page_tout(page, separateur)), {tout: true, silence: true});
      return {tick, peint};
    },
  };
})();
