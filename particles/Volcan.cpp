#include "particles/Volcan.h"

#include "app/fenetre.h"
#include "particles/hasard.h"

namespace {
using Long = long double;
}

void CparticuleVolcan::InitAttente() {
  compteur = 50 - Hasard(25);
}

void CparticuleVolcan::InitVol() {
  const Long px = Form1->Parametre(Barre::x);
  const Long py = Form1->Parametre(Barre::y);
  const Long pz = Form1->Parametre(Barre::z);
  taille = Hasard(5) + 1;
  rouge = Hasard(200) + 55;
  vert = 0;
  bleu = 0;
  x = 0;
  y = 0;
  z = 0;
  vx = static_cast<double>(px / 2 - HasardReel() * px);
  vy = static_cast<double>(HasardReel() * py + 3);
  vz = static_cast<double>(pz / 2 - HasardReel() * pz);
  ax = 0;
  ay = static_cast<double>(0.1L * HasardReel() + 0.4L);
  az = 0;
}

void CparticuleVolcan::Attendre() {
  compteur -= 1;
  if (compteur <= 0) {
    etat = libelle::vol;
    InitVol();
  }
}

void CparticuleVolcan::Voler() {
  Effacer();
  ay = static_cast<double>(Long(ay) + 0.05L);
  PasBalistique();
  if (y >= 0) etat = libelle::refroidissement;
  Dessiner();
}

void CparticuleVolcan::Refroidir() {
  Effacer();
  Estomper();
  if (Visible()) {
    Dessiner();
  } else {
    etat = libelle::attente;
    InitAttente();
  }
}

void CparticuleVolcan::Animer() {
  if (etat == libelle::attente) {
    Attendre();
  } else if (etat == libelle::vol) {
    Voler();
  } else if (etat == libelle::refroidissement) {
    Refroidir();
  }
}
