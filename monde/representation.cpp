/*
 * Runs the show as events. An entry point opens an Evenement, changes the world through the
 * driver, marks what changed in rapport_ and closes with Fin, where the outermost event compares
 * panels and description and calls the window. User commands and the cycle's own changes meet in
 * Commander. Echeances runs what is due, fed by the cadence on the wall clock and by a one-tick
 * flag without it. Creer has to come before commands that zoom or draw, since it gives the world
 * its toile.
 */
#include "monde/representation.h"

#include <algorithm>
#include <chrono>

#include "calcul/bits.h"
#include "monde/fenetre.h"
#include "monde/modele.h"
#include "son/file_son.h"
#include "son/synthe.h"
#include "views/toile.h"

// The match is exact, case included: "F1" is found, "f1" is not. The pointer leads into the
// constant table, so it stays valid for the whole run.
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

// One tick's samples pass through the tick array on their way from the synthesizer to the queue.
struct Representation::Son {
  explicit Son(std::uint32_t graine) : synthe(graine) {}
  Synthetiseur synthe;
  FileSon file;
  std::array<std::int16_t, Synthetiseur::echantillons_par_tick> tick{};
};

// The driver is bound to monde_ and rapport_, so both must stay declared before pilote_ in the
// class. graine_ is kept because the synthesizer, made later, starts from the same seed.
Representation::Representation(Fenetre* fenetre, std::uint32_t graine)
    : pilote_(monde_, &rapport_), fenetre_(fenetre), graine_(graine) {
  monde_.hasard.graine_hasard = graine;
}

// Defined here, where Son is a complete type, as unique_ptr needs in order to delete it.
Representation::~Representation() = default;

Representation::Evenement::Evenement(Representation& r) : r_(r) {
  // Only the outermost event clears the report; the marks of an inner one add to it.
  if (r_.profondeur_++ == 0) r_.rapport_ = {};
}

Representation::Evenement::~Evenement() {
  // Without Fin, as when an exception passes, only the depth is restored: nothing is handed to the
  // window, and the next event starts a new report.
  if (!fini_) --r_.profondeur_;
}

const Rapport& Representation::Evenement::Fin() {
  // Set first, so that the destructor does not lower the depth a second time.
  fini_ = true;
  if (--r_.profondeur_ > 0) return r_.rapport_;
  r_.Conclure();
  // The window gets its own copy: what it carries out may be an event of its
  // own (a new size after full screen).
  const Rapport rapport = r_.rapport_;
  if (r_.fenetre_) r_.fenetre_->Presenter(rapport);
  return r_.rapport_;
}

void Representation::Conclure() {
  const Panneaux& p = monde_.panneaux;
  for (int i = 0; i < Panneaux::nombre; ++i) {
    // Comparing bits instead of numbers keeps a NaN equal to itself, so it is not reported again
    // at each event.
    const Vu vu{MemesBits<std::uint64_t>(p.Valeur(i)), p.Rempli(i), p.Etat(i)};
    Vu& avant = vus_[static_cast<std::size_t>(i)];
    if (panneaux_vus_ && vu == avant) continue;
    avant = vu;
    // Panel 3 sets the value 8. The mask has 32 bits, so Panneaux::nombre must not exceed 32.
    rapport_.panneaux |= std::uint32_t{1} << i;
  }
  panneaux_vus_ = true;
  if (revoir_description_) {
    revoir_description_ = false;
    // Built in a second string, so the old text is still there to compare with. The swap keeps the
    // buffers of both for reuse.
    DecrireLaScene(*this, description_nouvelle_);
    if (description_nouvelle_ != description_) {
      description_.swap(description_nouvelle_);
      rapport_.description = true;
    }
  }
}

void Representation::Creer(Toile& toile) {
  monde_.toile = &toile;
  pilote_.FormCreate();
}

void Representation::Detruire() {
  pilote_.FormDestroy();
}

void Representation::Demarrer(Cadence::Mur maintenant, bool horloge_murale) {
  Evenement e(*this);
  // The new clock replaces the old one before MontrerEtat reads its pause and speed for the
  // panels. Zoom and full screen stay as they were.
  cadence_ = Cadence(maintenant);
  depart_ = maintenant;
  horloge_murale_ = horloge_murale;
  tick_du_script_ = false;
  MontrerEtat();
  rapport_.horaire = true;
  revoir_description_ = true;
  e.Fin();
}

void Representation::PrendreLHorloge(Cadence::Mur maintenant) {
  // A second call changes nothing, so it cannot shift the ticks to come.
  if (horloge_murale_) return;
  horloge_murale_ = true;
  cadence_.Recaler(maintenant);
}

void Representation::ToutPresenter() {
  Evenement e(*this);
  rapport_.barres = rapport_.marques = rapport_.horaire = true;
  panneaux_vus_ = false;
  revoir_description_ = true;
  // With the old text gone, a non-empty description counts as changed.
  description_.clear();
  e.Fin();
}

// Conclure compares these texts through views kept from the event before, so the storage behind
// them must outlast that event.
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

void Representation::SetZoom(int zoom) {
  zoom = std::clamp(zoom, 1, zoom_max);
  // At zoom 4, one more step is clamped from 5 back to 4 and ends here: rapport_.zoom stays unset
  // and Commander lays nothing out.
  if (zoom == zoom_) return;
  zoom_ = zoom;
  monde_.toile->Zoom(zoom);
  rapport_.zoom = true;
}

const Rapport& Representation::Executer(Commande commande, Cadence::Mur maintenant, int position) {
  Evenement e(*this);
  const bool plein_ecran = plein_ecran_;
  Commander(commande, maintenant, position);
  // Leaving full screen says something only where there was some to leave.
  if (commande != Commande::quitter_plein_ecran || plein_ecran) {
    // Written after the command has run, so it tells the new state. The report holds only a view
    // of annonce_, which is why the text is a member and not a local.
    Annonce(commande, *this, annonce_);
    rapport_.annonce = annonce_;
  }
  return e.Fin();
}

// Opens no event itself, so that Cycle can call it inside a tick's; the caller must hold an
// Evenement. The order is the change itself, the state panels, the layout, then what is due.
void Representation::Commander(Commande commande, Cadence::Mur maintenant, int position) {
  if (!horloge_murale_) maintenant = depart_;
  bool horaire = false;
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
      rapport_.plein_ecran = true;
      break;
    case Commande::quitter_plein_ecran:
      // Read before the flag is cleared: outside full screen the report stays unmarked, and no
      // layout follows.
      rapport_.plein_ecran = rapport_.plein_ecran || plein_ecran_;
      plein_ecran_ = false;
      break;
    case Commande::pause:
      cadence_.BasculerPause(maintenant);
      horaire = true;
      rapport_.marques = true;
      break;
    case Commande::pas:
      if (!EnPause()) break;
      if (horloge_murale_) {
        cadence_.Pas();
      } else {
        // Set directly, past the pause test in Tick; Echeances, called below, turns it into
        // exactly one tick.
        tick_du_script_ = true;
      }
      horaire = true;
      break;
    case Commande::plus_vite:
      cadence_.Accelerer(maintenant);
      horaire = true;
      break;
    case Commande::moins_vite:
      cadence_.Ralentir(maintenant);
      horaire = true;
      break;
    case Commande::zoom_plus:
      SetZoom(zoom_ + 1);
      break;
    case Commande::zoom_moins:
      SetZoom(zoom_ - 1);
      break;
    case Commande::zoom_un:
      SetZoom(1);
      break;
    case Commande::son:
      SetSon(!son_actif_);
      rapport_.marques = true;
      break;
    case Commande::aucune:
      break;
  }
  MontrerEtat();
  if (commande != Commande::barre_x && commande != Commande::barre_y &&
      commande != Commande::barre_z) {
    revoir_description_ = true;
  }
  // Full screen and the zoom change the size the views are laid out in.
  if ((commande == Commande::plein_ecran || commande == Commande::quitter_plein_ecran) &&
      rapport_.plein_ecran) {
    // TailleDesVues reads plein_ecran_ and zoom_, so the layout must come after both are set.
    Redisposer();
  } else if (rapport_.zoom && (commande == Commande::zoom_plus ||
                               commande == Commande::zoom_moins || commande == Commande::zoom_un)) {
    Redisposer();
  }
  // What fell due before the clock changed still runs (a step is a tick due
  // now).
  if (horaire) {
    rapport_.horaire = true;
    if (horloge_murale_) cadence_.Avancer(maintenant);
    Echeances();
  }
}

const Rapport& Representation::Presser(Touche touche, Cadence::Mur maintenant) {
  for (const auto& t : touches_du_spectacle) {
    if (t.touche == touche) return Executer(t.commande, maintenant);
  }
  Evenement e(*this);
  return e.Fin();
}

void Representation::Echeances() {
  for (;;) {
    std::optional<Cadence::Evenement> evenement;
    if (tick_du_script_) {
      // Cleared before the tick runs, so one request gives one tick and the loop ends.
      tick_du_script_ = false;
      evenement = Cadence::Evenement::tick;
    } else if (horloge_murale_) {
      evenement = cadence_.Suivant();
    }
    if (!evenement) return;
    if (*evenement == Cadence::Evenement::tick) {
      pilote_.Timer1Timer();
      if (son_actif_) {
        // Comes after Timer1Timer, so the sound is computed from the world as this tick left it.
        son_->synthe.Tick(monde_, son_->tick.data());
        // The queue counts frames, not samples: 2,400 frames are 4,800 values in the array.
        son_->file.Ajouter(son_->tick.data(), Synthetiseur::trames_par_tick);
      }
      ++rapport_.ticks;
      Cycle();
    } else {
      pilote_.Timer_feuxTimer();
      ++rapport_.feux;
    }
  }
}

const Rapport& Representation::Horloge(Cadence::Mur maintenant) {
  Evenement e(*this);
  if (horloge_murale_) cadence_.Avancer(maintenant);
  Echeances();
  return e.Fin();
}

void Representation::Tick() {
  Evenement e(*this);
  // While paused the event still goes to the window, with no tick counted.
  if (!EnPause()) tick_du_script_ = true;
  Echeances();
  e.Fin();
}

void Representation::Feux() {
  Evenement e(*this);
  // Calls the driver directly, so neither the pause nor the cadence holds this re-arm back.
  pilote_.Timer_feuxTimer();
  ++rapport_.feux;
  e.Fin();
}

void Representation::SetCycle(int secondes) {
  // At 20 ticks a second, 30 seconds make 600 ticks. A negative value counts as 0, which turns the
  // cycle off.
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
    // If several are shown, the last in the list counts. With none, -1 + 1 picks the water jet;
    // the tornado returns before the index could reach 4.
    if (montrees[i]) actuelle = i;
  }
  // After the tornado the views change: one view to four, four to one.
  if (actuelle == 3) {
    return {m.vue_unique ? Commande::vues_2d : Commande::vue_3d, Commande::jet_d_eau};
  }
  return {animations[actuelle + 1], std::nullopt};
}

void Representation::Cycle() {
  // With a period of 600, the first 599 ticks return here and the 600th makes the change.
  if (ticks_par_cycle_ == 0 || ++ticks_du_cycle_ < ticks_par_cycle_) return;
  ticks_du_cycle_ = 0;
  for (const std::optional<Commande>& commande : EtapeDuCycle(monde_)) {
    // The time passed goes unused: the cycle gives only animation and view commands, which leave
    // horaire false, so Commander does not enter Echeances again from here.
    if (commande) Commander(*commande, depart_, 0);
  }
}

std::pair<int, int> Representation::TailleDesVues(const Surface& s) const {
  // In full screen the scene is the whole window, and the views are laid out
  // in it as in a window of that outer size. Zoomed, they are laid out in
  // 1/zoom of it.
  const int largeur = plein_ecran_ ? s.largeur : s.largeur_exterieure;
  const int hauteur = plein_ecran_ ? s.hauteur : s.hauteur_exterieure;
  // Whole division: at zoom 2, widths of 1000 and 1001 both give 500, and Ajuster then sees no
  // change.
  return {largeur / zoom_, hauteur / zoom_};
}

void Representation::Disposer(const Surface& surface) {
  Evenement e(*this);
  surface_ = surface;
  Redisposer();
  e.Fin();
}

void Representation::Redisposer() {
  const auto [largeur, hauteur] = TailleDesVues(surface_);
  pilote_.FormResize(largeur, hauteur);
  if (EnPause()) pilote_.Redessiner();
  rapport_.disposition = true;
}

bool Representation::Ajuster(const Surface& surface) {
  if (TailleDesVues(surface) == std::pair(monde_.largeur, monde_.hauteur)) {
    // Kept even when the layout stands, because the sizes not in use now are read at the next
    // change of full screen or zoom.
    surface_ = surface;
    return false;
  }
  Disposer(surface);
  return true;
}

void Representation::SetSon(bool actif) {
  if (actif && !son_actif_) {
    // Made once and kept when the sound goes off. Asking for sound that is already on restarts
    // nothing.
    if (!son_) son_ = std::make_unique<Son>(graine_);
    son_->synthe.Demarrer(monde_);
    son_->file.Vider();
  }
  son_actif_ = actif;
}

std::size_t Representation::LireSon(std::int16_t* echantillons, std::size_t n) {
  // Gives 0 until the sound is first turned on. After it is turned off, frames still queued can be
  // read.
  return son_ ? son_->file.Prendre(echantillons, n) : 0;
}

std::size_t Representation::SonEnAttente() const {
  return son_ ? son_->file.Taille() : 0;
}

std::uint64_t Representation::SonPerdu() const {
  return son_ ? son_->file.Perdues() : 0;
}
