// vorlane-headless [OPTION]... [SCRIPT]: the main window off screen, driven by a script.
#include <QApplication>
#include <iostream>

#include "app/TForm1.h"
#include "app/options.h"
#include "app/script.h"

int main(int argc, char** argv) {
  const LigneDeCommande ligne = AnalyserLigneDeCommande(Programme::headless, argc, argv);
  if (ligne.fin) {
    std::cout << ligne.sortie;
    std::cerr << ligne.erreur;
    return *ligne.fin;
  }
  SourceScript script(ligne.options.script);
  if (script.erreur() != 0) {
    std::cerr << "vorlane-headless: " << script.Message() << '\n';
    return 2;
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
  TForm1 form(TForm1::Mode::hors_ecran, ligne.options.graine);
  form.show();
  QApplication::processEvents();
  return ExecuterScript(form, script, std::cout, std::cerr);
}
