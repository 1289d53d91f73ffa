#pragma once

#include <algorithm>
#include <vector>

#include "monde/pilote.h"
#include "monde/representation.h"

// The worst case of the tick, for the benchmarks of every front end: every
// speck of the tornado in flight.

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

// The worst tick on a show: the tornado in four views with the axes, its
// 5000 specks all in flight; then that state again before each tick timed,
// and the tick alone (the driver's, with nothing of a front end).
class PireTick {
 public:
  explicit PireTick(Representation& r) : r_(r) {
    r_.Executer(Commande::vues_2d, Cadence::Mur(0));
    if (!r_.monde().axes) r_.Executer(Commande::axes, Cadence::Mur(0));
    r_.Executer(Commande::tornade, Cadence::Mur(0));
    etat_ = ToutEnVol(r_.pilote(), [this] { Tick(); });
  }
  void Restaurer() { ::Restaurer(r_.pilote(), etat_); }
  void Tick() { r_.pilote().Timer1Timer(); }

 private:
  Representation& r_;
  std::vector<CparticuleTornade> etat_;
};
