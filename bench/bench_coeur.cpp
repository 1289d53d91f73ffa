// The benchmarks of the Qt-free core: the worst tick with the lean in-memory
// window, filling the pools, and writing the numbers of the status panels and
// of the headless runner. Part of vorlane_bench, and a program of
// their own, vorlane_bench_coeur, which builds without Qt (tools/bench-etendu.sh
// times it with each extended type).
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "bench.h"
#include "calcul/ecrire_reel.h"
#include "fenetre_bench.h"
#include "monde/en_vol.h"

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

// Numbers like the scene's: coordinates and speeds with all their digits.
std::vector<double> NombresDeLaScene() {
  std::mt19937_64 g(3);
  std::vector<double> v;
  for (int i = 0; i < 1024; ++i) {
    v.push_back(static_cast<double>(static_cast<std::int64_t>(g() % 1200000001) - 600000000) /
                (i % 2 ? 1e6 : 7e8));
  }
  return v;
}

// 15 significant digits (the status panels) or the shortest text that reads
// back (the headless runner); with bibliotheque, the C++ library's to_chars.
void BM_EcrireReel(benchmark::State& state, bool court, bool bibliotheque) {
  const std::vector<double> v = NombresDeLaScene();
  char buf[64];
  std::size_t i = 0;
  for (auto _ : state) {
    const double x = v[i++ % v.size()];
    char* fin = nullptr;
    if (bibliotheque) {
#if defined(__cpp_lib_to_chars)
      fin = court ? std::to_chars(buf, buf + sizeof buf, x).ptr
                  : std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15).ptr;
#else
      state.SkipWithError("no floating-point std::to_chars here");
      break;
#endif
    } else {
      fin = court ? EcrireReel(buf, buf + sizeof buf, x).ptr
                  : EcrireReel(buf, buf + sizeof buf, x, 15).ptr;
    }
    benchmark::DoNotOptimize(fin);
  }
}

}  // namespace

// clang-format off
BENCHMARK_CAPTURE(BM_EcrireReel, general_15, false, false);
BENCHMARK_CAPTURE(BM_EcrireReel, general_15_bibliotheque, false, true);
BENCHMARK_CAPTURE(BM_EcrireReel, le_plus_court, true, false);
BENCHMARK_CAPTURE(BM_EcrireReel, le_plus_court_bibliotheque, true, true);
BENCHMARK_CAPTURE(BM_PireTickMemoire, quatre_vues_sans_dessin, true, false)->Apply(Etendue)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PireTickMemoire, quatre_vues_raster, true, true)->Apply(Etendue)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PireTickMemoire, vue_unique_sans_dessin, false, false)->Apply(Etendue)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormCreate)->Apply(Etendue)->Unit(benchmark::kMicrosecond);
// clang-format on
