// The benchmarks of the Qt-free core: the worst tick with the lean in-memory
// window, and filling the pools. Part of vorlane_bench, and a program of
// their own, vorlane_bench_coeur, which builds without Qt (tools/bench-etendu.sh
// times it with each extended type).
#include <benchmark/benchmark.h>

#include <optional>

#include "bench.h"
#include "en_vol.h"
#include "fenetre_bench.h"

namespace {

// The same tick with the lean in-memory window: with dessiner false, the
// simulation, the projections and the status echo alone.
void BM_PireTickMemoire(benchmark::State& state, bool quatre_vues, bool dessiner) {
  FenetreBench f(dessiner);
  Pilote& p = f.pilote;
  p.FormCreate();
  if (quatre_vues) {
    p.Vues2D_menuClick();
  } else {
    p.vue3d_seule_menuClick();
  }
  p.tornade_menuClick();
  const auto etat = ToutEnVol(p, [&p] { p.Timer1Timer(); });
  for (auto _ : state) {
    state.PauseTiming();
    Restaurer(p, etat);
    state.ResumeTiming();
    p.Timer1Timer();
  }
  p.FormDestroy();
}

void BM_FormCreate(benchmark::State& state) {
  std::optional<Monde> m;
  for (auto _ : state) {
    m.emplace();
    Pilote(*m).FormCreate();
    state.PauseTiming();
    m.reset();
    state.ResumeTiming();
  }
}

}  // namespace

// clang-format off
BENCHMARK_CAPTURE(BM_PireTickMemoire, quatre_vues_sans_dessin, true, false)->Apply(Etendue)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PireTickMemoire, quatre_vues_raster, true, true)->Apply(Etendue)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PireTickMemoire, vue_unique_sans_dessin, false, false)->Apply(Etendue)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormCreate)->Apply(Etendue)->Unit(benchmark::kMicrosecond);
// clang-format on
