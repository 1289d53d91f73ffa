/*
 * Gives an ember its random wait, its launch from the origin and its steps of flight, which end
 * once y is no longer negative.
 */
#include "particles/Volcan.h"

#include "particles/espace.h"

void CparticuleVolcan::InitAttente(Espace& m) {
  compteur = 50 - m.Hasard(25);
}

void CparticuleVolcan::InitVol(Espace& m) {
  const Etendu px = m.Parametre(Barre::x);
  const Etendu py = m.Parametre(Barre::y);
  const Etendu pz = m.Parametre(Barre::z);
  taille = m.Hasard(5) + 1;
  rouge = m.Hasard(200) + 55;
  vert = 0;
  bleu = 0;
  x = 0;
  y = 0;
  z = 0;
  // Centred on 0: with px at 4, a draw of 0.25 gives 2 - 1 = 1.
  vx = static_cast<double>(px / 2 - m.HasardReel() * px);
  vy = static_cast<double>(m.HasardReel() * py + 3);
  vz = static_cast<double>(pz / 2 - m.HasardReel() * pz);
  ax = 0;
  ay = static_cast<double>(ay_alea * m.HasardReel() + ay_depart);
  az = 0;
}

void CparticuleVolcan::Voler(Espace& m) {
  Effacer(m);
  ay = static_cast<double>(Etendu(ay) + hausse_ay);
  PasBalistique();
  if (y >= 0) etat = libelle::refroidissement;
  Dessiner(m);
}
