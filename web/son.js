// The show's sound in the page, through Web Audio. After each report the
// page presents, page.js hands over the frames the show made (page.cpp's
// vorlane_page_son: the show's queue through Lecture at the show's speed, as
// the desktop's sound output takes them), and they are posted, their buffer
// transferred, to an AudioWorklet that plays them from a small queue a
// little behind the picture. The AudioContext is made, or resumed, only when
// the user turns the sound on (browsers let a page play only after a click
// or a key); turned off, the sound plays out its fade and the context is
// suspended.
'use strict';

// The worklet's processor, run in the audio thread from its own source, in
// a data: address: a page opened from its file has no origin, and the
// browser would load it no Blob's.
function processeurDuSon() {
  // The fades (Lecture's 5 ms); the lead of silence the sound starts with,
  // so that a wake of the page a little late is not heard, 40 ms and 10 ms
  // more each time it ran dry, up to 70 ms; how far behind its picture a
  // tick may be heard before what waits beyond the lead is dropped; and,
  // over how many ticks, by how much more than the lead the least of them
  // may stay behind before it is dropped too (the sound, once behind by a
  // burst of ticks at its start or a wake very late, does not stay so).
  const FONDU = 240, AVANCE = 1920, AVANCE_MAX = 3360, RETARD_MAX = 4800;
  const FENETRE = 20, SURPLUS = 1200;

  class Processeur extends AudioWorkletProcessor {
    constructor() {
      super();
      this.file = [];      // the frames to play, oldest first (left and right interleaved)
      this.position = 0;   // the next sample in the first
      this.attente = 0;    // the frames waiting
      this.avance = 0;     // the frames of the lead still to play before them
      this.avanceVoulue = AVANCE;  // the lead it starts with now
      this.joue = false;
      this.fin = false;    // the last frames received were the page's fade to silence
      this.gauche = 0;     // the last frame played
      this.droite = 0;
      this.descente = 0;   // the frames of a fade out still to play, from depart
      this.depart = [0, 0];
      this.montee = FONDU; // the frames of a fade in played so far (FONDU: none under way)
      this.muet = false;   // the page waits to hear that all was played
      this.arrivees = 0;   // the ticks received in this window, and the least frames ahead of one
      this.moins = Infinity;
      // What it received (the frames, and their FNV-1a digest), how often it
      // ran dry or dropped what waited, and how far behind the picture the
      // last frames received are heard (ms), and at most.
      this.bilan = {recues: 0, empreinte: 2166136261, famines: 0, sautes: 0, retardMs: 0, retardMaxMs: 0};
      this.port.onmessage = (e) => this.recevoir(e.data);
    }

    recevoir(m) {
      if (m.bilan) {
        this.port.postMessage({bilan: this.bilan});
        return;
      }
      if (m.muet) {
        this.muet = true;
        return;
      }
      const t = m.trames;
      if (!t.length) {
        this.fin = !!m.fin;
        return;
      }
      let h = this.bilan.empreinte;
      for (let i = 0; i < t.length; ++i) h = Math.imul(h ^ (t[i] & 0xffff), 16777619);
      this.bilan.empreinte = h >>> 0;
      this.bilan.recues += t.length / 2;
      if (!this.joue) {
        this.joue = true;
        this.avance = this.avanceVoulue;
        this.arrivees = 0;
        this.moins = Infinity;
      } else {
        const devant = this.avance + this.attente;
        this.moins = Math.min(this.moins, devant);
        if (devant > RETARD_MAX || (++this.arrivees >= FENETRE && this.moins > this.avanceVoulue + SURPLUS)) {
          // Too far behind the picture (a burst of ticks, a clock slower
          // than the page's): the oldest frames are dropped down to the
          // lead, the cut faded out and in.
          ++this.bilan.sautes;
          this.jeter(devant - this.avanceVoulue);
          this.descendre();
        }
        if (this.arrivees >= FENETRE || devant > RETARD_MAX) {
          this.arrivees = 0;
          this.moins = Infinity;
        }
      }
      const retard = (this.descente + this.avance + this.attente) / 48;
      this.bilan.retardMs = retard;
      this.bilan.retardMaxMs = Math.max(this.bilan.retardMaxMs, retard);
      this.file.push(t);
      this.attente += t.length / 2;
      this.fin = !!m.fin;
    }

    // The n oldest frames ahead, the lead's first.
    jeter(n) {
      const a = Math.min(n, this.avance);
      this.avance -= a;
      n -= a;
      while (n > 0 && this.attente > 0) {
        const t = this.file[0], k = Math.min(n, (t.length - this.position) / 2);
        this.position += 2 * k;
        this.attente -= k;
        n -= k;
        if (this.position >= t.length) {
          this.file.shift();
          this.position = 0;
        }
      }
    }

    // From the last frame played down to silence; what comes next fades in.
    descendre() {
      this.depart = [this.gauche, this.droite];
      this.descente = FONDU;
      this.montee = 0;
    }

    process(entrees, sorties) {
      const [g, d] = sorties[0];
      for (let i = 0; i < g.length; ++i) {
        if (this.joue && this.attente === 0 && this.descente === 0) {
          // Played out: faded from the last frame (silent already after
          // the page's own fade); run dry before it (the page late), what
          // comes next fades in.
          this.joue = false;
          this.descendre();
          if (this.fin) {
            this.montee = FONDU;
          } else {
            ++this.bilan.famines;
            this.avanceVoulue = Math.min(this.avanceVoulue + 480, AVANCE_MAX);
          }
        }
        let x = 0, y = 0;
        if (this.descente > 0) {
          const k = --this.descente / FONDU;
          x = this.depart[0] * k;
          y = this.depart[1] * k;
          this.gauche = this.droite = 0;
        } else if (this.avance > 0) {
          --this.avance;
        } else if (this.attente > 0) {
          const t = this.file[0];
          x = t[this.position] / 32768;
          y = t[this.position + 1] / 32768;
          if (this.montee < FONDU) {
            const k = ++this.montee / FONDU;
            x *= k;
            y *= k;
          }
          this.gauche = x;
          this.droite = y;
          --this.attente;
          this.position += 2;
          if (this.position >= t.length) {
            this.file.shift();
            this.position = 0;
          }
        }
        g[i] = x;
        if (d) d[i] = y;
      }
      if (this.muet && !this.joue && this.descente === 0) {
        this.muet = false;
        this.port.postMessage({muet: true});
      }
      return true;
    }
  }
  registerProcessor('vorlane-son', Processeur);
}

class SonDeLaPage {
  // Whether this browser can play the show's sound.
  static disponible() {
    return typeof AudioContext === 'function' && typeof AudioWorkletNode === 'function';
  }

  // dire: the page's message function, for a sound that could not start.
  constructor(dire) {
    this.dire = dire;
    this.contexte = null;
    this.noeud = null;     // the worklet, once its module is loaded
    this.enAttente = null; // the last frames handed over before it was
    this.allume = false;
    this.joue = false;     // the last frames handed over were playing (page.js's)
    this.bilans = [];      // the figures asked of the worklet, not yet given
  }

  // Whether the page takes the show's frames: the sound was turned on once.
  get ouvert() {
    return this.contexte !== null;
  }

  // The sound turned on: inside the user's click or key that did it.
  allumer() {
    this.allume = true;
    if (!this.contexte) {
      this.contexte = new AudioContext({sampleRate: 48000, latencyHint: 'interactive'});
      const source = `(${processeurDuSon.toString()})();\n`;
      const url = 'data:text/javascript;charset=utf-8,' + encodeURIComponent(source);
      this.contexte.audioWorklet.addModule(url).then(() => {
        this.noeud = new AudioWorkletNode(this.contexte, 'vorlane-son', {numberOfInputs: 0, outputChannelCount: [2]});
        this.noeud.port.onmessage = (e) => this.recevoir(e.data);
        this.noeud.connect(this.contexte.destination);
        if (this.enAttente) this.noeud.port.postMessage(...this.enAttente);
        this.enAttente = null;
      }).catch((e) => {
        this.dire(`Le son n'a pas pu démarrer : ${e.message || e}.`);
      });
    }
    if (this.contexte.state !== 'running') this.contexte.resume().catch(() => {});
  }

  // The sound turned off: the fade that ends it plays out, then the context
  // is suspended, unless the sound was turned on again meanwhile.
  eteindre() {
    if (!this.allume) return;
    this.allume = false;
    if (this.noeud) this.noeud.port.postMessage({muet: true});
    else this.contexte.suspend().catch(() => {});
  }

  // Frames to play (left and right interleaved, in a buffer of their own,
  // handed over); fin: the fade that stops the sound.
  jouer(trames, fin) {
    this.poster({trames, fin}, [trames.buffer]);
  }

  poster(message, transfert = []) {
    if (this.noeud) {
      this.noeud.port.postMessage(message, transfert);
      return;
    }
    // Before the worklet is there, the last frames only: those before
    // would be heard late.
    if (message.trames) this.enAttente = [message, transfert];
  }

  recevoir(m) {
    if (m.muet) {
      if (!this.allume && this.contexte.state === 'running') this.contexte.suspend().catch(() => {});
    } else if (m.bilan) {
      this.bilans.shift()(m.bilan);
    }
  }

  // The context's state, whether the worklet is loaded (pret), and its
  // figures while it runs, with the output's own latency (sortieMs: what
  // the browser and the system add behind the worklet): a promise.
  bilan() {
    if (!this.contexte) return Promise.resolve({etat: 'aucun', pret: false});
    if (!this.noeud || this.contexte.state !== 'running') {
      return Promise.resolve({etat: this.contexte.state, pret: !!this.noeud});
    }
    return new Promise((donner) => {
      const c = this.contexte, sortieMs = 1000 * (c.baseLatency + (c.outputLatency || 0));
      this.bilans.push((b) => donner({etat: c.state, pret: true, sortieMs, ...b}));
      this.noeud.port.postMessage({bilan: true});
    });
  }
}
