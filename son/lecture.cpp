/*
 * Plays stereo frames at another speed: Convertir averages or interpolates them, and Sortir fades
 * in and clamps each frame made. State carries over between calls, so a sound may come in blocks
 * of any size. Arreter fades out from the last frame made and rearms the fade-in. The caller's
 * buffer must hold 4 n frames at the slowest speed, and fondu frames for Arreter.
 */
#include "son/lecture.h"

#include <algorithm>

namespace {

std::int16_t Borne(std::int32_t v) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, -32768, 32767));
}

}  // namespace

void Lecture::Sortir(std::int32_t gauche, std::int32_t droite, std::int16_t*& sortie) {
  if (montee_ < fondu) {
    const auto k = static_cast<std::int32_t>(++montee_);
    constexpr auto f = static_cast<std::int32_t>(fondu);
    gauche = gauche * k / f;
    droite = droite * k / f;
  }
  derniere_ = {gauche, droite};
  *sortie++ = Borne(gauche);
  *sortie++ = Borne(droite);
}

std::size_t Lecture::Convertir(const std::int16_t* entree, std::size_t n, int vitesse,
                               std::int16_t* sortie) {
  const std::int16_t* const debut = sortie;
  vitesse = std::clamp(vitesse, -2, 2);
  if (vitesse > 0) {
    // Each frame made is the mean of the 2 or 4 read: the tape's speed, and
    // what would alias above the new Nyquist frequency damped.
    const int par_trame = 1 << vitesse;
    for (std::size_t i = 0; i < n; ++i) {
      somme_[0] += entree[2 * i];
      somme_[1] += entree[2 * i + 1];
      // A group may straddle two calls: at speed 2, 5 frames read make one, and the fifth waits in
      // somme_.
      if (++lues_ < par_trame) continue;
      Sortir(somme_[0] / par_trame, somme_[1] / par_trame, sortie);
      somme_ = {};
      lues_ = 0;
    }
  } else {
    // Each frame read is reached in 1, 2 or 4 steps in a straight line from
    // the one before.
    const int pas = 1 << -vitesse;
    for (std::size_t i = 0; i < n; ++i) {
      const std::int32_t gauche = entree[2 * i], droite = entree[2 * i + 1];
      // From 0 to 100 in 4 steps: 25, 50, 75, 100.
      for (int k = 1; k <= pas; ++k) {
        Sortir(precedente_[0] + (gauche - precedente_[0]) * k / pas,
               precedente_[1] + (droite - precedente_[1]) * k / pas, sortie);
      }
      precedente_ = {gauche, droite};
    }
    somme_ = {};
    lues_ = 0;
  }
  // The averaging branch does not keep precedente_, which a later slowdown starts from.
  if (n > 0) precedente_ = {entree[2 * n - 2], entree[2 * n - 1]};
  return static_cast<std::size_t>(sortie - debut) / 2;
}

std::size_t Lecture::Arreter(std::int16_t* sortie) {
  const std::array<std::int32_t, 2> depart = derniere_;
  montee_ = 0;
  somme_ = {};
  lues_ = 0;
  // After silence there is nothing to fade, and nothing is written.
  if (depart[0] == 0 && depart[1] == 0) return 0;
  constexpr auto f = static_cast<std::int32_t>(fondu);
  for (std::int32_t k = f - 1; k >= 0; --k) {
    *sortie++ = Borne(depart[0] * k / f);
    *sortie++ = Borne(depart[1] * k / f);
  }
  derniere_ = {};
  return fondu;
}
