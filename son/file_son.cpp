/*
 * A ring of stereo frames: debut_ is the oldest and taille_ the number waiting, both in frames,
 * hence the doubled sample indexes. Ajouter drops the oldest frames to make room, and both methods
 * copy in pieces where the ring wraps.
 */
#include "son/file_son.h"

#include <algorithm>
#include <cstring>

void FileSon::Ajouter(const std::int16_t* echantillons, std::size_t n) {
  // Only the last capacite frames can fit; the earlier ones are counted as lost without being
  // copied.
  if (n > capacite) {
    perdues_ += n - capacite;
    echantillons += 2 * (n - capacite);
    n = capacite;
  }
  if (taille_ + n > capacite) {
    const std::size_t trop = taille_ + n - capacite;
    debut_ = (debut_ + trop) % capacite;
    taille_ -= trop;
    perdues_ += trop;
  }
  std::size_t fin = (debut_ + taille_) % capacite;
  taille_ += n;
  while (n > 0) {
    const std::size_t morceau = std::min(n, capacite - fin);
    std::memcpy(&echantillons_[2 * fin], echantillons, 2 * morceau * sizeof(std::int16_t));
    echantillons += 2 * morceau;
    n -= morceau;
    fin = 0;
  }
}

std::size_t FileSon::Prendre(std::int16_t* echantillons, std::size_t n) {
  n = std::min(n, taille_);
  const std::size_t pris = n;
  while (n > 0) {
    const std::size_t morceau = std::min(n, capacite - debut_);
    std::memcpy(echantillons, &echantillons_[2 * debut_], 2 * morceau * sizeof(std::int16_t));
    echantillons += 2 * morceau;
    n -= morceau;
    debut_ = (debut_ + morceau) % capacite;
  }
  taille_ -= pris;
  return pris;
}
