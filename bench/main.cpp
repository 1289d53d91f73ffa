// vorlane_bench: the benchmarks, on Qt's off-screen platform.
#include <QApplication>
#include <cstdlib>
#include <memory>

#include "app/TForm1.h"
#include "bench.h"

namespace {
// Borrowed from the unique_ptr in main, and null until the form has been shown: FenetreReelle must
// not be called before then.
TForm1* fenetre = nullptr;
}

TForm1& FenetreReelle() {
  return *fenetre;
}

int main(int argc, char** argv) {
  // Qt chooses its platform while constructing QApplication, so this has to come first.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  // With a count of 1 Qt sees only the program name, leaving the flags for benchmark::Initialize.
  int qt_argc = 1;
  QApplication application(qt_argc, argv);
  auto form = std::make_unique<TForm1>(TForm1::Mode::hors_ecran);
  form->show();
  QApplication::processEvents();
  fenetre = form.get();

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
