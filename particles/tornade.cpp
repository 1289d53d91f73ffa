#include "particles/tornade.h"

#include <cmath>

#include "app/fenetre.h"
#include "particles/hasard.h"
#include "views/Outils.h"

namespace {
using Long = long double;

// cos and sin of the turn, in extended precision. The angle always comes from
// DegEnRad(8), so its trigonometry is worked out once.
struct Tour {
  Long cos, sin;
};

const Tour& TourDe8Degres() {
  static const Tour tour = [] {
    const Long theta = DegEnRad(8);
    return Tour{std::cos(theta), std::sin(theta)};
  }();
  return tour;
}
}  // namespace

void CparticuleTornade::InitAttente() {
  compteur = Hasard(3000);
}

void CparticuleTornade::InitVol() {
  taille = 2;
  rouge = 255;
  vert = 255;
  bleu = Hasard(55) + 200;
  x = Form1->Parametre(Barre::x) - 100;
  y = static_cast<double>(-(7 * HasardReel() + 150 + Form1->Parametre(Barre::y)));
  z = Form1->Parametre(Barre::z);
  vx = static_cast<double>(5 * HasardReel());
  vy = static_cast<double>(-0.39L * HasardReel());
  vz = 0;
  ax = 0.01;
  ay = 0.01;
  az = 0.01;
}

void CparticuleTornade::Attendre() {
  compteur -= 1;
  if (compteur <= 0) {
    etat = libelle::vol;
    InitVol();
  }
}

void CparticuleTornade::Voler() {
  Effacer();
  PasBalistique();
  const Tour& t = TourDe8Degres();
  x = static_cast<double>(t.cos * x - t.sin * z);
  z = static_cast<double>(t.sin * x + t.cos * z);  // the x just turned, on purpose
  if (y >= 0) etat = libelle::sechage;
  Dessiner();
}

void CparticuleTornade::Secher() {
  Effacer();
  Estomper();
  if (Visible()) {
    Dessiner();
  } else {
    etat = libelle::attente;
    InitAttente();
  }
}

void CparticuleTornade::Animer() {
  if (etat == libelle::attente) {
    Attendre();
  } else if (etat == libelle::vol) {
    Voler();
  } else if (etat == libelle::sechage) {
    Secher();
  }
}
