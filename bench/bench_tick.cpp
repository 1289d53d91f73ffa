// The tick, from the worst case the program can meet to the animations'
// steady states, and window creation.
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <optional>
#include <vector>

#include "app/TForm1.h"
#include "bench.h"
#include "monde/en_vol.h"
#include "views/Outils.h"

namespace {

void Touche(TForm1& f, int touche) {
  f.ActionDuRaccourci(QKeySequence(touche))->trigger();
}

// The real window, in one or four views, axes on, tornado selected.
void PreparerFenetre(TForm1& f, bool quatre_vues) {
  Touche(f, quatre_vues ? Qt::Key_F11 : Qt::Key_F10);
  if (!f.monde().axes) Touche(f, Qt::Key_F9);
  Touche(f, Qt::Key_F4);
}

// The worst tick through the real window's raster: TForm1::Tick, which
// draws into the scene's raster and marks for repainting what it changed.
// The off-screen repaint itself runs between iterations, untimed, unless
// avec_peinture is set.
void BM_PireTickFenetre(benchmark::State& state, bool quatre_vues, bool avec_peinture) {
  TForm1& f = FenetreReelle();
  PreparerFenetre(f, quatre_vues);
  const auto etat = ToutEnVol(f.representation().pilote(), [&f] { f.Tick(); });
  QApplication::processEvents();
  for (auto _ : state) {
    state.PauseTiming();
    Restaurer(f.representation().pilote(), etat);
    if (!avec_peinture) QApplication::processEvents();
    state.ResumeTiming();
    f.Tick();
    if (avec_peinture) QApplication::processEvents();
  }
}

// A normal run of one animation in four views on the real window, ticks
// timed after the animation has reached its steady state.
void BM_TickRegime(benchmark::State& state, int touche, int ticks_avant) {
  TForm1& f = FenetreReelle();
  f.representation().pilote().monde().hasard.graine_hasard = 0;
  f.representation().pilote().FormDestroy();
  f.representation().pilote().FormCreate();
  PreparerFenetre(f, true);
  Touche(f, touche);
  int n = 0;
  for (int i = 0; i < ticks_avant; ++i) {
    f.Tick();
    if (++n % 140 == 0) f.Feux();
    if (i % 20 == 0) QApplication::processEvents();
  }
  QApplication::processEvents();
  for (auto _ : state) {
    f.Tick();
    if (++n % 140 == 0) f.Feux();
    state.PauseTiming();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}

// The whole main window: controls, menu, status bar, raster and FormCreate.
void BM_CreationFenetre(benchmark::State& state) {
  std::optional<TForm1> f;
  for (auto _ : state) {
    f.emplace(TForm1::Mode::hors_ecran);
    state.PauseTiming();
    f.reset();
    state.ResumeTiming();
  }
}

}  // namespace

// clang-format off
BENCHMARK_CAPTURE(BM_PireTickFenetre, quatre_vues, true, false)->Apply(Etendue)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PireTickFenetre, quatre_vues_et_peinture, true, true)->Apply(Etendue)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PireTickFenetre, vue_unique, false, false)->Apply(Etendue)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TickRegime, jeteau, Qt::Key_F1, 400)->Apply(Etendue)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TickRegime, volcan, Qt::Key_F2, 400)->Apply(Etendue)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TickRegime, feux, Qt::Key_F3, 400)->Apply(Etendue)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TickRegime, tornade, Qt::Key_F4, 3600)->Apply(Etendue)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreationFenetre)->Apply(Etendue)->Unit(benchmark::kMillisecond);
// clang-format on
