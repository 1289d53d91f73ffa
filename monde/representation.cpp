#include "monde/representation.h"

#include <algorithm>
#include <chrono>

#include "monde/fenetre.h"
#include "son/file_son.h"
#include "son/synthe.h"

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

const ToucheDuSpectacle* ToucheDe(Commande commande) {
  for (const auto& t : touches_du_spectacle) {
    if (t.commande == commande) return &t;
  }
  return nullptr;
}

struct Representation::Son {
  explicit Son(std::uint32_t graine) : synthe(graine) {}
  Synthetiseur synthe;
  FileSon file;
  std::array<std::int16_t, Synthetiseur::echantillons_par_tick> tick{};
};

Representation::Representation(Fenetre* fenetre, std::uint32_t graine)
    : pilote_(monde_, fenetre), fenetre_(fenetre), graine_(graine) {
  monde_.hasard.graine_hasard = graine;
}

Representation::~Representation() = default;

void Representation::Creer(Toile& toile) {
  monde_.toile = &toile;
  pilote_.FormCreate();
}

void Representation::Detruire() {
  pilote_.FormDestroy();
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

Representation::Effets Representation::Executer(Commande commande, Cadence::Mur maintenant,
                                                int position) {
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
    case Commande::bouton_jet_d_eau:
      Choisir(&Pilote::bt_jeteauClick);
      break;
    case Commande::bouton_volcan:
      Choisir(&Pilote::bt_volcanClick);
      break;
    case Commande::bouton_feux:
      Choisir(&Pilote::bt_feuxClick);
      break;
    case Commande::bouton_tornade:
      Choisir(&Pilote::bt_tornadeClick);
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
    case Commande::quitter:
      pilote_.Quiter1Click();
      break;
    case Commande::a_propos:
      pilote_.Apropos_menuClick();
      break;
    case Commande::barre_x:
      pilote_.Scroll(Barre::x, position);
      break;
    case Commande::barre_y:
      pilote_.Scroll(Barre::y, position);
      break;
    case Commande::barre_z:
      pilote_.Scroll(Barre::z, position);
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
    case Commande::aucune:
      break;
  }
  MontrerEtat();
  // What fell due before the clock changed still runs (a step is a tick due
  // now).
  if (effets.horaire) {
    if (horloge_murale_) cadence_.Avancer(maintenant);
    Echeances();
  }
  return effets;
}

Representation::Effets Representation::Presser(Touche touche, Cadence::Mur maintenant) {
  for (const auto& t : touches_du_spectacle) {
    if (t.touche == touche) return Executer(t.commande, maintenant);
  }
  return {};
}

int Representation::Echeances() {
  int ticks = 0;
  for (;;) {
    std::optional<Cadence::Evenement> evenement;
    if (tick_du_script_) {
      tick_du_script_ = false;
      evenement = Cadence::Evenement::tick;
    } else if (horloge_murale_) {
      evenement = cadence_.Suivant();
    }
    if (!evenement) return ticks;
    if (fenetre_) fenetre_->AvantEvenement(*evenement);
    if (*evenement == Cadence::Evenement::tick) {
      pilote_.Timer1Timer();
      if (son_actif_) {
        son_->synthe.Tick(monde_, son_->tick.data());
        son_->file.Ajouter(son_->tick.data(), Synthetiseur::trames_par_tick);
      }
      ++ticks;
      Cycle();
    } else {
      pilote_.Timer_feuxTimer();
    }
    if (fenetre_) fenetre_->ApresEvenement(*evenement);
  }
}

int Representation::Horloge(Cadence::Mur maintenant) {
  if (horloge_murale_) cadence_.Avancer(maintenant);
  return Echeances();
}

void Representation::Tick() {
  if (!EnPause()) tick_du_script_ = true;
  Echeances();
}

void Representation::Feux() {
  if (fenetre_) fenetre_->AvantEvenement(Cadence::Evenement::feux);
  pilote_.Timer_feuxTimer();
  if (fenetre_) fenetre_->ApresEvenement(Cadence::Evenement::feux);
}

void Representation::SetCycle(int secondes) {
  ticks_par_cycle_ =
      std::max(secondes, 0) * static_cast<int>(std::chrono::seconds(1) / Cadence::periode_tick);
  ticks_du_cycle_ = 0;
}

std::array<std::optional<Commande>, 2> Representation::EtapeDuCycle(const Monde& m) {
  constexpr Commande animations[] = {Commande::jet_d_eau, Commande::volcan, Commande::feux,
                                     Commande::tornade};
  const bool montrees[] = {m.anim_jeteau, m.anim_volcan, m.anim_feux, m.anim_tornade};
  int actuelle = -1;
  for (int i = 0; i < 4; ++i) {
    if (montrees[i]) actuelle = i;
  }
  // After the tornado the views change: one view to four, four to one.
  if (actuelle == 3) {
    return {m.vue_unique ? Commande::vues_2d : Commande::vue_3d, Commande::jet_d_eau};
  }
  return {animations[actuelle + 1], std::nullopt};
}

void Representation::Cycle() {
  if (ticks_par_cycle_ == 0 || ++ticks_du_cycle_ < ticks_par_cycle_) return;
  ticks_du_cycle_ = 0;
  for (const std::optional<Commande>& commande : EtapeDuCycle(monde_)) {
    if (commande) Executer(*commande, depart_);
  }
}

std::pair<int, int> Representation::TailleDesVues(const Surface& s) const {
  // In full screen the scene is the whole window, and the views are laid out
  // in it as in a window of that outer size. Zoomed, they are laid out in
  // 1/zoom of it.
  const int largeur = plein_ecran_ ? s.largeur : s.largeur_exterieure;
  const int hauteur = plein_ecran_ ? s.hauteur : s.hauteur_exterieure;
  return {largeur / zoom_, hauteur / zoom_};
}

void Representation::Disposer(const Surface& surface) {
  surface_ = surface;
  Disposer();
}

void Representation::Disposer() {
  const auto [largeur, hauteur] = TailleDesVues(surface_);
  pilote_.FormResize(largeur, hauteur);
  if (EnPause()) pilote_.Redessiner();
}

bool Representation::Ajuster(const Surface& surface) {
  surface_ = surface;
  if (TailleDesVues(surface) == std::pair(monde_.largeur, monde_.hauteur)) return false;
  Disposer();
  return true;
}

void Representation::SetSon(bool actif) {
  if (actif && !son_actif_) {
    if (!son_) son_ = std::make_unique<Son>(graine_);
    son_->synthe.Demarrer(monde_);
    son_->file.Vider();
  }
  son_actif_ = actif;
}

std::size_t Representation::LireSon(std::int16_t* echantillons, std::size_t n) {
  return son_ ? son_->file.Prendre(echantillons, n) : 0;
}

std::size_t Representation::SonEnAttente() const {
  return son_ ? son_->file.Taille() : 0;
}

std::uint64_t Representation::SonPerdu() const {
  return son_ ? son_->file.Perdues() : 0;
}
