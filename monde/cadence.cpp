#include "monde/cadence.h"

#include <algorithm>

Cadence::Cadence(Mur depart) : ancre_mur_(depart) {}

void Cadence::Ancrer(Mur maintenant) {
  ancre_mur_ = maintenant;
  ancre_temps_ = temps_;
}

void Cadence::Avancer(Mur maintenant) {
  if (en_pause_ || maintenant <= ancre_mur_) return;
  const Spectacle cible = ancre_temps_ + Spectacle((maintenant - ancre_mur_).count() * Facteur());
  // What is due is run from where the show stands, not from where the wall
  // clock would have it after a stall.
  const Spectacle plafond = std::min(prochain_tick_, prochain_feux_) + rattrapage_max;
  if (cible > plafond) {
    temps_ = std::max(temps_, plafond);
    Ancrer(maintenant);
  } else {
    temps_ = std::max(temps_, cible);
  }
}

std::optional<Cadence::Evenement> Cadence::Suivant() {
  if (prochain_tick_ <= prochain_feux_) {
    if (prochain_tick_ > temps_) return std::nullopt;
    prochain_tick_ += periode_tick;
    return Evenement::tick;
  }
  if (prochain_feux_ > temps_) return std::nullopt;
  prochain_feux_ += periode_feux;
  return Evenement::feux;
}

void Cadence::Pause(Mur maintenant) {
  Avancer(maintenant);
  en_pause_ = true;
}

void Cadence::Reprendre(Mur maintenant) {
  if (!en_pause_) return;
  en_pause_ = false;
  Ancrer(maintenant);
}

void Cadence::BasculerPause(Mur maintenant) {
  if (en_pause_) {
    Reprendre(maintenant);
  } else {
    Pause(maintenant);
  }
}

void Cadence::SetVitesse(int vitesse, Mur maintenant) {
  Avancer(maintenant);
  vitesse_ = std::clamp(vitesse, vitesse_min, vitesse_max);
  Ancrer(maintenant);
}

void Cadence::Pas() {
  if (en_pause_) temps_ += periode_tick;
}

std::optional<Cadence::Mur> Cadence::Prochain() const {
  if (en_pause_) return std::nullopt;
  // The first microsecond at which show time reaches the event; one already
  // due gives a time that is not after the last call's.
  const std::int64_t reste = (std::min(prochain_tick_, prochain_feux_) - ancre_temps_).count();
  return ancre_mur_ + Mur(reste > 0 ? (reste + Facteur() - 1) / Facteur() : 0);
}
