#pragma once

#include <cstdint>
#include <span>

#include "son/synthe.h"

// What encodes a recording (app/enregistrement.h): a frame a tick, 50 ms
// each, with the show's sound during it, 48,000 frames a second, two
// channels, 2,400 frames a tick.
class EncodeurEnregistrement {
 public:
  static constexpr int duree_image_ms = 50;
  static constexpr int frequence_son = Synthetiseur::frequence;
  static constexpr int trames_son_par_image = Synthetiseur::trames_par_tick;
  static constexpr int echantillons_par_image = Synthetiseur::echantillons_par_tick;
  static_assert(trames_son_par_image == frequence_son * duree_image_ms / 1000);

  virtual ~EncodeurEnregistrement() = default;
  // pixels: 0xffRRGGBB, pas pixels from one row to the next; son:
  // echantillons_par_image samples, left and right in turn. Throws
  // std::runtime_error.
  virtual void Image(const std::uint32_t* pixels, int largeur, int hauteur, int pas,
                     std::span<const std::int16_t> son) = 0;
  // Throws std::runtime_error.
  virtual void Fin() = 0;
};
