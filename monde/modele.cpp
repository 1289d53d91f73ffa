/*
 * Derives what a screen reader and the state panels are told from the control table and the show's
 * state, and works out bar steps and button places. Captions are taken from the table where an
 * item has one, so spoken words match the menus. DecrireLaScene and Annonce clear the caller's
 * string and then read the show as it stands, so an announcement has to be built after its command
 * has run.
 */
#include "monde/modele.h"

#include <algorithm>

namespace {

// Character arrays, not views: a view's pointer would be relocated data.
constexpr char axes_affiches[] = "axes affichés";
constexpr char sans_les_axes[] = "sans les axes";
constexpr char quatre_vues[] = " : 3D, XY, XZ, YZ";

// The speeds from x1/4 to x4, and the zooms from x1 to x4, as the state
// panels and the announcements write them. (Switches: a table of views would
// be data the program writes at load.)
std::string_view Vitesse(int vitesse) {
  switch (vitesse) {
    case -2:
      return "x1/4";
    case -1:
      return "x1/2";
    case 1:
      return "x2";
    case 2:
      return "x4";
    // Speed 0 is the normal one; a value outside -2..2 also reads as x1.
    default:
      return "x1";
  }
}

std::string_view Zoom(int zoom) {
  switch (zoom) {
    case 2:
      return "zoom x2";
    case 3:
      return "zoom x3";
    case 4:
      return "zoom x4";
    default:
      return "zoom x1";
  }
}

// The caption of the first menu item that runs this command.
std::string_view TexteDeLItem(Commande commande) {
  for (const Controle& c : controles) {
    // Menu titles carry Commande::aucune, so without the genre test that command would find
    // "Fichier" instead of giving an empty view.
    if (c.genre == Controle::Genre::item && c.commande == commande) return c.texte;
  }
  return {};
}

// The animation the world shows, as its menu item's command.
Commande AnimationMontree(const Monde& m) {
  // All four flags are false until a first animation is chosen, hence the last case.
  return m.anim_jeteau    ? Commande::jet_d_eau
         : m.anim_volcan  ? Commande::volcan
         : m.anim_feux    ? Commande::feux
         : m.anim_tornade ? Commande::tornade
                          : Commande::aucune;
}

}  // namespace

Role RoleDe(const Controle& c) {
  switch (c.genre) {
    case Controle::Genre::menu:
      return Role::menu;
    case Controle::Genre::item:
      // The two view marks are opposites of one flag, so exactly one is on: a choice of one. The
      // other marks toggle independently.
      if (c.coche == Controle::Coche::vue_unique || c.coche == Controle::Coche::vues_2d) {
        return Role::item_radio;
      }
      return c.coche == Controle::Coche::aucune ? Role::item : Role::item_coche;
    case Controle::Genre::bouton:
      return Role::bouton;
    case Controle::Genre::panneau:
      return Role::groupe;
    case Controle::Genre::libelle:
      return Role::libelle;
    case Controle::Genre::barre:
      return Role::curseur;
  }
  return Role::item;
}

std::string_view NomDe(const Controle& c) {
  if (c.genre != Controle::Genre::barre) return c.texte;
  // The captions of successive axes sit two panels apart, as their values do in Pilote::Scroll, so
  // Barre's numeric order must follow the panels' order.
  const int libelle = Panneaux::libelle_scroll_x + 2 * static_cast<int>(BarreDe(c.commande));
  std::string_view texte = Panneaux::descriptions[static_cast<std::size_t>(libelle)].texte_fixe();
  if (texte.ends_with('=')) texte.remove_suffix(1);
  return texte;
}

std::string_view RaccourciDe(const Controle& c) {
  if (c.genre != Controle::Genre::item) return {};
  // A key of the show wins over the item's own shortcut, which serves only when ToucheDe finds
  // none.
  if (const ToucheDuSpectacle* t = ToucheDe(c.commande)) return t->nom;
  return c.raccourci;
}

// Works on positions, not shown values: from position 0, haut gives -1, which the panel shows as
// 1.
int PositionApres(int position, PasDeBarre pas) {
  // The position runs the other way from the value: up is towards the least
  // position.
  switch (pas) {
    case PasDeBarre::haut:
    case PasDeBarre::droite:
      position -= pas_de_ligne;
      break;
    case PasDeBarre::bas:
    case PasDeBarre::gauche:
      position += pas_de_ligne;
      break;
    case PasDeBarre::page_haut:
      position -= pas_de_page;
      break;
    case PasDeBarre::page_bas:
      position += pas_de_page;
      break;
    case PasDeBarre::debut:
      // Negation is its own inverse, so ValeurDeLaBarre also turns a value back into a position:
      // the least value gives position_max.
      return ValeurDeLaBarre(valeur_min);
    case PasDeBarre::fin:
      return ValeurDeLaBarre(valeur_max);
  }
  // A step past an end stays at that end; from position_min, haut changes nothing.
  return std::clamp(position, position_min, position_max);
}

int XDuPanneau(int index) {
  int x = 0;
  // An index of 0 or less gives 0, and one past the last panel gives the full width of them all.
  for (int i = 0; i < std::min(index, static_cast<int>(Panneaux::nombre)); ++i) {
    x += Panneaux::descriptions[static_cast<std::size_t>(i)].largeur;
  }
  return x;
}

// Walks the buttons in table order, keeping their spacing and starting a new row when one does not
// fit. With largeur 320 the right limit is 312: the second button would end at 272 + 89 = 361, so
// it goes to x 176, y 8 + 25 + 8 = 41. From 547 up, the last ends at 539 or before the limit, and
// all keep their table places.
std::array<Place, 4> PlacesDesBoutons(int largeur) {
  std::array<Place, 4> places{};
  std::size_t n = 0;
  const Place* premiere = nullptr;
  const Place* precedente = nullptr;
  int x = 0, y = 0;
  for (const Controle& c : controles) {
    // The array holds four places, so further buttons in the table would be left out rather than
    // written past its end.
    if (c.genre != Controle::Genre::bouton || n == places.size()) continue;
    const Place& p = c.place;
    if (!premiere) {
      premiere = &p;
      x = p.x;
      y = p.y;
    } else {
      // The gap is measured between table places, not the places given out, so it stays right
      // after a row break. The first button never wraps, so precedente is set by now.
      x += p.x - precedente->x;
      // A row ends where the next button would pass the window's right
      // margin (as wide as the top one).
      if (x + p.largeur > largeur - premiere->y) {
        x = premiere->x;
        y += p.hauteur + premiere->y;
      }
    }
    places[n++] = {x, y, p.largeur, p.hauteur};
    precedente = &p;
  }
  return places;
}

void DecrireLaScene(const Representation& representation, std::string& texte) {
  const Monde& m = representation.monde();
  const Commande animation = AnimationMontree(m);
  texte.clear();
  const auto partie = [&texte](std::string_view p) {
    if (!texte.empty()) texte += ", ";
    texte += p;
  };
  if (animation == Commande::aucune) partie("aucune animation");
  // The animation's item and the checked view's, in the menus' order.
  for (const Controle& c : controles) {
    if (c.genre != Controle::Genre::item || c.supplement) continue;
    const bool vue = RoleDe(c) == Role::item_radio;
    // Only radio items are read by their mark here; the axes' mark is left out because their state
    // is said below whether on or off.
    if ((animation != Commande::aucune && c.commande == animation) ||
        (vue && Coche(c, representation))) {
      partie(c.texte);
    }
  }
  // Appended without partie's comma because it continues the view's caption. This relies on the
  // views coming after the animations in the table, so that "Vues 2D" is the last part written.
  if (!m.vue_unique) texte += quatre_vues;
  partie(m.axes ? axes_affiches : sans_les_axes);
  if (representation.EnPause()) partie("pause");
}

void Annonce(Commande commande, const Representation& representation, std::string& texte) {
  const Monde& m = representation.monde();
  texte.clear();
  switch (commande) {
    case Commande::jet_d_eau:
    case Commande::volcan:
    case Commande::feux:
    case Commande::tornade:
    case Commande::bouton_jet_d_eau:
    case Commande::bouton_volcan:
    case Commande::bouton_feux:
    case Commande::bouton_tornade:
      // Read from the world rather than from the command, so a button and its menu item are
      // announced by the same caption.
      texte = TexteDeLItem(AnimationMontree(m));
      break;
    case Commande::axes:
      texte = m.axes ? axes_affiches : sans_les_axes;
      break;
    case Commande::vue_3d:
    case Commande::vues_2d:
      texte = TexteDeLItem(m.vue_unique ? Commande::vue_3d : Commande::vues_2d);
      if (!m.vue_unique) texte += quatre_vues;
      break;
    case Commande::pause:
      texte = representation.EnPause() ? "pause" : "lecture";
      break;
    case Commande::plus_vite:
    case Commande::moins_vite:
      texte = "vitesse ";
      // Vitesse, not TexteVitesse: a return to normal speed must be spoken as "x1", where the
      // panel would be blank.
      texte += Vitesse(representation.cadence().Vitesse());
      break;
    case Commande::zoom_plus:
    case Commande::zoom_moins:
    case Commande::zoom_un:
      texte = Zoom(representation.Zoom());
      break;
    case Commande::plein_ecran:
    case Commande::quitter_plein_ecran:
      texte = representation.PleinEcran() ? "plein écran" : "fenêtre";
      break;
    case Commande::son:
      texte = representation.SonActif() ? "son activé" : "son coupé";
      break;
    case Commande::enregistrer:
      texte = representation.Enregistre() ? "enregistrement" : "enregistrement arrêté";
      break;
    case Commande::pas:
    case Commande::quitter:
    case Commande::a_propos:
    case Commande::barre_x:
    case Commande::barre_y:
    case Commande::barre_z:
    case Commande::aucune:
      break;
  }
}

std::string_view TexteVitesse(int vitesse) {
  // Vitesse has no empty result, so the resting speed is caught before the call.
  return vitesse == 0 ? std::string_view() : Vitesse(vitesse);
}

std::string_view TexteZoom(int zoom) {
  return zoom == 1 ? std::string_view() : Zoom(zoom);
}
