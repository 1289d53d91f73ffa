// The buttons' captions fit inside their buttons, with room on each side, at
// the stored sizes and at scale factors 1, 1.5 and 2. Each scale factor is
// measured in a child run of this program, since Qt reads it once at start.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetricsF>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <cstdlib>
#include <string>

#include "form_hors_ecran.h"
#include "processus.h"

namespace {

// What the test below runs in a child process at each scale factor: the
// caption leaves at least two pixels on each side inside the style's content
// rectangle (itself inside the button's frame and margins).
void MesurerLesLegendes() {
  TForm1 form(TForm1::Mode::hors_ecran);
  form.show();
  QApplication::processEvents();
  const qreal marge = 2.0;
  for (const char* nom : {"bt_jeteau", "bt_volcan", "bt_feux", "bt_tornade"}) {
    auto* bouton = form.findChild<QPushButton*>(nom);
    ASSERT_NE(bouton, nullptr) << nom;
    QStyleOptionButton option;
    option.initFrom(bouton);
    option.text = bouton->text();
    const QRect contenu =
        bouton->style()->subElementRect(QStyle::SE_PushButtonContents, &option, bouton);
    const qreal largeur = QFontMetricsF(bouton->font(), bouton).horizontalAdvance(bouton->text());
    EXPECT_LE(largeur + 2 * marge, contenu.width())
        << nom << " at scale " << form.devicePixelRatioF() << ": caption " << largeur << " wide in "
        << contenu.width();
  }
}

TEST(Boutons, LesLegendesTiennentDansLeursBoutons) {
  if (std::getenv("VORLANE_BOUTONS_ENFANT")) return MesurerLesLegendes();
  for (const char* facteur : {"1", "1.5", "2"}) {
    SCOPED_TRACE(facteur);
    setenv("QT_SCALE_FACTOR", facteur, 1);
    setenv("VORLANE_BOUTONS_ENFANT", "1", 1);
    const Resultat r = Lancer(
        {"/proc/self/exe", "--gtest_filter=Boutons.LesLegendesTiennentDansLeursBoutons"}, "");
    unsetenv("VORLANE_BOUTONS_ENFANT");
    unsetenv("QT_SCALE_FACTOR");
    EXPECT_EQ(r.statut, 0) << r.sortie << r.erreurs;
  }
}

}  // namespace
