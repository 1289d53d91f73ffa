#include <QApplication>
#include <iostream>

#include "app/TForm1.h"
#include "app/options.h"

int main(int argc, char** argv) {
  const LigneDeCommande ligne = AnalyserLigneDeCommande(Programme::vorlane, argc, argv);
  if (ligne.fin) {
    std::cout << ligne.sortie;
    std::cerr << ligne.erreur;
    return *ligne.fin;
  }
  // The program writes nothing: Qt's diagnostics are dropped.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  // The command line is the program's alone: Qt reads no option from it.
  int qt_argc = 1;
  QApplication application(qt_argc, argv);
  QGuiApplication::setDesktopFileName(QStringLiteral("org.vorlane.Vorlane"));
  TForm1 form(TForm1::Mode::bureau, ligne.options.graine);
  form.show();
  return application.exec();
}
