#include "monde/representation.h"

#include <algorithm>

namespace {

constexpr std::string_view TexteVitesse(int vitesse) {
  switch (vitesse) {
    case -2:
      return "x1/4";
    case -1:
      return "x1/2";
    case 1:
      return "x2";
    case 2:
      return "x4";
    default:
      return {};
  }
}

constexpr std::string_view TexteZoom(int zoom) {
  switch (zoom) {
    case 2:
      return "zoom x2";
    case 3:
      return "zoom x3";
    case 4:
      return "zoom x4";
    default:
      return {};
  }
}

}  // namespace

const ToucheDuSpectacle* ToucheNommee(std::string_view nom) {
  for (const auto& t : touches_du_spectacle) {
    if (t.nom == nom) return &t;
  }
  return nullptr;
}

const ToucheDuSpectacle& ToucheDe(Commande commande) {
  return *std::find_if(touches_du_spectacle.begin(), touches_du_spectacle.end(),
                       [commande](const ToucheDuSpectacle& t) { return t.commande == commande; });
}

Representation::Representation(Fenetre* fenetre, std::uint32_t graine) : pilote_(monde_, fenetre) {
  monde_.hasard.graine_hasard = graine;
}

void Representation::Demarrer(Cadence::Mur maintenant, bool horloge_murale) {
  cadence_ = Cadence(maintenant);
  depart_ = maintenant;
  horloge_murale_ = horloge_murale;
  tick_du_script_ = false;
  MontrerEtat();
}

void Representation::PrendreLHorloge(Cadence::Mur maintenant) {
  if (horloge_murale_) return;
  horloge_murale_ = true;
  cadence_.Recaler(maintenant);
}

void Representation::MontrerEtat() {
  Panneaux& p = monde_.panneaux;
  p.Etat(Panneaux::etat_pause, cadence_.EnPause() ? "pause" : "");
  p.Etat(Panneaux::etat_vitesse, TexteVitesse(cadence_.Vitesse()));
  p.Etat(Panneaux::etat_zoom, TexteZoom(zoom_));
}

void Representation::Choisir(void (Pilote::*commande)()) {
  (pilote_.*commande)();
  if (EnPause()) pilote_.Redessiner();
}

void Representation::SetZoom(int zoom, Effets& effets) {
  zoom = std::clamp(zoom, 1, zoom_max);
  if (zoom == zoom_) return;
  zoom_ = zoom;
  effets.zoom = true;
}

Representation::Effets Representation::Executer(Commande commande, Cadence::Mur maintenant) {
  Effets effets;
  if (!horloge_murale_) maintenant = depart_;
  switch (commande) {
    case Commande::jet_d_eau:
      Choisir(&Pilote::Jetdeau_menuClick);
      break;
    case Commande::volcan:
      Choisir(&Pilote::Volcan_menuClick);
      break;
    case Commande::feux:
      Choisir(&Pilote::Feuxdartifice_menuClick);
      break;
    case Commande::tornade:
      Choisir(&Pilote::tornade_menuClick);
      break;
    case Commande::axes:
      Choisir(&Pilote::Afficherlesaxes_menuClick);
      break;
    case Commande::vue_3d:
      Choisir(&Pilote::vue3d_seule_menuClick);
      break;
    case Commande::vues_2d:
      Choisir(&Pilote::Vues2D_menuClick);
      break;
    case Commande::plein_ecran:
      plein_ecran_ = !plein_ecran_;
      effets.plein_ecran = true;
      break;
    case Commande::quitter_plein_ecran:
      effets.plein_ecran = plein_ecran_;
      plein_ecran_ = false;
      break;
    case Commande::pause:
      cadence_.BasculerPause(maintenant);
      // What fell due before the pause still runs.
      effets.horaire = true;
      break;
    case Commande::pas:
      if (!EnPause()) break;
      if (horloge_murale_) {
        cadence_.Pas();
      } else {
        tick_du_script_ = true;
      }
      effets.horaire = true;
      break;
    case Commande::plus_vite:
      cadence_.Accelerer(maintenant);
      effets.horaire = true;
      break;
    case Commande::moins_vite:
      cadence_.Ralentir(maintenant);
      effets.horaire = true;
      break;
    case Commande::zoom_plus:
      SetZoom(zoom_ + 1, effets);
      break;
    case Commande::zoom_moins:
      SetZoom(zoom_ - 1, effets);
      break;
    case Commande::zoom_un:
      SetZoom(1, effets);
      break;
  }
  MontrerEtat();
  return effets;
}

Representation::Effets Representation::Presser(Touche touche, Cadence::Mur maintenant) {
  for (const auto& t : touches_du_spectacle) {
    if (t.touche == touche) return Executer(t.commande, maintenant);
  }
  return {};
}

void Representation::Avancer(Cadence::Mur maintenant) {
  if (horloge_murale_) cadence_.Avancer(maintenant);
}

std::optional<Cadence::Evenement> Representation::Suivant() {
  if (tick_du_script_) {
    tick_du_script_ = false;
    return Cadence::Evenement::tick;
  }
  if (!horloge_murale_) return std::nullopt;
  return cadence_.Suivant();
}

void Representation::Tick() {
  if (!EnPause()) tick_du_script_ = true;
}

void Representation::Redimensionner(int largeur, int hauteur) {
  pilote_.FormResize(largeur, hauteur);
  if (EnPause()) pilote_.Redessiner();
}
