#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>

#include "app/TForm1.h"
#include "app/fenetre_donnee.h"
#include "app/haut_parleur.h"
#include "app/signaux.h"
#include "app/sortie.h"
#include "script/options.h"

namespace {

QtMessageHandler message_qt = nullptr;
bool ouverture_affichage = false;
// Drawing into another program's window (--root, --window-id).
bool fenetre_donnee = false;
// That window is gone: the program ends, and says nothing of it.
bool fin_silencieuse = false;

// Qt's warnings go to standard error as usual. A fatal error while the
// application object opens the display means there is no display to open:
// Qt's own words for it are about reinstalling, so one line of ours says
// what happened and what to do instead.
void Message(QtMsgType type, const QMessageLogContext& contexte, const QString& texte) {
  if (ouverture_affichage && fenetre_donnee) {
    // A display mode's failure is one line: Qt's warnings on the way to it
    // are left out.
    if (type != QtFatalMsg) return;
    std::fputs(
        "vorlane: no X11 display could be opened (DISPLAY): --root and --window-id draw into "
        "an X11 window, which Wayland has no way to hand to another program\n",
        stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  if (type == QtFatalMsg && ouverture_affichage) {
    std::fputs(
        "vorlane: no display could be opened: run it in a desktop session (X11 or Wayland), "
        "or run vorlane-headless to drive it without a screen\n",
        stderr);
    std::fflush(stderr);
    std::_Exit(1);
  }
  // Qt Multimedia's word that no sound server answered: the window says it
  // in its own words, and only when the sound is asked for.
  if (texte.startsWith(QLatin1String("PulseAudioService:"))) return;
  if (fenetre_donnee) {
    // The display closed under the show: the screensaver's session ended.
    if (texte.startsWith(QLatin1String("The X11 connection broke"))) std::_Exit(0);
    // The window it drew into went away first: the child's own requests
    // fail until the program has ended.
    if (fin_silencieuse) return;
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
  fenetre_donnee = ligne.options.racine || ligne.options.fenetre_donnee;
  // Another program's window is an X11 one: the X11 platform, unless the
  // user chose one.
  if (fenetre_donnee && !qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  message_qt = qInstallMessageHandler(Message);
  ouverture_affichage = true;
  // The command line is the program's alone: Qt reads no option from it.
  int qt_argc = 1;
  QApplication application(qt_argc, argv);
  ouverture_affichage = false;
  QGuiApplication::setDesktopFileName(QStringLiteral("org.vorlane.Vorlane"));
  // Made before the window and destroyed after it: its foreign window is the
  // parent of the window's own, which must go first.
  std::unique_ptr<FenetreDonnee> donnee;
  if (fenetre_donnee) {
    std::string erreur;
    donnee = FenetreDonnee::Ouvrir(ligne.options.racine, ligne.options.fenetre_donnee.value_or(0),
                                   erreur);
    if (!donnee) {
      std::cerr << erreur << '\n';
      return 1;
    }
  }
  // Made before the window and destroyed after it: the window plays into it.
  HautParleur haut_parleur;
  TForm1 form(TForm1::Mode::bureau, ligne.options.graine);
  form.SetSortieSon(&haut_parleur);
  FermerAuSignal(form);
  if (donnee) {
    donnee->redimensionnee = [&form](QSize taille) { form.SetTailleDonnee(taille); };
    donnee->detruite = [] {
      fin_silencieuse = true;
      QCoreApplication::exit(0);
    };
    form.DessinerDans(donnee->Fenetre(), donnee->Taille());
  } else {
    form.TenirDansLEcran();
    form.show();
  }
  for (const Commande commande : ligne.options.depart) form.Commander(commande);
  form.representation().SetCycle(ligne.options.cycle);
  return application.exec();
}
