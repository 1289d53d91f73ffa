// The sound's cost a tick: the synthesizer alone, on each animation as it
// runs, and on the worst tick's state, beside that tick (BM_PireTickMemoire)
// and the worst tick with its sound. Part of vorlane_bench and
// vorlane_bench_coeur.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "bench.h"
#include "fenetre_bench.h"
#include "monde/en_vol.h"
#include "son/synthe.h"

namespace {

using Echantillons = std::array<std::int16_t, Synthetiseur::echantillons_par_tick>;

// An animation as it runs in four views, from ticks_avant ticks after it was
// chosen (the fireworks' re-arm every 140 ticks): each iteration runs the
// next tick untimed, then times its sound.
void BM_Son(benchmark::State& state, void (Pilote::*animation)(), int ticks_avant) {
  FenetreBench f(false);
  Pilote& p = f.pilote;
  p.FormCreate();
  p.Vues2D_menuClick();
  (p.*animation)();
  int horloge = 0;
  auto tick = [&] {
    p.Timer1Timer();
    if (++horloge % 140 == 0) p.Timer_feuxTimer();
  };
  for (int i = 0; i < ticks_avant; ++i) tick();
  Synthetiseur son(0);
  son.Demarrer(f.monde);
  Echantillons sortie;
  for (auto _ : state) {
    state.PauseTiming();
    tick();
    state.ResumeTiming();
    son.Tick(f.monde, sortie.data());
    benchmark::DoNotOptimize(sortie.data());
  }
}

// The worst tick's state (all 5000 specks of the tornado in flight, four
// views): its sound alone, or the tick and its sound.
void BM_SonPireTick(benchmark::State& state, bool avec_le_tick) {
  FenetreBench f(false);
  Pilote& p = f.pilote;
  p.FormCreate();
  p.Vues2D_menuClick();
  p.tornade_menuClick();
  const auto etat = ToutEnVol(p, [&p] { p.Timer1Timer(); });
  Synthetiseur son(0);
  son.Demarrer(f.monde);
  Echantillons sortie;
  for (auto _ : state) {
    state.PauseTiming();
    Restaurer(p, etat);
    if (!avec_le_tick) p.Timer1Timer();
    state.ResumeTiming();
    if (avec_le_tick) p.Timer1Timer();
    son.Tick(f.monde, sortie.data());
    benchmark::DoNotOptimize(sortie.data());
  }
}

}  // namespace

// clang-format off
BENCHMARK_CAPTURE(BM_Son, jet_d_eau, &Pilote::Jetdeau_menuClick, 200)->Apply(Etendue)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Son, volcan, &Pilote::Volcan_menuClick, 200)->Apply(Etendue)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Son, feux, &Pilote::Feuxdartifice_menuClick, 0)->Apply(Etendue)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Son, tornade, &Pilote::tornade_menuClick, 3000)->Apply(Etendue)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SonPireTick, son_seul, false)->Apply(Etendue)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SonPireTick, tick_et_son, true)->Apply(Etendue)->Unit(benchmark::kMicrosecond);
// clang-format on
