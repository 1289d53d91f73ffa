/*
 * Takes a red firework particle through waiting, launch, burst and fading, one step per call of
 * Animer, which chooses by etat. The launch writes its position to centre_boule, shared by these
 * particles; the burst starts there and measures its spread from it. Once destroyed, a particle
 * stays idle until Rearmer sets it waiting again.
 */
#include "particles/Feux_Boule.h"

#include <algorithm>
#include <cmath>

#include "app/fenetre.h"
#include "particles/hasard.h"

Centre centre_boule;

namespace {
using Long = long double;
}

void CparticuleFeux_boule::InitAttente() {
  compteur = 10;
}

void CparticuleFeux_boule::InitLancement() {
  taille = 2;
  rouge = 255;
  vert = 255;
  bleu = 255;
  x = 0;
  y = 0;
  z = 0;
  vx = Form1->Parametre(Barre::x);
  vy = Form1->Parametre(Barre::y);
  vz = Form1->Parametre(Barre::z);
  ax = 0;
  ay = 0.3;
  az = 0;
}

void CparticuleFeux_boule::InitExplosion() {
  taille = Hasard(8);
  rouge = Hasard(55) + 200;
  vert = 0;
  bleu = 0;
  x = centre_boule.x;
  y = centre_boule.y;
  z = centre_boule.z;
  vx = static_cast<double>(10 * (1 - 2 * HasardReel()));
  vy = static_cast<double>(10 * (1 - 2 * HasardReel()));
  vz = static_cast<double>(10 * (1 - 2 * HasardReel()));
  ax = 0;
  ay = 0;
  az = 0;
}

void CparticuleFeux_boule::Attendre() {
  // From 10, the fifth call reaches 0 and launches.
  compteur -= 2;
  if (compteur <= 0) {
    etat = libelle::lancement;
    InitLancement();
  }
}

void CparticuleFeux_boule::Lancer() {
  Effacer();
  ay = static_cast<double>(Long(ay) + 0.06L);
  PasBalistique();
  centre_boule = {x, y, z};
  // The centre was just set to this position, so the test comes down to vy <= -10.
  if (Long(y) - vy - 10 >= centre_boule.y) {
    etat = libelle::Explosion;
    InitExplosion();
  }
  Dessiner();
}

void CparticuleFeux_boule::Exploser() {
  Effacer();
  PasBalistique();
  const Long dx = Long(x) - centre_boule.x;
  const Long dy = Long(y) - centre_boule.y;
  const Long dz = Long(z) - centre_boule.z;
  if (std::sqrt(dx * dx + dy * dy + dz * dz) >= 70) etat = libelle::sechage;
  Dessiner();
}

void CparticuleFeux_boule::Secher() {
  Effacer();
  Eclaircir();
  // Green starts at 0 and gains 10 a step, so it reaches 255 at the 26th; the particle, already
  // erased, is then not drawn again.
  if (rouge < 255 || vert < 255 || bleu < 255) {
    Dessiner();
  } else {
    etat = libelle::destruction;
  }
}

void CparticuleFeux_boule::Eclaircir() {
  rouge = std::min(rouge + 10, 255);
  vert = std::min(vert + 10, 255);
  bleu = std::min(bleu + 10, 255);
}

void CparticuleFeux_boule::Animer() {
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

void CparticuleFeux_boule::Rearmer() {
  rouge = 0;
  vert = 0;
  bleu = 0;
  Dessiner();
  etat = libelle::attente;
  InitAttente();
}
