#include "monde/controles.h"

const Controle* ControleNomme(std::string_view nom) {
  for (const Controle& c : controles) {
    if (c.nom == nom) return &c;
  }
  return nullptr;
}

Barre BarreDe(Commande commande) {
  switch (commande) {
    case Commande::barre_y:
      return Barre::y;
    case Commande::barre_z:
      return Barre::z;
    default:
      return Barre::x;
  }
}

bool Coche(const Controle& controle, const Representation& representation) {
  const Monde& m = representation.monde();
  switch (controle.coche) {
    case Controle::Coche::vue_unique:
      return m.vue_unique;
    case Controle::Coche::vues_2d:
      return !m.vue_unique;
    case Controle::Coche::axes:
      return m.axes;
    case Controle::Coche::aucune:
      break;
  }
  return false;
}

void DecrireLaScene(const Representation& representation, std::string& texte) {
  const Monde& m = representation.monde();
  const Commande animation = m.anim_jeteau    ? Commande::jet_d_eau
                             : m.anim_volcan  ? Commande::volcan
                             : m.anim_feux    ? Commande::feux
                             : m.anim_tornade ? Commande::tornade
                                              : Commande::aucune;
  texte.clear();
  const auto partie = [&texte](std::string_view p) {
    if (!texte.empty()) texte += ", ";
    texte += p;
  };
  if (animation == Commande::aucune) partie("aucune animation");
  // The animation's item and the checked view's, in the menus' order.
  for (const Controle& c : controles) {
    if (c.genre != Controle::Genre::item || c.page_seule) continue;
    const bool vue = c.coche == Controle::Coche::vue_unique || c.coche == Controle::Coche::vues_2d;
    if ((animation != Commande::aucune && c.commande == animation) ||
        (vue && Coche(c, representation))) {
      partie(c.texte);
    }
  }
  if (!m.vue_unique) texte += " : 3D, XY, XZ, YZ";
  partie(m.axes ? "axes affichés" : "sans les axes");
  if (representation.EnPause()) partie("pause");
}
