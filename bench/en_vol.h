#pragma once

#include <algorithm>
#include <vector>

#include "monde/pilote.h"

// The worst case of the tick: every speck of the tornado in flight.

// Lets a pool put in flight spread out; every speck flies at least 139 ticks,
// so after this they are all still in the air.
inline constexpr int ticks_d_ecart = 70;

// Puts all the tornado's specks in flight, lets them spread, and returns
// that state so that every iteration can start from it.
template <typename Tick>
std::vector<CparticuleTornade> ToutEnVol(Pilote& p, Tick&& tick) {
  Monde& m = p.monde();
  for (auto& t : m.tab_tornade) {
    t.etat = libelle::vol;
    t.InitVol(m);
  }
  for (int i = 0; i < ticks_d_ecart; ++i) tick();
  return m.tab_tornade;
}

inline void Restaurer(Pilote& p, const std::vector<CparticuleTornade>& etat) {
  std::copy(etat.begin(), etat.end(), p.monde().tab_tornade.begin());
}
