// The window's stored size and look as CSS variables, written into the
// page's index.html when it is built (cmake/page_html.cmake): the page
// reserves the window's box and paints its greys before its script runs.
// page.css uses them; page.js sizes the window from the show's reports.
#include <cstdint>
#include <cstdio>
#include <string>

#include "monde/modele.h"
#include "script/fenetre_hors_ecran.h"
#include "views/vues.h"

namespace {

std::string Couleur(std::uint32_t rgb) {
  char c[8];
  std::snprintf(c, sizeof c, "#%06x", static_cast<unsigned>(rgb & 0xffffffu));
  return c;
}

std::string Px(int n) {
  return std::to_string(n) + "px";
}

}  // namespace

int main() {
  const Apparence& a = apparence;
  const int cadre = FenetreHorsEcran::cadre;
  const std::string police =
      "\"" + std::string(a.police) + "\", \"" + std::string(a.police_secours) + "\", sans-serif";
  const std::pair<const char*, std::string> variables[] = {
      {"largeur-fenetre", Px(largeur_fenetre - 2 * cadre)},
      {"hauteur-fenetre", Px(hauteur_fenetre - 2 * cadre)},
      {"police", police},
      {"taille-police", Px(a.taille_police)},
      {"taille-police-boutons", Px(a.taille_police_boutons)},
      {"taille-police-etat", Px(a.taille_police_etat)},
      {"hauteur-menus", Px(a.hauteur_menus)},
      {"hauteur-etat", Px(a.hauteur_etat)},
      {"hauteur-texte", Px(a.hauteur_texte)},
      {"gris-texte", Couleur(a.gris_texte)},
      {"gris-controles", Couleur(a.gris_controles)},
      {"bleu-focus", Couleur(a.bleu_focus)},
      {"epaisseur-focus", Px(a.epaisseur_focus)},
  };
  std::string css = ":root {";
  for (const auto& [nom, valeur] : variables) css += " --" + std::string(nom) + ": " + valeur + ";";
  css += " }";
  return std::puts(css.c_str()) < 0 ? 1 : 0;
}
