// The desktop program's show keys on the real window off screen: pause,
// step and speed driven by a fake clock, full screen and zoom, and what the
// status bar says of them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QTimerEvent>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/TForm1.h"
#include "app/barreetat.h"
#include "app/scene.h"
#include "app/touches.h"
#include "form_hors_ecran.h"

// QtGui's way in for a key pressed, as the platform delivers it: through the
// shortcuts of the active window, a held key's repeats marked so (QTest goes
// in there too).
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k,
                                               Qt::KeyboardModifiers mods, const QString& text,
                                               bool autorep, ushort count);

namespace {

using std::chrono::milliseconds;

// Every firework particle and both centres, to tell two shows apart.
std::string Feux(const Monde& m) {
  std::ostringstream s;
  s.precision(17);
  auto ecrire = [&s](const Cparticule& p) {
    s << p.etat << ' ' << p.compteur << ' ' << p.taille << ' ' << p.rouge << ' ' << p.vert << ' '
      << p.bleu << ' ' << p.x << ' ' << p.y << ' ' << p.z << ' ' << p.vx << ' ' << p.vy << ' '
      << p.vz << '\n';
  };
  for (const auto& p : m.tab_boule) ecrire(p);
  for (const auto& p : m.tab_saule) ecrire(p);
  s << m.centre_boule.x << ' ' << m.centre_boule.y << ' ' << m.centre_saule.x << ' '
    << m.centre_saule.y << '\n';
  return s.str();
}

class Spectacle : public FormHorsEcran {
 protected:
  void SetUp() override {
    FormHorsEcran::SetUp();
    form->SetHorloge([this] { return maintenant; });
  }

  void Touche(QKeySequence touche) {
    QAction* action = form->ActionDuRaccourci(touche);
    ASSERT_NE(action, nullptr) << touche.toString().toStdString();
    action->trigger();
  }
  // Wall time passes; the wake timers run what falls due every few ms.
  void Attendre(milliseconds duree) {
    const Cadence::Mur fin = maintenant + duree;
    while (maintenant < fin) {
      maintenant = std::min(fin, maintenant + milliseconds(7));
      form->Reveil();
    }
  }
  QString Panneau(int i) const { return form->barreEtat()->Texte(i); }
  // The wall clock the show is handed.
  Cadence::Mur maintenant{0};
  std::string Etats() const {
    return (Panneau(Panneaux::etat_pause) + '|' + Panneau(Panneaux::etat_vitesse) + '|' +
            Panneau(Panneaux::etat_zoom))
        .toStdString();
  }
};

TEST_F(Spectacle, PausePasEtVitessesDonnentLeMemeSpectacle) {
  Touche(Qt::Key_F3);
  Attendre(milliseconds(1000));  // 20 ticks
  Touche(Qt::Key_Plus);
  Touche(Qt::Key_Plus);
  EXPECT_EQ(Etats(), "|x4|");
  Attendre(milliseconds(500));  // 40 ticks of 12.5 ms
  Touche(Qt::Key_Space);
  EXPECT_EQ(Etats(), "pause|x4|");
  const std::string fige = Feux(form->monde());
  Attendre(milliseconds(5000));
  EXPECT_EQ(Feux(form->monde()), fige);
  Touche(Qt::Key_Period);
  Touche(Qt::Key_Period);  // 2 ticks
  EXPECT_NE(Feux(form->monde()), fige);
  for (int i = 0; i < 5; ++i) Touche(Qt::Key_Minus);
  EXPECT_EQ(Etats(), "pause|x1/4|");
  Touche(Qt::Key_Space);
  EXPECT_EQ(Etats(), "|x1/4|");
  Attendre(milliseconds(2000));  // 10 ticks of 200 ms
  Touche(Qt::Key_Plus);
  Touche(Qt::Key_Plus);
  EXPECT_EQ(Etats(), "||");
  Attendre(milliseconds(3400 + 500));  // 68 ticks to the 140th and the re-arm, then 10

  // The same show from explicit ticks, in a window beside it.
  TForm1 temoin(TForm1::Mode::hors_ecran);
  temoin.show();
  QApplication::processEvents();
  temoin.ActionDuRaccourci(QKeySequence(Qt::Key_F3))->trigger();
  for (int i = 0; i < 140; ++i) temoin.Tick();
  temoin.Feux();
  for (int i = 0; i < 10; ++i) temoin.Tick();
  EXPECT_EQ(Feux(form->monde()), Feux(temoin.monde()));
  for (int i = 0; i < Panneaux::nombre; ++i) {
    EXPECT_EQ(Panneau(i), temoin.barreEtat()->Texte(i)) << i;
  }
}

TEST_F(Spectacle, LePointNAvanceQuEnPause) {
  Touche(Qt::Key_F1);
  const std::string debut = Feux(form->monde());
  const auto avant = form->cadence().Temps();
  Touche(Qt::Key_Period);
  EXPECT_EQ(form->cadence().Temps(), avant);
  Touche(Qt::Key_Space);
  Touche(Qt::Key_Period);
  EXPECT_EQ(form->cadence().Temps() - avant, Cadence::periode_tick);
  EXPECT_EQ(debut, Feux(form->monde()));  // the fireworks are not the running animation
}

TEST_F(Spectacle, PleinEcranPuisRetourALaFenetre) {
  // Somewhere on the screen (this platform moves a window restored at a
  // negative position back onto it).
  form->move(100, 80);
  form->TailleExterieure(1000, 700);
  QApplication::processEvents();
  Touche(Qt::Key_F11);
  const QRect cadre = form->frameGeometry();
  ASSERT_EQ(cadre, QRect(100, 80, 1000, 700));
  const Monde avant = form->monde();
  Touche(Qt::Key_Escape);  // nothing outside full screen
  EXPECT_FALSE(form->PleinEcran());

  Touche(Qt::Key_F12);
  QApplication::processEvents();
  ASSERT_TRUE(form->PleinEcran());
  const QRect ecran = form->screen()->geometry();
  EXPECT_EQ(form->geometry(), ecran);
  EXPECT_EQ(form->scene()->geometry(), QRect(QPoint(0, 0), ecran.size()));
  EXPECT_FALSE(form->menuBar()->isVisible());
  EXPECT_FALSE(form->barreEtat()->isVisible());
  for (const char* nom : {"bt_jeteau", "bt_volcan", "bt_feux", "bt_tornade", "Panel_scroll"}) {
    EXPECT_FALSE(form->findChild<QWidget*>(nom)->isVisible()) << nom;
  }
  // The four views laid out in the screen, as in a window of that size.
  const Monde& m = form->monde();
  EXPECT_EQ(m.largeur, ecran.width());
  EXPECT_EQ(m.hauteur, ecran.height());
  EXPECT_EQ(m.origine_XY.x, ecran.width() * 3 / 4);
  EXPECT_EQ(m.origine_XY.y, ecran.height() * 3 / 4);
  // The menu's keys still work.
  Touche(Qt::Key_F10);
  EXPECT_EQ(m.origine_3D.x, ecran.width() / 2);
  EXPECT_EQ(m.origine_3D.y, ecran.height() / 2);
  Touche(Qt::Key_F11);
  form->Tick();
  EXPECT_EQ(form->scene()->image().pixel(m.origine_3D.x + 50, m.origine_3D.y), qRgb(100, 100, 100));

  Touche(Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(form->PleinEcran());
  EXPECT_EQ(form->frameGeometry(), cadre);
  EXPECT_TRUE(form->menuBar()->isVisible());
  EXPECT_TRUE(form->barreEtat()->isVisible());
  for (const char* nom : {"bt_jeteau", "bt_volcan", "bt_feux", "bt_tornade", "Panel_scroll"}) {
    EXPECT_TRUE(form->findChild<QWidget*>(nom)->isVisible()) << nom;
  }
  EXPECT_EQ(m.largeur, avant.largeur);
  EXPECT_EQ(m.hauteur, avant.hauteur);
  for (auto o : {&Monde::origine_3D, &Monde::origine_XY, &Monde::origine_XZ, &Monde::origine_YZ}) {
    EXPECT_EQ((m.*o).x, (avant.*o).x);
    EXPECT_EQ((m.*o).y, (avant.*o).y);
  }
  // F12 toggles too.
  Touche(Qt::Key_F12);
  QApplication::processEvents();
  EXPECT_TRUE(form->PleinEcran());
  Touche(Qt::Key_F12);
  QApplication::processEvents();
  EXPECT_FALSE(form->PleinEcran());
  EXPECT_EQ(form->frameGeometry(), cadre);
}

TEST_F(Spectacle, LeZoomAgranditLaSceneParBlocsEntiers) {
  const QSize scene = form->scene()->size();
  const QKeySequence plus(Qt::ControlModifier | Qt::Key_Plus);
  Touche(plus);
  EXPECT_EQ(form->Zoom(), 2);
  EXPECT_EQ(Etats(), "||zoom x2");
  EXPECT_EQ(form->scene()->image().size(),
            QSize((scene.width() + 1) / 2, (scene.height() + 1) / 2));
  // The views laid out in half the window: 1160 x 842 becomes 580 x 421.
  const Monde& m = form->monde();
  EXPECT_EQ(m.origine_3D.x, 290);
  EXPECT_EQ(m.origine_3D.y, 210);
  form->Tick();
  QApplication::processEvents();
  const QImage capture = form->grab().toImage();
  const QPoint s = form->scene()->mapTo(form.get(), QPoint(0, 0));
  const QRgb gris = qRgb(100, 100, 100), noir = qRgb(0, 0, 0);
  // The X axis, one raster pixel high: two screen rows, black around.
  for (int i = 1; i < 100; ++i) {
    for (int dx : {0, 1}) {
      EXPECT_EQ(capture.pixel(s + QPoint(2 * (290 + i) + dx, 420)), gris) << i;
      EXPECT_EQ(capture.pixel(s + QPoint(2 * (290 + i) + dx, 421)), gris) << i;
      EXPECT_EQ(capture.pixel(s + QPoint(2 * (290 + i) + dx, 419)), noir) << i;
      EXPECT_EQ(capture.pixel(s + QPoint(2 * (290 + i) + dx, 422)), noir) << i;
    }
  }
  Touche(plus);
  Touche(plus);
  Touche(plus);
  EXPECT_EQ(form->Zoom(), Representation::zoom_max);
  Touche(QKeySequence(Qt::ControlModifier | Qt::Key_Minus));
  EXPECT_EQ(form->Zoom(), 3);
  EXPECT_EQ(Etats(), "||zoom x3");
  Touche(QKeySequence(Qt::ControlModifier | Qt::Key_0));
  EXPECT_EQ(form->Zoom(), 1);
  EXPECT_EQ(Etats(), "||");
  EXPECT_EQ(form->scene()->image().size(), scene);
  EXPECT_EQ(m.origine_3D.x, 580);
  EXPECT_EQ(m.origine_3D.y, 421);
}

// Held down, ".", "+", "-", Ctrl++ and Ctrl+- act again at the keyboard's
// repeat rate; the others act once a press (Space does not flicker the
// pause, nor F12 full screen). Each key, after what makes it act (the water
// jet shown; paused for "."; full screen for Escape; zoomed for Ctrl+-), is
// pressed then repeated once through the window's shortcuts, and leaves the
// show as one press, or two for a key that repeats, leave it.
TEST(Clavier, UneToucheTenueNeRepeteQueSiElleLeDoit) {
  const std::set<std::string_view> repetees = {".", "+", "-", "Ctrl++", "Ctrl+-"};
  auto etat = [](const TForm1& f) {
    const Monde& m = f.monde();
    std::ostringstream s;
    s.precision(17);
    for (int i = 0; i < Panneaux::nombre; ++i) s << f.barreEtat()->Texte(i).toStdString() << '|';
    const Cparticule& p = m.tab_jeteau[0];
    s << " plein_ecran=" << f.PleinEcran() << " zoom=" << f.Zoom() << " axes=" << m.axes
      << " vue_unique=" << m.vue_unique << " jet=" << m.anim_jeteau << " volcan=" << m.anim_volcan
      << " feux=" << m.anim_feux << " tornade=" << m.anim_tornade << " particule " << p.etat << ' '
      << p.compteur << ' ' << p.x << ' ' << p.y << ' ' << p.z;
    return s.str();
  };
  auto fenetre = [] {
    auto f = std::make_unique<TForm1>(TForm1::Mode::hors_ecran);
    f->show();
    f->activateWindow();
    QApplication::processEvents();
    return f;
  };
  auto declencher = [](TForm1& f, std::string_view nom) {
    const ToucheDuSpectacle* t = ToucheNommee(nom);
    QAction* action = f.ActionDuRaccourci(Raccourcis(t->touche).first());
    ASSERT_NE(action, nullptr) << nom;
    action->trigger();
    QApplication::processEvents();
  };
  for (const ToucheDuSpectacle& t : touches_du_spectacle) {
    std::vector<std::string_view> avant = {"F1"};
    if (t.nom == ".") avant.push_back("Space");
    if (t.nom == "Escape") avant.push_back("F12");
    if (t.nom == "Ctrl+-") avant.insert(avant.end(), {"Ctrl++", "Ctrl++"});
    const auto tenue = fenetre();
    const auto temoin = fenetre();
    for (std::string_view nom : avant) {
      declencher(*tenue, nom);
      declencher(*temoin, nom);
    }
    tenue->activateWindow();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), tenue.get()) << t.nom;
    const QKeyCombination touche = Raccourcis(t.touche).first()[0];
    for (const bool repetee : {false, true}) {
      qt_sendShortcutOverrideEvent(tenue.get(), 0, touche.key(), touche.keyboardModifiers(),
                                   QString(), repetee, 1);
      QApplication::processEvents();
    }
    declencher(*temoin, t.nom);
    if (repetees.contains(t.nom)) declencher(*temoin, t.nom);
    EXPECT_EQ(etat(*tenue), etat(*temoin)) << t.nom << " held for one repeat";
  }
}

}  // namespace

namespace {

// Delivers a wake timer's timeout as its event loop would.
void Sonner(QTimer* reveil) {
  QTimerEvent evenement(reveil->timerId());
  QCoreApplication::sendEvent(reveil, &evenement);
}

}  // namespace

// The desktop window's two wake timers: one that wakes on time for its tick
// then repeats every two ticks from there; one that wakes late would keep
// that lateness on every later tick, so both are set again from the show
// clock, for the next two ticks.
TEST(Reveils, UnReveilEnRetardLesRecale) {
  TForm1 bureau;
  Cadence::Mur maintenant{0};
  bureau.SetHorloge([&maintenant] { return maintenant; });
  auto* pair = bureau.findChild<QTimer*>("Reveil_pair");
  auto* impair = bureau.findChild<QTimer*>("Reveil_impair");
  ASSERT_TRUE(pair && impair);

  maintenant = milliseconds(50);  // on time for the first tick
  Sonner(pair);
  EXPECT_FALSE(pair->isSingleShot());
  EXPECT_EQ(pair->interval(), 100);

  maintenant = milliseconds(113);  // 13 ms late for the second
  Sonner(impair);
  for (QTimer* reveil : {pair, impair}) {
    EXPECT_TRUE(reveil->isActive());
    EXPECT_TRUE(reveil->isSingleShot());
  }
  EXPECT_EQ(pair->interval(), 37);  // the third tick, at 150 ms
  EXPECT_EQ(impair->interval(), 87);
}
