#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/TForm1.h"
#include "script/options.h"
#include "app/signaux.h"
#include "app/sortie.h"

namespace {

QtMessageHandler message_qt = nullptr;
bool ouverture_affichage = false;

// Qt's warnings go to standard error as usual. A fatal error while the
// application object opens the display means there is no display to open:
// Qt's own words for it are about reinstalling, so one line of ours says
// what happened and what to do instead.
void Message(QtMsgType type, const QMessageLogContext& contexte, const QString& texte) {
  if (type == QtFatalMsg && ouverture_affichage) {
    std::fputs(
        "vorlane: no display could be opened: run it in a desktop session (X11 or Wayland), "
        "or run vorlane-headless to drive it without a screen\n",
        stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  message_qt(type, contexte, texte);
}

}  // namespace

int main(int argc, char** argv) {
  const LigneDeCommande ligne = AnalyserLigneDeCommande(Programme::vorlane, argc, argv);
  if (ligne.fin) {
    std::cerr << ligne.erreur;
    return EcrireSortie("vorlane", ligne.sortie, *ligne.fin);
  }
  // On X11 each tick presents a few small boxes. Through shared memory Qt
  // must wait for the server to be done reading the last frame before it
  // draws the next one (a round trip a tick), which costs both processes
  // more than sending those pixels: a quarter to a half more CPU, in the
  // program and in the X server, for the animations.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  message_qt = qInstallMessageHandler(Message);
  ouverture_affichage = true;
  // The command line is the program's alone: Qt reads no option from it.
  int qt_argc = 1;
  QApplication application(qt_argc, argv);
  ouverture_affichage = false;
  QGuiApplication::setDesktopFileName(QStringLiteral("org.vorlane.Vorlane"));
  TForm1 form(TForm1::Mode::bureau, ligne.options.graine);
  FermerAuSignal(form);
  form.TenirDansLEcran();
  form.show();
  for (const Commande commande : ligne.options.depart) form.Commander(commande);
  return application.exec();
}
