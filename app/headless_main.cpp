// vorlane-headless [OPTION]... [SCRIPT]: the main window off screen, driven by a script.
#include <QApplication>
#include <QLocale>
#include <clocale>
#include <csignal>
#include <iostream>
#include <memory>

#include "app/TForm1.h"
#include "app/interruption.h"
#include "app/script.h"
#include "app/sortie.h"
#include "script/options.h"

int main(int argc, char** argv) {
  constexpr std::string_view nom = "vorlane-headless";
  const LigneDeCommande ligne = AnalyserLigneDeCommande(Programme::headless, argc, argv);
  if (ligne.fin) {
    std::cerr << ligne.erreur;
    return EcrireSortie(nom, ligne.sortie, *ligne.fin);
  }
  // A write beyond the file-size limit fails and says so, like a full disk,
  // instead of ending the process; a reader gone away is seen as EPIPE.
  std::signal(SIGXFSZ, SIG_IGN);
  std::signal(SIGPIPE, SIG_IGN);
  InstallerInterruptions();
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
  // The output is the same bytes in every locale: the application object
  // took the environment's, and numbers are written in the C locale's form
  // (the status bar's among them, in its text and in images).
  std::setlocale(LC_NUMERIC, "C");
  QLocale::setDefault(QLocale::c());
  std::unique_ptr<TForm1> form;
  try {
    form = std::make_unique<TForm1>(TForm1::Mode::hors_ecran, ligne.options.graine);
  } catch (const std::exception& e) {
    std::cerr << "vorlane-headless: cannot build the window: " << e.what() << '\n';
    return 1;
  }
  form->show();
  QApplication::processEvents();
  for (const Commande commande : ligne.options.depart) form->Commander(commande);
  form->representation().SetCycle(ligne.options.cycle);
  SortieStandard sortie;
  std::ostream out(&sortie);
  const int statut = ExecuterScript(*form, script, out, std::cerr);
  if (sortie.Erreur() != 0) return ErreurDeSortie(nom, sortie.Erreur());
  if (const int signal = SignalRecu()) FinirParLeSignal(signal);
  return statut;
}
