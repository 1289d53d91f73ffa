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

// Room the caption leaves at least, on each side, inside the style's content
// rectangle: one device pixel at any scale.
TEST(Boutons, DISABLED_LesLegendesTiennentAuFacteurCourant) {
  TForm1 form(TForm1::Mode::hors_ecran);
  form.show();
  QApplication::processEvents();
  const qreal marge = 1.0 / form.devicePixelRatioF();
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
  for (const char* facteur : {"1", "1.5", "2"}) {
    SCOPED_TRACE(facteur);
    setenv("QT_SCALE_FACTOR", facteur, 1);
    const Resultat r =
        Lancer({"/proc/self/exe", "--gtest_also_run_disabled_tests",
                "--gtest_filter=Boutons.DISABLED_LesLegendesTiennentAuFacteurCourant"},
               "");
    unsetenv("QT_SCALE_FACTOR");
    EXPECT_EQ(r.statut, 0) << r.sortie << r.erreurs;
  }
}

}  // namespace
