/*
 * Keeps an expected copy of the display state and updates it one command at a time. Executer
 * changes the fields, recomputes the view origins from them and returns the ticks the command
 * itself runs. The Texte methods derive the panel texts from the same fields, and PoolsActifs
 * picks the entries of the pools table that belong to an animation.
 */
#include "modele.h"

#include <algorithm>
#include <map>

namespace {

// n / d rounded to the nearest integer, halves to the even one (n >= 0).
long ArrondiPair(long n, long d) {
  long q = n / d;
  const long r2 = 2 * (n % d);
  // Doubling the remainder keeps the comparison in integers. 842 / 4 leaves 2, an exact half, and
  // 210 is even, so it stays; 2526 / 4 is 631 and a half, and 631 is odd, so it becomes 632.
  if (r2 > d || (r2 == d && q % 2 != 0)) ++q;
  return q;
}

}  // namespace

void OriginesPour(long W, long H, bool vue_unique, std::array<OrigineVue, 4>& origines) {
  if (vue_unique) {
    origines[0] = {ArrondiPair(W, 2), ArrondiPair(H, 2), 0};
  } else {
    // The centres of the four quarters: 1160 x 842 gives (290, 210), (870, 632), (290, 632) and
    // (870, 210).
    origines[0] = {ArrondiPair(W, 4), ArrondiPair(H, 4), 0};
    origines[1] = {ArrondiPair(3 * W, 4), ArrondiPair(3 * H, 4), 0};
    origines[2] = {ArrondiPair(W, 4), ArrondiPair(3 * H, 4), 0};
    origines[3] = {ArrondiPair(3 * W, 4), ArrondiPair(H, 4), 0};
  }
}

void Modele::CalculerOrigines() {
  // While the size is unknown the origins keep their last values.
  if (taille_connue) OriginesPour(LargeurDesVues(), HauteurDesVues(), vue_unique, origines);
}

void Modele::Choisir(Animation a) {
  static const std::map<Animation, std::array<int, 3>> presets = {
      {Animation::jeteau, {-10, -10, -10}},
      {Animation::volcan, {-5, -15, -5}},
      {Animation::feux, {-4, -8, 2}},
      {Animation::tornade, {0, 0, 0}},
  };
  // There is no entry for Animation::aucune, for which at throws before either field changes;
  // Executer passes only the four listed.
  positions = presets.at(a);
  animation = a;
}

long Modele::Executer(Commande commande) {
  long ticks = 0;
  switch (commande) {
    case Commande::jet_d_eau:
    case Commande::bouton_jet_d_eau:
      Choisir(Animation::jeteau);
      break;
    case Commande::volcan:
    case Commande::bouton_volcan:
      Choisir(Animation::volcan);
      break;
    case Commande::feux:
    case Commande::bouton_feux:
      Choisir(Animation::feux);
      break;
    case Commande::tornade:
    case Commande::bouton_tornade:
      Choisir(Animation::tornade);
      break;
    case Commande::axes:
      break;
    case Commande::vue_3d:
      vue_unique = true;
      break;
    case Commande::vues_2d:
      vue_unique = false;
      break;
    case Commande::plein_ecran:
      plein_ecran = !plein_ecran;
      break;
    case Commande::quitter_plein_ecran:
      plein_ecran = false;
      break;
    case Commande::pause:
      pause = !pause;
      break;
    case Commande::pas:
      // One tick while paused; nothing while the show runs.
      if (pause) ticks = 1;
      break;
    case Commande::plus_vite:
      vitesse = std::min(vitesse + 1, 2);
      break;
    case Commande::moins_vite:
      vitesse = std::max(vitesse - 1, -2);
      break;
    case Commande::zoom_plus:
      zoom = std::min(zoom + 1, 4);
      break;
    case Commande::zoom_moins:
      zoom = std::max(zoom - 1, 1);
      break;
    case Commande::zoom_un:
      zoom = 1;
      break;
    case Commande::son:
      // The sound changes nothing the soak reads.
      break;
    case Commande::quitter:
    case Commande::a_propos:
    case Commande::barre_x:
    case Commande::barre_y:
    case Commande::barre_z:
    case Commande::aucune:
      // Not a key nor a click the soak models this way: the bars are its
      // scroll, Quiter ends a script, the About box moves nothing.
      break;
  }
  // Zoom, view mode and full screen all enter the layout size or the origins, so they are
  // recomputed after every command. At zoom 2, a width of 1160 is laid out as 580 and the single
  // view's x is 290.
  CalculerOrigines();
  return ticks;
}

std::string_view Modele::TextePause() const {
  return pause ? "pause" : "";
}

std::string_view Modele::TexteVitesse() const {
  static constexpr std::array<std::string_view, 5> textes = {"x1/4", "x1/2", "", "x2", "x4"};
  // Speeds -2 to 2 map to indices 0 to 4; the clamps in Executer keep the index in range.
  return textes[static_cast<std::size_t>(vitesse + 2)];
}

std::string Modele::TexteZoom() const {
  return zoom == 1 ? std::string() : "zoom x" + std::to_string(zoom);
}

// The order matters: PoolsActifs picks entries by index, and Session uses an entry's offset in
// this array to find its Releve.
const std::array<Pool, 5> pools = {{
    {"tab_jeteau", 1000, {"attente", "vol", "sechage"}, 1},
    {"tab_volcan", 300, {"attente", "vol", "refroidissement"}, 1},
    {"tab_boule", 100, {"attente", "lancement", "Explosion", "sechage", "destruction"}, 2},
    {"tab_saule", 100, {"attente", "lancement", "Explosion", "sechage", "destruction"}, 2},
    {"tab_tornade", 5000, {"attente", "vol", "sechage"}, 1},
}};

std::vector<const Pool*> PoolsActifs(Animation a) {
  switch (a) {
    case Animation::jeteau:
      return {&pools[0]};
    case Animation::volcan:
      return {&pools[1]};
    case Animation::feux:
      return {&pools[2], &pools[3]};
    case Animation::tornade:
      return {&pools[4]};
    case Animation::aucune:
      break;
  }
  return {};
}
