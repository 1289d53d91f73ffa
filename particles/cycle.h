#pragma once

#include <string_view>

#include "particles/particule.h"

// The cycle of the water jet, the volcano and the tornado: a particle waits
// for its count to run out, flies (each kind its own way) until it lands,
// fades where it landed, and waits again. Genre gives InitAttente, InitVol,
// Voler, the label of the fading state and its step (Secher, or the
// volcano's Refroidir).
template <class Genre>
class Ccycle : public Cparticule {
 public:
  Ccycle() { etat = libelle::attente; }

  void Attendre(Espace& m) {
    compteur -= 1;
    if (compteur <= 0) {
      etat = libelle::vol;
      genre().InitVol(m);
    }
  }

  // Fades in place; once black, waits again.
  void Secher(Espace& m) {
    Effacer(m);
    Estomper();
    if (Visible()) {
      Dessiner(m);
    } else {
      etat = libelle::attente;
      genre().InitAttente(m);
    }
  }

  void Animer(Espace& m) {
    if (etat == libelle::attente) {
      Attendre(m);
    } else if (etat == libelle::vol) {
      genre().Voler(m);
    } else if (etat == Genre::fin_de_vol) {
      (genre().*Genre::etape_de_fin)(m);
    }
  }

 private:
  Genre& genre() { return static_cast<Genre&>(*this); }
};
