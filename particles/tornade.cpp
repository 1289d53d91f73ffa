/*
 * Starts a tornado speck high up, then moves and turns it at each step until it reaches the
 * ground.
 */
#include "particles/tornade.h"

#include "particles/espace.h"

void CparticuleTornade::InitAttente(Espace& m) {
  compteur = m.Hasard(3000);
}

void CparticuleTornade::InitVol(Espace& m) {
  taille = 2;
  rouge = 255;
  vert = 255;
  bleu = m.Hasard(55) + 200;
  x = m.Parametre(Barre::x) - 100;
  y = static_cast<double>(-(7 * m.HasardReel() + 150 + m.Parametre(Barre::y)));
  z = m.Parametre(Barre::z);
  vx = static_cast<double>(5 * m.HasardReel());
  vy = static_cast<double>(-vy_alea * m.HasardReel());
  vz = 0;
  ax = 0.01;
  ay = 0.01;
  az = 0.01;
}

void CparticuleTornade::Voler(Espace& m) {
  Effacer(m);
  PasBalistique();
  const Etendu c = CparticuleTornade::cos_tour, s = CparticuleTornade::sin_tour;
  // Since z uses the new x, each turn scales areas in the x-z plane by cos squared, about 0.98,
  // which draws the spiral inwards.
  x = static_cast<double>(c * x - s * z);
  z = static_cast<double>(s * x + c * z);  // the x just turned, on purpose
  if (y >= 0) etat = libelle::sechage;
  Dessiner(m);
}
