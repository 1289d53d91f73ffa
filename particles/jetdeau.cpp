/*
 * Sets a droplet's delay, launch values and flight step, which Ccycle calls in turn.
 */
#include "particles/jetdeau.h"

#include "particles/espace.h"

void CparticuleJetEau::InitAttente(Espace& m) {
  compteur = m.Hasard(100);
}

void CparticuleJetEau::InitVol(Espace& m) {
  taille = 2;
  rouge = 0;
  vert = 0;
  bleu = m.Hasard(55) + 200;
  x = 0;
  y = 0;
  z = 0;
  vx = static_cast<double>(2 * m.HasardReel() + m.Parametre(Barre::x));
  vy = static_cast<double>(2 * m.HasardReel() + m.Parametre(Barre::y));
  vz = static_cast<double>(2 * m.HasardReel() + m.Parametre(Barre::z));
  ax = 0;
  ay = 0.3;
  az = 0;
}

void CparticuleJetEau::Voler(Espace& m) {
  Effacer(m);
  ay = static_cast<double>(Etendu(ay) + hausse_ay);
  PasBalistique();
  // y grows downwards, so 0 or more means the droplet is back at its launch height.
  if (y >= 0) etat = libelle::sechage;
  Dessiner(m);
}
