#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "son/synthe.h"

// The sound made and not yet taken: a few ticks' frames, oldest first. A
// front end takes them after each event it hands the show; what it leaves
// too long is dropped, oldest first, and counted.
class FileSon {
 public:
  static constexpr std::size_t capacite = 8 * Synthetiseur::trames_par_tick;

  // Adds n frames (2 n samples, left and right interleaved).
  void Ajouter(const std::int16_t* echantillons, std::size_t n);
  // Takes up to n frames into echantillons; returns how many.
  std::size_t Prendre(std::int16_t* echantillons, std::size_t n);
  void Vider() { debut_ = taille_ = 0; }

  // The frames waiting.
  std::size_t Taille() const { return taille_; }
  // The frames dropped so far.
  std::uint64_t Perdues() const { return perdues_; }

 private:
  std::array<std::int16_t, 2 * capacite> echantillons_{};
  std::size_t debut_ = 0, taille_ = 0;
  std::uint64_t perdues_ = 0;
};
