/*
 * Looks controls up by name in the static table, maps a bar's command to its axis, and reads an
 * item's check mark off the show's current state.
 */
#include "monde/controles.h"

const Controle* ControleNomme(std::string_view nom) {
  for (const Controle& c : controles) {
    // The pointer is into the static table, so it stays valid for the whole run.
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
    // barre_x lands here, as does a command that belongs to no bar.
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
    case Controle::Coche::pause:
      return representation.EnPause();
    case Controle::Coche::son:
      return representation.SonActif();
    case Controle::Coche::aucune:
      break;
  }
  return false;
}
