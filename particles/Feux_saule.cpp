/*
 * Moves a blue firework particle from wait to launch, burst and a drifting fade, with etat telling
 * Animer which step to run. Launching particles overwrite the shared centre_saule at each step,
 * and bursting ones measure their distance from its current value. Rearmer is the way back from
 * destruction.
 */
#include "particles/Feux_saule.h"

#include <cmath>

#include "app/fenetre.h"
#include "particles/hasard.h"

Centre centre_saule;

namespace {
using Long = long double;
}

void CparticuleFeux_saule::InitAttente() {
  compteur = 10;
}

void CparticuleFeux_saule::InitLancement() {
  taille = 2;
  rouge = 255;
  vert = 255;
  bleu = 255;
  x = 0;
  y = 0;
  z = 0;
  vx = 4 + Form1->Parametre(Barre::x);
  vy = 8 + Form1->Parametre(Barre::y);
  vz = Form1->Parametre(Barre::z) - 2;
  ax = 0;
  ay = 0.3;
  az = 0;
}

void CparticuleFeux_saule::InitExplosion() {
  taille = Hasard(8);
  bleu = Hasard(55) + 200;
  rouge = 0;
  vert = 0;
  x = centre_saule.x;
  y = centre_saule.y;
  z = centre_saule.z;
  // Spreads to both sides of 0: a draw of 0.25 gives 5, one of 0.75 gives -5.
  vx = static_cast<double>(10 * (1 - 2 * HasardReel()));
  vy = static_cast<double>(10 * (1 - 2 * HasardReel()));
  vz = static_cast<double>(10 * (1 - 2 * HasardReel()));
  ax = 0;
  ay = 0;
  az = 0;
}

void CparticuleFeux_saule::Attendre() {
  compteur -= 2;
  if (compteur <= 0) {
    etat = libelle::lancement;
    InitLancement();
  }
}

void CparticuleFeux_saule::Lancer() {
  Effacer();
  ay = static_cast<double>(Long(ay) + 0.06L);
  PasBalistique();
  centre_saule = {x, y, z};
  if (Long(y) - vy - 10 >= centre_saule.y) {
    etat = libelle::Explosion;
    InitExplosion();
  }
  Dessiner();
}

void CparticuleFeux_saule::Exploser() {
  Effacer();
  PasBalistique();
  const Long dx = Long(x) - centre_saule.x;
  const Long dy = Long(y) - centre_saule.y;
  const Long dz = Long(z) - centre_saule.z;
  if (std::sqrt(dx * dx + dy * dy + dz * dz) >= 70) {
    etat = libelle::sechage;
    ax = 0;
    // Secher adds these straight to the position and leaves the burst's velocity out: y - (-1)
    // moves y by 1 a step.
    ay = -1;
    az = 0;
  }
  Dessiner();
}

void CparticuleFeux_saule::Secher() {
  Effacer();
  x = static_cast<double>(Long(x) + ax);
  y = static_cast<double>(Long(y) - ay);
  z = static_cast<double>(Long(z) + az);
  Estomper();
  // The old picture was erased before the move, so a particle faded out is simply not drawn again.
  if (Visible()) {
    Dessiner();
  } else {
    etat = libelle::destruction;
  }
}

void CparticuleFeux_saule::Animer() {
  if (etat == libelle::attente) {
    Attendre();
  } else if (etat == libelle::lancement) {
    Lancer();
  } else if (etat == libelle::Explosion) {
    Exploser();
  } else if (etat == libelle::sechage) {
    Secher();
  }
}

void CparticuleFeux_saule::Rearmer() {
  rouge = 0;
  vert = 0;
  bleu = 0;
  // Drawn in black where it stopped; the position returns to the origin only at the next launch.
  Dessiner();
  etat = libelle::attente;
  InitAttente();
}
