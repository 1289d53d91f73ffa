// The drawing and projection primitives, in dots and projections per
// millisecond.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "app/TForm1.h"
#include "bench.h"
#include "fenetre_bench.h"
#include "views/Outils.h"
#include "views/raster.h"

namespace {

constexpr int lot = 4096;

// Positions spread over the scene, from a fixed little generator of its own
// so that the program's one is left alone.
std::vector<std::pair<int, int>> Positions(int largeur, int hauteur) {
  std::vector<std::pair<int, int>> v;
  std::uint32_t g = 12345;
  for (int i = 0; i < lot; ++i) {
    g = g * 1664525u + 1013904223u;
    const int x = static_cast<int>((g >> 8) % static_cast<std::uint32_t>(largeur));
    g = g * 1664525u + 1013904223u;
    const int y = static_cast<int>((g >> 8) % static_cast<std::uint32_t>(hauteur));
    v.emplace_back(x, y);
  }
  return v;
}

benchmark::Counter ParMilliseconde(benchmark::State& state) {
  return benchmark::Counter(static_cast<double>(state.iterations()) * lot / 1000,
                            benchmark::Counter::kIsRate);
}

// Dots of one width drawn as the particles draw them: a line-to the pen's
// position, straight into a raster the size of the scene.
void BM_Points(benchmark::State& state) {
  const int largeur = 1152, hauteur = 774;
  Raster r;
  r.Dimensionner(largeur, hauteur);
  r.Pen(static_cast<int>(state.range(0)), 0xc0ff40);
  const auto positions = Positions(largeur, hauteur);
  for (auto _ : state) {
    for (const auto& [x, y] : positions) {
      r.MoveTo(x, y);
      r.LineTo(x, y);
    }
    benchmark::ClobberMemory();
  }
  state.counters["points_par_ms"] = ParMilliseconde(state);
}

// Projection with its echo of eight panels, through the real window or the
// lean in-memory one.
void BM_Projection(benchmark::State& state, bool reelle) {
  std::optional<FenetreBench> memoire;
  if (!reelle) memoire.emplace(false);
  Monde& m = reelle ? FenetreReelle().representation().pilote().monde() : memoire->monde;
  const auto positions = Positions(400, 300);
  for (auto _ : state) {
    for (const auto& [x, y] : positions) {
      double X, Y;
      Projection(m, x - 200.25, y - 150.5, x - y + 0.125, X, Y);
      benchmark::DoNotOptimize(X);
      benchmark::DoNotOptimize(Y);
    }
  }
  state.counters["projections_par_ms"] = ParMilliseconde(state);
}

}  // namespace

BENCHMARK(BM_Points)->DenseRange(2, 7)->Apply(Etendue)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Projection, fenetre, true)->Apply(Etendue)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Projection, memoire, false)->Apply(Etendue)->Unit(benchmark::kMicrosecond);
