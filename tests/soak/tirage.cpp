#include "tirage.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "monde/controles.h"
#include "monde/representation.h"

namespace {

// A control a script's click reaches, and the show's command it gives.
struct ControleTire {
  std::string nom;
  std::optional<Commande> commande;
};

// The controls a script's click reaches, but the one that ends the run (the
// end of a script clicks it): the buttons and the menu items.
std::vector<ControleTire> ListerControles() {
  std::vector<ControleTire> liste;
  for (const Controle& c : controles) {
    if (!Cliquable(c) || c.commande == Commande::quitter) continue;
    // A menu's title and the About box change nothing of the show.
    const bool rien = c.commande == Commande::aucune || c.commande == Commande::a_propos;
    liste.push_back(
        {std::string(c.nom), rien ? std::nullopt : std::optional<Commande>(c.commande)});
  }
  return liste;
}

const std::vector<ControleTire>& Controles() {
  static const std::vector<ControleTire> liste = ListerControles();
  return liste;
}

template <typename Liste>
const auto& Parmi(Alea& a, const Liste& liste) {
  return liste[static_cast<std::size_t>(a.Entre(0, static_cast<long long>(std::size(liste)) - 1))];
}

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
  const long ticks =
      n == 1 && alea.Sur(2) ? s.Tick("tick", 1) : s.Tick("tick " + std::to_string(n), n);
  if (alea.Sur(40)) s.Tick("tick 0", 0);
  return ticks;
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
  const Modele& m = s.modele();
  // A pause or a full screen drawn lasts a few steps: the show spends most of
  // its ticks running, and a pause gets its single steps.
  if (m.pause && alea.Sur(3)) {
    return s.Press(*ToucheDe(alea.Sur(2) ? Commande::pause : Commande::pas));
  }
  if (m.plein_ecran && alea.Sur(8)) return s.Press(*ToucheDe(Commande::quitter_plein_ecran));
  // Out of full screen, a window resized in it soon gets sizes the soak knows
  // again.
  if (!m.taille_connue && !m.plein_ecran && alea.Sur(3)) {
    const long w = Cote(alea);
    s.Recaler(w, Cote(alea));
    return 0;
  }
  const long long choix = alea.Entre(0, 99);
  if (choix < 30) return PasTicks(s, alea, reste, echelle);
  if (choix < 52) return s.Press(Parmi(alea, touches_du_spectacle));
  if (choix < 66) {
    const ControleTire& c = Parmi(alea, Controles());
    return s.Click(c.nom, c.commande);
  }
  if (choix < 76) {
    const int barre = static_cast<int>(alea.Entre(0, 2));
    s.Scroll(barre, PositionScroll(alea, m.positions[barre]));
  } else if (choix < 84) {
    const long w = Cote(alea);
    s.Resize(w, alea.Sur(4) ? w : Cote(alea));
  } else if (choix < 90) {
    PasFeux(s, alea);
  } else if (choix < 91) {
    if (m.taille_connue && m.largeur * m.hauteur <= 1600L * 1200L) s.Png(png);
  }
  return 0;
}
