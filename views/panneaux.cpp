#include "views/panneaux.h"

#include <algorithm>
#include <cmath>

#include "calcul/ecrire_reel.h"

// Sized for the status bar's font (a sans serif 10 pixels high): every
// caption, every number in general form (sign, 15 significant digits,
// decimal separator, exponent: "-1.79769313486232e+308"), the scroll values
// (-25..25) and, in the empty panels 6, 11 and 18, short state texts such as
// "Pause", "x1/4" or "Zoom x4", each with its panel's border and margins.
const std::array<Panneaux::Description, Panneaux::nombre> Panneaux::descriptions = {{
    {"X3D=", 31}, {"", 124},         {"Y3D=", 31},      {"", 124}, {"Z3D=", 31},
    {"", 124},    {"", 48},          {"X2D=", 31},      {"", 124}, {"Y2D=", 31},
    {"", 124},    {"", 48},          {"Scroll X=", 46}, {"", 24},  {"Scroll Y=", 46},
    {"", 24},     {"Scroll Z=", 46}, {"", 24},          {"", 48},
}};

int Panneaux::Montres(int largeur) {
  int n = 0;
  for (int x = 0; n < nombre && x + descriptions[n].largeur <= largeur; ++n) {
    x += descriptions[n].largeur;
  }
  // Every caption is followed by its number.
  if (n > 0 && n < nombre && !descriptions[n - 1].texte_fixe().empty()) --n;
  return n;
}

int FormatNombre(double valeur, char* buf, int taille, char separateur) {
  if (valeur == 0.0) valeur = 0.0;  // no "-0"
  const auto [fin, erreur] = EcrireReel(buf, buf + taille, valeur, 15);
  if (erreur != std::errc()) return 0;
  for (char* c = buf; c != fin; ++c) {
    if (*c == '.') *c = separateur;
  }
  return static_cast<int>(fin - buf);
}

std::string Panneaux::Texte(int index, char separateur) const {
  char buf[40];
  return std::string(buf, Ecrire(index, buf, sizeof buf, separateur));
}

int Panneaux::Ecrire(int index, char* buf, int taille, char separateur) const {
  const auto copier = [buf, taille](std::string_view texte) {
    const int n = std::min(static_cast<int>(texte.size()), taille);
    std::copy_n(texte.data(), n, buf);
    return n;
  };
  if (!etats_[index].empty()) return copier(etats_[index]);
  const auto& d = descriptions[index];
  if (!d.texte_fixe().empty()) return copier(d.texte_fixe());
  if (!remplis_[index]) return 0;
  return FormatNombre(valeurs_[index], buf, taille, separateur);
}
