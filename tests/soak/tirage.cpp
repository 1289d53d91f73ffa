#include "tirage.h"

#include <algorithm>
#include <array>
#include <string>

namespace {

const std::array<std::string, 7> touches = {"F1", "F2", "F3", "F4", "F9", "F10", "F11"};
const std::array<std::string, 16> controles = {"bt_jeteau",
                                               "bt_volcan",
                                               "bt_feux",
                                               "bt_tornade",
                                               "Jetdeau_menu",
                                               "Volcan_menu",
                                               "Feuxdartifice_menu",
                                               "tornade_menu",
                                               "vue3d_seule_menu",
                                               "Vues2D_menu",
                                               "Afficherlesaxes_menu",
                                               "Apropos_menu",
                                               "Animations1",
                                               "Jetdeau1",
                                               "Afficher1",
                                               "ChoixdesVues_menu"};

// One side of a window size: zero, one, below the window's minimum, ordinary,
// larger than a screen, and far beyond any limit.
long Cote(Alea& a) {
  const long long r = a.Entre(0, 99);
  if (r < 8) return 0;
  if (r < 16) return 1;
  if (r < 26) return a.Entre(2, 40);
  if (r < 56) return a.Entre(41, 1200);
  if (r < 74) return a.Entre(1201, 2600);
  if (r < 86) return a.Entre(2601, 8300);
  if (r < 96) return a.Entre(8301, 20000);
  return a.Entre(20001, 1000000);
}

long long PositionScroll(Alea& a, int actuelle) {
  const long long r = a.Entre(0, 99);
  if (r < 55) return a.Entre(-25, 25);
  if (r < 65) return actuelle;  // no move: no change handler
  if (r < 75) return a.Sur(2) ? a.Entre(-27, -25) : a.Entre(25, 27);
  if (r < 92) return a.Entre(-1000, 1000);
  // Positions are ints: the runner refuses what lies beyond.
  return a.Sur(2) ? a.Entre(-2'147'483'648LL, -1001) : a.Entre(1001, 2'147'483'647LL);
}

long Ticks(Alea& a, long reste, long echelle) {
  const long long r = a.Entre(0, 99);
  long n;
  if (r < 55) {
    n = a.Entre(1, 5);
  } else if (r < 85) {
    n = a.Entre(6, 50);
  } else if (r < 97) {
    n = a.Entre(51, 300);
  } else {
    n = a.Entre(301, 2000);  // a long run
  }
  return std::max(1L, std::min(n * echelle, reste));
}

long PasTicks(Session& s, Alea& alea, long reste, long echelle) {
  const long n = Ticks(alea, reste, echelle);
  if (n == 1 && alea.Sur(2)) {
    s.Tick("tick", 1);
  } else {
    s.Tick("tick " + std::to_string(n), n);
  }
  if (alea.Sur(40)) s.Tick("tick 0", 0);
  return n;
}

void PasFeux(Session& s, Alea& alea) {
  const long n = alea.Entre(0, 3);
  if (n == 1 && alea.Sur(2)) {
    s.Feux("feux", 1);
  } else {
    s.Feux("feux " + std::to_string(n), n);
  }
}

}  // namespace

long PasAuHasard(Session& s, Alea& alea, long reste, long echelle,
                 const std::filesystem::path& png) {
  const long long choix = alea.Entre(0, 99);
  if (choix < 30) return PasTicks(s, alea, reste, echelle);
  if (choix < 42) {
    s.Press(alea.Parmi(touches));
  } else if (choix < 56) {
    s.Click(alea.Parmi(controles));
  } else if (choix < 66) {
    const int barre = static_cast<int>(alea.Entre(0, 2));
    s.Scroll(barre, PositionScroll(alea, s.modele().positions[barre]));
  } else if (choix < 74) {
    const long w = Cote(alea);
    s.Resize(w, alea.Sur(4) ? w : Cote(alea));
  } else if (choix < 80) {
    PasFeux(s, alea);
  } else if (choix < 81) {
    const Modele& m = s.modele();
    if (m.largeur * m.hauteur <= 1600L * 1200L) s.Png(png);
  }
  return 0;
}
