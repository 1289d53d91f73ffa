// vorlane-headless [SCRIPT]: the main window off screen, driven by a script.
#include <QApplication>
#include <fstream>
#include <iostream>

#include "app/TForm1.h"
#include "app/script.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::cerr << "usage: vorlane-headless [SCRIPT]\n";
    return 2;
  }
  std::ifstream fichier;
  if (argc == 2) {
    fichier.open(argv[1]);
    if (!fichier) {
      std::cerr << "vorlane-headless: cannot read " << argv[1] << '\n';
      return 2;
    }
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Standard output is the script's: Qt's own diagnostics stay out of it.
  qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg || type == QtCriticalMsg) {
      std::cerr << "vorlane-headless: " << message.toStdString() << '\n';
    }
  });
  int qt_argc = 1;
  QApplication application(qt_argc, argv);
  TForm1 form(TForm1::Mode::hors_ecran);
  form.show();
  QApplication::processEvents();
  return ExecuterScript(form, argc == 2 ? fichier : std::cin, std::cout, std::cerr);
}
