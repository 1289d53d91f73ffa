/*
 * Runs one firework particle through waiting, launch, explosion and drying, one step for each
 * Animer call. Climbing particles write their position into their firework's centre in Espace; at
 * the burst each one restarts from that centre with a random velocity. Drying ends in the
 * destruction state, where Animer does nothing until Rearmer puts the particle back to waiting.
 */
#include "particles/feux.h"

#include <algorithm>

#include "particles/espace.h"

namespace {

constexpr bool boule(GenreFeux g) {
  return g == GenreFeux::boule;
}

}  // namespace

template <GenreFeux G>
Centre& CparticuleFeux<G>::centre(Espace& m) {
  return boule(G) ? m.centre_boule : m.centre_saule;
}

template <GenreFeux G>
void CparticuleFeux<G>::InitAttente(Espace&) {
  compteur = 10;
}

template <GenreFeux G>
void CparticuleFeux<G>::InitLancement(Espace& m) {
  taille = 2;
  rouge = 255;
  vert = 255;
  bleu = 255;
  x = 0;
  y = 0;
  z = 0;
  if constexpr (boule(G)) {
    vx = m.Parametre(Barre::x);
    vy = m.Parametre(Barre::y);
    vz = m.Parametre(Barre::z);
  } else {
    vx = 4 + m.Parametre(Barre::x);
    vy = 8 + m.Parametre(Barre::y);
    vz = m.Parametre(Barre::z) - 2;
  }
  ax = 0;
  ay = 0.3;
  az = 0;
}

template <GenreFeux G>
void CparticuleFeux<G>::InitExplosion(Espace& m) {
  taille = m.Hasard(8);
  rouge = 0;
  vert = 0;
  bleu = 0;
  (boule(G) ? rouge : bleu) = m.Hasard(55) + 200;
  const Centre& c = centre(m);
  x = c.x;
  y = c.y;
  z = c.z;
  // HasardReel lies in [0, 1), so each velocity falls between -10 and 10.
  vx = static_cast<double>(10 * (1 - 2 * m.HasardReel()));
  vy = static_cast<double>(10 * (1 - 2 * m.HasardReel()));
  vz = static_cast<double>(10 * (1 - 2 * m.HasardReel()));
  ax = 0;
  ay = 0;
  az = 0;
}

template <GenreFeux G>
void CparticuleFeux<G>::Attendre(Espace& m) {
  // From 10, the fifth call reaches 0 and launches.
  compteur -= 2;
  if (compteur <= 0) {
    etat = libelle::lancement;
    InitLancement(m);
  }
}

template <GenreFeux G>
void CparticuleFeux<G>::Lancer(Espace& m) {
  // The black dot must go where the last one was drawn, so erase before moving.
  Effacer(m);
  ay = static_cast<double>(Etendu(ay) + hausse_ay);
  PasBalistique();
  Centre& c = centre(m);
  c = {x, y, z};
  // c.y has just become y, so this amounts to vy <= -10: the burst comes on the way down. From vy
  // = 0, ay sums to 9.36 after 13 steps and 10.5 after 14, which triggers it.
  if (Etendu(y) - vy - 10 >= c.y) {
    etat = libelle::Explosion;
    InitExplosion(m);
  }
  Dessiner(m);
}

template <GenreFeux G>
void CparticuleFeux<G>::Exploser(Espace& m) {
  Effacer(m);
  PasBalistique();
  const Centre& c = centre(m);
  const Etendu dx = Etendu(x) - c.x;
  const Etendu dy = Etendu(y) - c.y;
  const Etendu dz = Etendu(z) - c.z;
  if (Racine(dx * dx + dy * dy + dz * dz) >= 70) {
    etat = libelle::sechage;
    if constexpr (!boule(G)) {
      // The willow's sparks droop from now on.
      ax = 0;
      ay = -1;
      az = 0;
    }
  }
  Dessiner(m);
}

template <GenreFeux G>
void CparticuleFeux<G>::Secher(Espace& m) {
  Effacer(m);
  bool reste;
  if constexpr (boule(G)) {
    Eclaircir();
    reste = rouge < 255 || vert < 255 || bleu < 255;
  } else {
    // The velocities no longer count here: with ay at -1, the spark sinks by 1 a step.
    x = static_cast<double>(Etendu(x) + ax);
    y = static_cast<double>(Etendu(y) - ay);
    z = static_cast<double>(Etendu(z) + az);
    Estomper();
    reste = Visible();
  }
  if (reste) {
    Dessiner(m);
  } else {
    etat = libelle::destruction;
  }
}

template <GenreFeux G>
void CparticuleFeux<G>::Eclaircir() {
  rouge = std::min(rouge + 10, 255);
  vert = std::min(vert + 10, 255);
  bleu = std::min(bleu + 10, 255);
}

template <GenreFeux G>
void CparticuleFeux<G>::Animer(Espace& m) {
  if (etat == libelle::attente) {
    Attendre(m);
  } else if (etat == libelle::lancement) {
    Lancer(m);
  } else if (etat == libelle::Explosion) {
    Exploser(m);
  } else if (etat == libelle::sechage) {
    Secher(m);
  }
}

template <GenreFeux G>
void CparticuleFeux<G>::Rearmer(Espace& m) {
  // Unlike Effacer, drawing in black through Dessiner also updates the coordinate panels.
  rouge = 0;
  vert = 0;
  bleu = 0;
  Dessiner(m);
  etat = libelle::attente;
  InitAttente(m);
}

// The header declares these two extern, so they must be instantiated here to link.
template class CparticuleFeux<GenreFeux::boule>;
template class CparticuleFeux<GenreFeux::saule>;
