#include "particles/jetdeau.h"

#include "app/fenetre.h"
#include "particles/hasard.h"

namespace {
using Long = long double;
}

void CparticuleJetEau::InitAttente() {
  compteur = Hasard(100);
}

void CparticuleJetEau::InitVol() {
  taille = 2;
  rouge = 0;
  vert = 0;
  bleu = Hasard(55) + 200;
  x = 0;
  y = 0;
  z = 0;
  vx = static_cast<double>(2 * HasardReel() + Form1->Parametre(Barre::x));
  vy = static_cast<double>(2 * HasardReel() + Form1->Parametre(Barre::y));
  vz = static_cast<double>(2 * HasardReel() + Form1->Parametre(Barre::z));
  ax = 0;
  ay = 0.3;
  az = 0;
}

void CparticuleJetEau::Attendre() {
  compteur -= 1;
  if (compteur <= 0) {
    etat = libelle::vol;
    InitVol();
  }
}

void CparticuleJetEau::Voler() {
  Effacer();
  ay = static_cast<double>(Long(ay) + 0.06L);
  PasBalistique();
  if (y >= 0) etat = libelle::sechage;
  Dessiner();
}

void CparticuleJetEau::Secher() {
  Effacer();
  Estomper();
  if (Visible()) {
    Dessiner();
  } else {
    etat = libelle::attente;
    InitAttente();
  }
}

void CparticuleJetEau::Animer() {
  if (etat == libelle::attente) {
    Attendre();
  } else if (etat == libelle::vol) {
    Voler();
  } else if (etat == libelle::sechage) {
    Secher();
  }
}
