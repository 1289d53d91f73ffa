#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The show's sound as a front end plays it in real time, at 48,000 frames a
// second whatever the show's speed: at x2 the show runs two ticks in 50 ms of
// wall time, and their 4,800 frames are played in the 2,400 of that time, as
// a tape played twice as fast: every sound twice as short and an octave
// higher (x4: two octaves; x1/2 and x1/4 longer and lower). The speeds are
// powers of two, so the sound keeps pace with the picture exactly, with no
// drift. Where the sound stops (the show paused, the sound turned off) it
// fades out in a few milliseconds rather than stopping dead, and where it
// comes back after that it fades in: no click either way. At x1 the frames
// are the show's own, untouched.
class Lecture {
 public:
  // The fades: 5 ms.
  static constexpr std::size_t fondu = 240;

  // The most frames Convertir makes of n (at x1/4).
  static constexpr std::size_t SortieMax(std::size_t n) { return 4 * n; }

  // n frames (left and right interleaved) of ticks the show ran at vitesse
  // (Cadence::Vitesse: -2 for x1/4 to 2 for x4) into sortie, at the output's
  // rate; returns how many frames it wrote (n at x1, 2 n at x1/2, n / 2 at
  // x2, a part frame carried to the next call).
  std::size_t Convertir(const std::int16_t* entree, std::size_t n, int vitesse,
                        std::int16_t* sortie);

  // The sound stops after what was converted: at most `fondu` frames from
  // the last one made down to silence, into sortie; returns how many (none
  // when it is silent already). The next frames converted fade in.
  std::size_t Arreter(std::int16_t* sortie);

 private:
  void Sortir(std::int32_t gauche, std::int32_t droite, std::int16_t*& sortie);

  // The last frame read, from which the next is reached at a slower speed.
  std::array<std::int32_t, 2> precedente_{};
  // At a faster speed, the frames read towards the next one made.
  std::array<std::int32_t, 2> somme_{};
  int lues_ = 0;
  // The last frame made.
  std::array<std::int32_t, 2> derniere_{};
  // Frames of the fade in made so far (fondu: none under way).
  std::size_t montee_ = fondu;
};
