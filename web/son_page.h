#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "monde/representation.h"
#include "son/file_son.h"
#include "son/lecture.h"

// The show's sound as the page plays it: after each call into the show, the
// frames it made (Representation::LireSon) through Lecture at the show's
// speed, as the desktop's sound output takes them (app/haut_parleur). Where
// the sound stops (turned off, the show paused) the fade to silence comes
// once; a paused show's frames are dropped. page.js posts what it gives to
// its AudioWorklet.
class SonPage {
 public:
  // What page.js reads, word by word: the samples (left and right
  // interleaved), how many frames, and 1 while the sound plays (0: the
  // frames are the fade that ends it, or none).
  struct Trames {
    const std::int16_t* echantillons = nullptr;
    std::int32_t n = 0;
    std::int32_t joue = 0;
  };

  const Trames& Prendre(Representation& show) {
    if (lues_.empty()) {
      lues_.resize(2 * FileSon::capacite);
      sortie_.resize(2 * Lecture::SortieMax(FileSon::capacite));
    }
    const std::size_t n = show.LireSon(lues_.data(), FileSon::capacite);
    std::size_t faites = 0;
    if (!show.SonActif() || show.EnPause()) {
      if (joue_) faites = lecture_.Arreter(sortie_.data());
      joue_ = false;
    } else if (n > 0) {
      faites = lecture_.Convertir(lues_.data(), n, show.cadence().Vitesse(), sortie_.data());
      joue_ = true;
    }
    trames_ = {sortie_.data(), static_cast<std::int32_t>(faites), joue_ ? 1 : 0};
    return trames_;
  }

 private:
  Lecture lecture_;
  bool joue_ = false;
  // Made the first time the page plays the sound.
  std::vector<std::int16_t> lues_, sortie_;
  Trames trames_;
};
