// The reduction's cost a presented frame, in milliseconds: a phone's page
// shows the scene laid out at the window's size reduced to its screen. The
// whole picture (a new size, a wiped scene), and what a tick of the tornado
// in four views changed (its dots all over the scene). Part of vorlane_bench
// and vorlane_bench_coeur.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "fenetre_bench.h"
#include "views/cadrage.h"

namespace {

// The layout a phone of largeur x hauteur gives (Cadrer), and its picture:
// the tornado in four views, with the axes, after ticks ticks.
struct Telephone {
  Telephone(int largeur, int hauteur, int ticks) : f(true) {
    const Cadrage c = Cadrer(largeur, hauteur, 1.0, largeur_fenetre - 4, hauteur_fenetre - 41);
    f.monde.largeur = c.largeur;
    f.monde.hauteur = c.hauteur;
    f.raster.Dimensionner(c.largeur, c.hauteur);
    f.pilote.FormCreate();
    f.pilote.FormResize(c.largeur, c.hauteur);
    f.pilote.Vues2D_menuClick();
    f.pilote.tornade_menuClick();
    for (int i = 0; i < ticks; ++i) f.pilote.Timer1Timer();
    reduction.Preparer(c.largeur, c.hauteur, c.ecran_largeur, c.ecran_hauteur);
    image.resize(static_cast<std::size_t>(c.ecran_largeur) * c.ecran_hauteur);
  }
  void Reduire(Reduction::Rect zone) {
    reduction.Reduire(f.raster.Pixels(), static_cast<std::size_t>(f.raster.Largeur()), image.data(),
                      static_cast<std::size_t>(reduction.LargeurReduite()), zone);
  }
  FenetreBench f;
  Reduction reduction;
  std::vector<std::uint32_t> image;
};

void BM_ReductionImage(benchmark::State& state) {
  Telephone t(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 200);
  const Reduction::Rect tout{0, 0, t.reduction.LargeurReduite(), t.reduction.HauteurReduite()};
  for (auto _ : state) {
    t.Reduire(tout);
    benchmark::DoNotOptimize(t.image.data());
  }
  state.counters["pixels"] = static_cast<double>(t.reduction.Largeur()) * t.reduction.Hauteur();
}

// Each iteration: a tick untimed, then the reduction of the rectangles it
// changed, as the page presents them.
void BM_ReductionTick(benchmark::State& state) {
  Telephone t(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 200);
  t.f.raster.VisiterModifs([](const Raster::Rect&, bool) {});
  for (auto _ : state) {
    state.PauseTiming();
    t.f.pilote.Timer1Timer();
    state.ResumeTiming();
    t.f.raster.VisiterModifs([&t](const Raster::Rect& r, bool) {
      t.Reduire(t.reduction.Couverture({r.x, r.y, r.largeur, r.hauteur}));
    });
    benchmark::DoNotOptimize(t.image.data());
  }
}

}  // namespace

BENCHMARK(BM_ReductionImage)->Args({390, 770})->Args({844, 316})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReductionTick)->Args({390, 770})->Args({844, 316})->Unit(benchmark::kMillisecond);
