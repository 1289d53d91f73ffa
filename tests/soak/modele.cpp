#include "modele.h"

#include <map>

namespace {

// n / d rounded to the nearest integer, halves to the even one (n >= 0).
long ArrondiPair(long n, long d) {
  long q = n / d;
  const long r2 = 2 * (n % d);
  if (r2 > d || (r2 == d && q % 2 != 0)) ++q;
  return q;
}

}  // namespace

void Modele::CalculerOrigines() {
  const long W = largeur, H = hauteur;
  if (vue_unique) {
    origines[0] = {ArrondiPair(W, 2), ArrondiPair(H, 2), 0};
  } else {
    origines[0] = {ArrondiPair(W, 4), ArrondiPair(H, 4), 0};
    origines[1] = {ArrondiPair(3 * W, 4), ArrondiPair(3 * H, 4), 0};
    origines[2] = {ArrondiPair(W, 4), ArrondiPair(3 * H, 4), 0};
    origines[3] = {ArrondiPair(3 * W, 4), ArrondiPair(H, 4), 0};
  }
}

void Modele::Choisir(Animation a) {
  static const std::map<Animation, std::array<int, 3>> presets = {
      {Animation::jeteau, {-10, -10, -10}},
      {Animation::volcan, {-5, -15, -5}},
      {Animation::feux, {-4, -8, 2}},
      {Animation::tornade, {0, 0, 0}},
  };
  positions = presets.at(a);
  animation = a;
}

void Modele::Commande(std::string_view nom) {
  if (nom == "F1" || nom == "bt_jeteau" || nom == "Jetdeau_menu") {
    Choisir(Animation::jeteau);
  } else if (nom == "F2" || nom == "bt_volcan" || nom == "Volcan_menu") {
    Choisir(Animation::volcan);
  } else if (nom == "F3" || nom == "bt_feux" || nom == "Feuxdartifice_menu") {
    Choisir(Animation::feux);
  } else if (nom == "F4" || nom == "bt_tornade" || nom == "tornade_menu") {
    Choisir(Animation::tornade);
  } else if (nom == "F10" || nom == "vue3d_seule_menu") {
    vue_unique = true;
    CalculerOrigines();
  } else if (nom == "F11" || nom == "Vues2D_menu") {
    vue_unique = false;
    CalculerOrigines();
  }
}

const std::array<Pool, 5> pools = {{
    {"tab_jeteau", 1000, {"attente", "vol", "sechage"}},
    {"tab_volcan", 300, {"attente", "vol", "refroidissement"}},
    {"tab_boule", 100, {"attente", "lancement", "Explosion", "sechage", "destruction"}},
    {"tab_saule", 100, {"attente", "lancement", "Explosion", "sechage", "destruction"}},
    {"tab_tornade", 5000, {"attente", "vol", "sechage"}},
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
