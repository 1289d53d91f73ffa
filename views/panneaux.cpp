#include "views/panneaux.h"

#include <charconv>
#include <cmath>

const std::array<Panneaux::Description, Panneaux::nombre> Panneaux::descriptions = {{
    {"X3D=", 30}, {"", 50},          {"Y3D=", 30},      {"", 50}, {"Z3D=", 30},
    {"", 50},     {"", 20},          {"X2D=", 30},      {"", 50}, {"Y2D=", 30},
    {"", 50},     {"", 20},          {"Scroll X=", 50}, {"", 50}, {"Scroll Y=", 50},
    {"", 50},     {"Scroll Z=", 50}, {"", 50},          {"", 50},
}};

int FormatNombre(double valeur, char* buf, int taille, char separateur) {
  if (valeur == 0.0) valeur = 0.0;  // no "-0"
  const auto [fin, erreur] =
      std::to_chars(buf, buf + taille, valeur, std::chars_format::general, 15);
  if (erreur != std::errc()) return 0;
  for (char* c = buf; c != fin; ++c) {
    if (*c == '.') *c = separateur;
  }
  return static_cast<int>(fin - buf);
}

std::string Panneaux::Texte(int index, char separateur) const {
  const auto& d = descriptions[index];
  if (!d.texte_fixe().empty()) return std::string(d.texte_fixe());
  if (!remplis_[index]) return {};
  char buf[40];
  return std::string(buf, FormatNombre(valeurs_[index], buf, sizeof buf, separateur));
}
