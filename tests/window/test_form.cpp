// The real main window on the off-screen platform: its controls, menu,
// status bar and timers, and what its scene shows after a tick.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <climits>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "app/TForm1.h"
#include "app/barreetat.h"
#include "app/boite.h"
#include "app/placement.h"
#include "app/scene.h"
#include "form_hors_ecran.h"

namespace {

const QRgb gris = qRgb(100, 100, 100);

class Form : public FormHorsEcran {
 protected:
  template <typename T>
  T* Enfant(const char* nom) const {
    T* enfant = form->findChild<T*>(nom);
    EXPECT_NE(enfant, nullptr) << nom;
    return enfant;
  }
  QAction* Action(const char* nom) const { return Enfant<QAction>(nom); }
  QScrollBar* Barre(const char* nom) const { return Enfant<QScrollBar>(nom); }
  QString Panneau(int i) const { return form->barreEtat()->Texte(i); }
  // The whole window as a person sees it, and where the scene sits in it.
  QImage Capture() const { return form->grab().toImage(); }
  QPoint Scene() const { return form->scene()->mapTo(form.get(), QPoint(0, 0)); }
};

TEST_F(Form, FenetreNoireDe1160Sur842) {
  EXPECT_EQ(form->windowTitle(), "Vorlane - www.vorlane.example");
  EXPECT_EQ(caption, "Vorlane - www.vorlane.example");
  EXPECT_EQ(form->frameGeometry().size(), QSize(1160, 842));
  EXPECT_EQ(form->monde().largeur, 1160);
  EXPECT_EQ(form->monde().hauteur, 842);
  EXPECT_EQ(form->monde().origine_3D.x, 580);
  EXPECT_EQ(form->monde().origine_3D.y, 421);
  const QImage image = Capture();
  const QPoint s = Scene();
  for (const QPoint p : {QPoint(300, 300), QPoint(1000, 700), QPoint(580, 421)}) {
    EXPECT_EQ(image.pixel(s + p), qRgb(0, 0, 0)) << p.x() << ',' << p.y();
  }
}

TEST_F(Form, BoutonsEtPanneauDeDefilement) {
  struct Controle {
    const char* nom;
    const char* texte;
    QRect place;
  };
  const Controle boutons[] = {
      {"bt_jeteau", "[F1] Jet d'eau", {176, 8, 89, 25}},
      {"bt_volcan", "[F2] Volcan", {272, 8, 89, 25}},
      {"bt_feux", "[F3] Feux d'artifice", {368, 8, 91, 25}},
      {"bt_tornade", "[F4] Tornade", {464, 8, 75, 25}},
  };
  for (const Controle& c : boutons) {
    auto* bouton = Enfant<QPushButton>(c.nom);
    ASSERT_NE(bouton, nullptr);
    EXPECT_EQ(bouton->text(), c.texte);
    EXPECT_EQ(bouton->geometry(), c.place) << c.nom;
    EXPECT_EQ(bouton->parentWidget(), form->scene()->parentWidget()) << c.nom;
    EXPECT_TRUE(bouton->isVisible()) << c.nom;
  }

  auto* panneau = Enfant<QWidget>("Panel_scroll");
  ASSERT_NE(panneau, nullptr);
  EXPECT_EQ(panneau->geometry(), QRect(8, 1, 81, 136));
  EXPECT_EQ(panneau->parentWidget(), form->scene()->parentWidget());
  auto* label = Enfant<QLabel>("Label1");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "  X     Y      Z");
  EXPECT_EQ(label->parentWidget(), panneau);
  EXPECT_EQ(label->pos(), QPoint(8, 8));
  EXPECT_EQ(label->height(), 13);

  const std::pair<const char*, int> barres[] = {
      {"Scroll_x", 8}, {"Scroll_y", 32}, {"Scroll_z", 56}};
  for (const auto& [nom, x] : barres) {
    QScrollBar* b = Barre(nom);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->parentWidget(), panneau);
    EXPECT_EQ(b->geometry(), QRect(x, 24, 17, 105)) << nom;
    EXPECT_EQ(b->orientation(), Qt::Vertical);
    EXPECT_EQ(b->minimum(), -25);
    EXPECT_EQ(b->maximum(), 25);
    EXPECT_EQ(b->value(), -10);
    EXPECT_EQ(b->singleStep(), 1);
    EXPECT_EQ(b->pageStep(), 1);
  }
}

// The keyboard goes round the scene, the four buttons and the three bars
// with Tab, back with Shift+Tab; the arrows on a button go from button to
// button and no further; Escape on a control takes it back to the scene.
TEST_F(Form, OrdreDeTabulation) {
  struct Cas {
    const char* depart;
    Qt::Key touche;
    Qt::KeyboardModifiers modificateurs;
    const char* arrivee;
  };
  const Cas cas[] = {
      {"scene", Qt::Key_Tab, Qt::NoModifier, "bt_jeteau"},
      {"bt_jeteau", Qt::Key_Tab, Qt::NoModifier, "bt_volcan"},
      {"bt_tornade", Qt::Key_Tab, Qt::NoModifier, "Scroll_x"},
      {"Scroll_x", Qt::Key_Tab, Qt::NoModifier, "Scroll_y"},
      {"Scroll_z", Qt::Key_Tab, Qt::NoModifier, "scene"},
      {"bt_jeteau", Qt::Key_Backtab, Qt::ShiftModifier, "scene"},
      {"scene", Qt::Key_Backtab, Qt::ShiftModifier, "Scroll_z"},
      {"bt_volcan", Qt::Key_Right, Qt::NoModifier, "bt_feux"},
      {"bt_volcan", Qt::Key_Left, Qt::NoModifier, "bt_jeteau"},
      {"bt_tornade", Qt::Key_Right, Qt::NoModifier, "bt_tornade"},
      {"bt_tornade", Qt::Key_Down, Qt::NoModifier, "bt_tornade"},
      {"bt_jeteau", Qt::Key_Up, Qt::NoModifier, "bt_jeteau"},
      {"Scroll_y", Qt::Key_Escape, Qt::NoModifier, "scene"},
      {"bt_feux", Qt::Key_Escape, Qt::NoModifier, "scene"},
  };
  for (const Cas& c : cas) {
    auto* depart = Enfant<QWidget>(c.depart);
    ASSERT_NE(depart, nullptr) << c.depart;
    depart->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(form->focusWidget(), depart) << c.depart;
    QKeyEvent touche(QEvent::KeyPress, c.touche, c.modificateurs);
    QApplication::sendEvent(depart, &touche);
    EXPECT_EQ(form->focusWidget()->objectName().toStdString(), c.arrivee)
        << c.depart << " key " << c.touche;
  }
  // No arrow moved a bar on its way.
  EXPECT_EQ(form->monde().positions, (std::array<int, 3>{-10, -10, -10}));
}

TEST_F(Form, LesBarresSontDeVraisControles) {
  // At start the scroll panels are empty: nothing has been projected yet.
  QScrollBar* x = Barre("Scroll_x");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(Panneau(Panneaux::scroll_x), "");
  x->setValue(-10);  // where it stands: no change handler
  EXPECT_EQ(Panneau(Panneaux::scroll_x), "");
  x->setValue(-3);
  EXPECT_EQ(Panneau(Panneaux::scroll_x), "3");
  x->setValue(40);
  EXPECT_EQ(x->value(), 25);
  EXPECT_EQ(Panneau(Panneaux::scroll_x), "-25");
  x->triggerAction(QAbstractSlider::SliderSingleStepSub);
  EXPECT_EQ(Panneau(Panneaux::scroll_x), "-24");
  x->triggerAction(QAbstractSlider::SliderPageStepSub);
  EXPECT_EQ(Panneau(Panneaux::scroll_x), "-23");
  Barre("Scroll_z")->setValue(-25);
  EXPECT_EQ(Panneau(Panneaux::scroll_z), "25");
  EXPECT_EQ(Panneau(Panneaux::scroll_y), "");
}

// What a screen reader is told of a bar, through Qt's accessibility (what
// every platform's bridge reads): the value its status panel shows, as a
// number and as the value's text.
TEST_F(Form, UnLecteurDEcranLitLaValeurDuPanneau) {
  const std::tuple<const char*, int, int, const char*> cas[] = {
      {"Scroll_x", -20, Panneaux::scroll_x, "20"},
      {"Scroll_y", 7, Panneaux::scroll_y, "-7"},
      {"Scroll_z", 25, Panneaux::scroll_z, "-25"},
  };
  for (const auto& [nom, position, panneau, texte] : cas) {
    QScrollBar* barre = Barre(nom);
    ASSERT_NE(barre, nullptr);
    barre->setValue(position);
    ASSERT_EQ(Panneau(panneau).toStdString(), texte) << nom;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(barre);
    ASSERT_NE(accessible, nullptr) << nom;
    EXPECT_EQ(accessible->text(QAccessible::Value).toStdString(), texte) << nom;
    ASSERT_NE(accessible->valueInterface(), nullptr) << nom;
    EXPECT_EQ(accessible->valueInterface()->currentValue().toString().toStdString(), texte) << nom;
  }
}

TEST_F(Form, BarreDEtat) {
  BarreEtat* barre = form->barreEtat();
  EXPECT_EQ(barre->objectName(), "StatusBar");
  EXPECT_EQ(barre->height(), 19);
  EXPECT_EQ(barre->width(), form->width());
  EXPECT_EQ(barre->geometry().bottom(), form->height() - 1);
  EXPECT_TRUE(barre->isSizeGripEnabled());

  form->Tick();
  QApplication::processEvents();
  const char* attendus[Panneaux::nombre] = {
      "X3D=", "580", "Y3D=",      "421", "Z3D=",      "150", "",          "X2D=", "505", "Y2D=",
      "471",  "",    "Scroll X=", "10",  "Scroll Y=", "10",  "Scroll Z=", "10",   "",
  };
  for (int i = 0; i < Panneaux::nombre; ++i) EXPECT_EQ(Panneau(i), attendus[i]) << i;

  // Each panel's sunken frame starts where the widths before it end.
  const QImage image = barre->grab().toImage();
  const int milieu = image.height() / 2;
  const QRgb bord = image.pixel(0, milieu);
  int x = 0;
  for (int i = 0; i < Panneaux::nombre; ++i) {
    EXPECT_EQ(image.pixel(x, milieu), bord) << "panel " << i << " at " << x;
    EXPECT_NE(image.pixel(x - 1 < 0 ? 1 : x - 1, milieu), bord) << "panel " << i;
    x += Panneaux::descriptions[i].largeur;
  }
}

// The longest texts each panel can show, in the status bar's font, fit
// their panels with the panels' margins, and at the stored size every panel
// ends before the size grip.
TEST_F(Form, LesTextesDeLaBarreTiennentDansLeursPanneaux) {
  BarreEtat* barre = form->barreEtat();
  const QFontMetrics fm(barre->font());
  std::vector<std::string> nombres, defilement;
  for (double v :
       {std::numeric_limits<double>::lowest(), -1.23456789012345e-300, -4.94065645841247e-324,
        -0.000123456789012345, -123456789012345.0, -888888888888888.0}) {
    for (char separateur : {'.', ','}) {
      char buf[40];
      nombres.emplace_back(buf, FormatNombre(v, buf, sizeof buf, separateur));
    }
  }
  for (int v = -25; v <= 25; ++v) defilement.push_back(std::to_string(v));
  const std::vector<std::string> etats = {"Pause", "x1/4", "x1/2", "x2", "x4", "Zoom x4"};
  for (int i = 0; i < Panneaux::nombre; ++i) {
    const std::string_view fixe = Panneaux::descriptions[i].texte_fixe();
    const bool parametre = i == 13 || i == 15 || i == 17;
    const bool vide = i == 6 || i == 11 || i == 18;
    const std::vector<std::string> textes = !fixe.empty() ? std::vector{std::string(fixe)}
                                            : parametre   ? defilement
                                            : vide        ? etats
                                                          : nombres;
    for (const std::string& t : textes) {
      EXPECT_LE(fm.horizontalAdvance(QString::fromStdString(t)) + BarreEtat::marges,
                Panneaux::descriptions[i].largeur)
          << "panel " << i << ": " << t;
    }
  }
  EXPECT_EQ(nombres[0], "-1.79769313486232e+308");

  int total = 0;
  for (const auto& d : Panneaux::descriptions) total += d.largeur;
  // The client area of the stored outer size under a frame of 4 pixels a side.
  form->TailleExterieure(1152, 842);
  QApplication::processEvents();
  EXPECT_LE(total, barre->Limite());
  EXPECT_LT(barre->Limite(), barre->width());
}

// At a width the panels do not fit, those that would reach the size grip are
// left out, not drawn under it, and a caption with its number.
TEST_F(Form, AucunPanneauSousLaPoignee) {
  BarreEtat* barre = form->barreEtat();
  for (int largeur : {1160, 700, 300}) {
    form->TailleExterieure(largeur, 600);
    QApplication::processEvents();
    const QImage image = barre->grab().toImage();
    const QRgb fond = image.pixel(image.width() - 1, 1);
    int derniere = 0;
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, 1) != fond) derniere = x;
    }
    EXPECT_LT(derniere, barre->Limite()) << largeur;
    // What is left out at most: a caption and its number.
    EXPECT_GT(derniere, barre->Limite() - 46 - 124 - 2) << largeur;
  }
}

// Counts the paint events a widget receives.
class ComptePeintures : public QObject {
 public:
  explicit ComptePeintures(QWidget* w) { w->installEventFilter(this); }
  int nombre = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++nombre;
    return false;
  }
};

// A tick that redraws the same pixels and the same numbers presents nothing;
// one that moves a particle repaints a few small boxes around it.
TEST_F(Form, UnTickSansChangementNePresenteRien) {
  form->Tick();
  QApplication::processEvents();
  ComptePeintures scene(form->scene()), barre(form->barreEtat());
  for (int i = 0; i < 5; ++i) {
    form->Tick();
    QApplication::processEvents();
  }
  EXPECT_EQ(scene.nombre, 0);
  EXPECT_EQ(barre.nombre, 0);

  Action("Jetdeau_menu")->trigger();
  for (int i = 0; i < 60; ++i) form->Tick();
  QApplication::processEvents();
  scene.nombre = barre.nombre = 0;
  QRegion repeinte;
  struct Region : QObject {
    QRegion* r;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) *r += static_cast<QPaintEvent*>(e)->region();
      return false;
    }
  } region;
  region.r = &repeinte;
  form->scene()->installEventFilter(&region);
  form->Tick();
  QApplication::processEvents();
  EXPECT_EQ(scene.nombre, 1);
  Barre("Scroll_x")->setValue(-3);
  QApplication::processEvents();
  EXPECT_EQ(barre.nombre, 1);
  // The water jet's droplets, not the whole scene.
  long aire = 0;
  for (const QRect& r : repeinte) aire += static_cast<long>(r.width()) * r.height();
  EXPECT_GT(aire, 0);
  EXPECT_LT(aire, form->scene()->width() * form->scene()->height() / 10);
}

// A scroll bar reached with Tab shows that it has the focus.
TEST_F(Form, UneBarreMontreLeFocus) {
  QApplication::setActiveWindow(form.get());
  QScrollBar* x = Barre("Scroll_x");
  x->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(x->hasFocus());
  const QImage avec = x->grab().toImage();
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QApplication::sendEvent(x, &tab);
  QApplication::processEvents();
  ASSERT_TRUE(Barre("Scroll_y")->hasFocus());
  EXPECT_NE(x->grab().toImage(), avec);
  EXPECT_EQ(Barre("Scroll_y")->grab().toImage(), avec);
}

// The drop-down menus use the menu bar's font.
TEST_F(Form, MenusDansLaPoliceDeLaBarreDeMenus) {
  const QFontInfo barre(form->menuBar()->font());
  for (const char* nom : {"Animations1", "Jetdeau1", "Afficher1", "ChoixdesVues_menu"}) {
    QMenu* menu = Action(nom)->menu();
    const QFontInfo f(menu->font());
    EXPECT_EQ(f.family(), barre.family()) << menu->title().toStdString();
    EXPECT_EQ(f.pixelSize(), barre.pixelSize()) << menu->title().toStdString();
  }
  // In a window too narrow for the menu bar, the entries left out are in a
  // menu of their own.
  form->resize(90, form->height());
  QApplication::processEvents();
  QToolButton* debord = nullptr;
  for (QToolButton* b : form->menuBar()->findChildren<QToolButton*>()) {
    if (b->isVisible() && b->menu()) debord = b;
  }
  ASSERT_NE(debord, nullptr);
  EXPECT_FALSE(debord->menu()->actions().isEmpty());
  EXPECT_EQ(QFontInfo(debord->menu()->font()).family(), barre.family());
  EXPECT_EQ(QFontInfo(debord->menu()->font()).pixelSize(), barre.pixelSize());
}

// The menus from the keyboard: each title's mnemonic letter underlined (the
// caption otherwise unchanged, and its name for a screen reader), Alt and
// that letter its key; Ctrl+Q shown beside Quiter, and quitting.
TEST_F(Form, LesMenusAuClavier) {
  const std::tuple<const char*, const char*, QKeySequence> titres[] = {
      {"Animations1", "&Fichier", QKeySequence(Qt::ALT | Qt::Key_F)},
      {"Jetdeau1", "&Animations", QKeySequence(Qt::ALT | Qt::Key_A)},
      {"Afficher1", "Affic&her", QKeySequence(Qt::ALT | Qt::Key_H)},
      {"Apropos_menu", "A &propos", QKeySequence(Qt::ALT | Qt::Key_P)},
  };
  for (const auto& [nom, texte, touche] : titres) {
    const Controle* c = ControleNomme(nom);
    ASSERT_NE(c, nullptr) << nom;
    EXPECT_EQ(Action(nom)->text(), texte) << nom;
    EXPECT_EQ(Action(nom)->iconText(), QString::fromUtf8(c->texte.data(), c->texte.size())) << nom;
    EXPECT_EQ(QKeySequence::mnemonic(Action(nom)->text()), touche) << nom;
  }
  QAction* quitter = Action("Quiter1");
  EXPECT_EQ(quitter->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  EXPECT_EQ(form->ActionDuRaccourci(QKeySequence(Qt::CTRL | Qt::Key_Q)), quitter);
  // The window carries it, for full screen, where the menu bar is hidden.
  EXPECT_TRUE(form->actions().contains(quitter));
  EXPECT_TRUE(form->isVisible());
  quitter->trigger();
  EXPECT_FALSE(form->isVisible());
}

// The About box: wide enough for its title bar to show its title, with
// minimise and maximise buttons.
TEST(BoiteApropos, AssezLargePourSonTitreEtAvecSesBoutons) {
  TForm1 bureau;
  bureau.Commander(Commande::a_propos);
  auto* boite = bureau.findChild<QDialog*>("Apropos");
  ASSERT_NE(boite, nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(boite->isVisible());
  const QString titre = QString::fromStdString(Pilote::AproposTitre());
  EXPECT_EQ(boite->windowTitle(), titre);
  EXPECT_EQ(boite->findChild<QLabel*>("texte")->text(),
            QString::fromStdString(Pilote::AproposTexte()));
  EXPECT_GE(boite->width(), LargeurPourLeTitre(titre));
  EXPECT_LT(boite->width(), LargeurPourLeTitre(titre) + 60);
  const Qt::WindowFlags drapeaux = boite->windowFlags();
  EXPECT_TRUE(drapeaux & Qt::WindowMinimizeButtonHint);
  EXPECT_TRUE(drapeaux & Qt::WindowMaximizeButtonHint);
}

// Dots drawn under or beside the controls repaint the scene around the
// controls, never the controls themselves.
TEST_F(Form, LaSceneNeRepeintPasLesControles) {
  form->Tick();
  QApplication::processEvents();
  ComptePeintures scene(form->scene()), bouton(Enfant<QPushButton>("bt_jeteau")),
      panneau(Enfant<QWidget>("Panel_scroll"));
  for (const QPoint p : {QPoint(200, 20), QPoint(172, 20), QPoint(50, 60), QPoint(90, 140)}) {
    form->scene()->Pen(5, 255);
    form->scene()->Point(p.x(), p.y());
    form->Tick();
    QApplication::processEvents();
  }
  EXPECT_GE(scene.nombre, 2);
  EXPECT_EQ(bouton.nombre, 0);
  EXPECT_EQ(panneau.nombre, 0);
}

// What the scene's paint events would show, pixel by pixel: a copy of the
// scene's image taken in each painted region, as a screen keeps it.
class Ecran : public QObject {
 public:
  explicit Ecran(Scene* scene) : scene_(scene), pixels(scene->image().copy()) {
    scene->installEventFilter(this);
  }
  Scene* scene_;
  QImage pixels;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Paint) return false;
    const QImage image = scene_->image();
    for (const QRect& r : static_cast<QPaintEvent*>(e)->region()) {
      const QRect dedans = r & pixels.rect();
      for (int y = dedans.top(); y <= dedans.bottom(); ++y) {
        std::copy_n(reinterpret_cast<const QRgb*>(image.constScanLine(y)) + dedans.left(),
                    dedans.width(), reinterpret_cast<QRgb*>(pixels.scanLine(y)) + dedans.left());
      }
    }
    return false;
  }
};

// Whatever was drawn, animated or not, after each tick what the screen shows
// of the scene is the scene's image, but under the controls.
TEST_F(Form, CeQuiEstPresenteEstLaScene) {
  Ecran ecran(form->scene());
  // The controls stand over the scene, beside it.
  QRegion controles;
  for (QWidget* w :
       form->scene()->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w != form->scene() && w->isVisible()) controles += w->geometry();
  }
  Monde& m = form->representation().pilote().monde();
  std::uint32_t graine = 2024;
  auto hasard = [&](int n) {
    graine = graine * 1664525u + 1013904223u;
    return static_cast<int>((graine >> 8) % static_cast<std::uint32_t>(n));
  };
  const char* actions[] = {"Jetdeau_menu",        "Volcan_menu", "Feuxdartifice_menu",
                           "tornade_menu",        "Vues2D_menu", "vue3d_seule_menu",
                           "Afficherlesaxes_menu"};
  auto verifier = [&](int pas) {
    QApplication::processEvents();
    const QImage image = form->scene()->image();
    ASSERT_EQ(ecran.pixels.size(), image.size());
    for (int y = 0; y < image.height(); ++y) {
      const auto* montre = reinterpret_cast<const QRgb*>(ecran.pixels.constScanLine(y));
      const auto* vrai = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        if (montre[x] != vrai[x] && !controles.contains(QPoint(x, y))) {
          FAIL() << "pixel " << x << ',' << y << " not presented at step " << pas;
        }
      }
    }
  };
  for (int pas = 0; pas < 150; ++pas) {
    const int genre = hasard(8);
    if (genre == 0) {
      Action(actions[hasard(7)])->trigger();
    } else if (genre == 1) {
      // Everything stops: the axes alone are redrawn.
      m.anim_jeteau = m.anim_volcan = m.anim_feux = m.anim_tornade = false;
    } else if (genre <= 3) {
      // Dots and lines of every width, half of them over the 3D view's X or
      // Y axis, which the next tick draws again.
      ::Scene& s = *form->scene();
      const Origine& o = m.origine_3D;
      for (int n = hasard(4) + 1; n > 0; --n) {
        s.Pen(hasard(8), hasard(0x1000000));
        const int k = hasard(150);
        const QPoint p = hasard(2)   ? QPoint(hasard(1200) - 20, hasard(900) - 20)
                         : hasard(2) ? QPoint(o.x + k, o.y)
                                     : QPoint(o.x, o.y - k);
        s.MoveTo(p.x(), p.y());
        s.LineTo(p.x() + hasard(3) * hasard(40), p.y());
      }
      s.Presenter();
      verifier(pas);
    }
    for (int n = hasard(3) + 1; n > 0; --n) form->Tick();
    verifier(pas);
  }
}

// While the window manager builds its frame, the window system measures the
// frame around the client window: nothing yet, or a 1 x 1 frame around a
// 1160 x 842 window (seen under openbox). Placing the window for such a frame
// gave it twice its size.
TEST(Placement, UnCadreEnConstructionNEstPasConnu) {
  EXPECT_FALSE(CadreConnu(QMargins(0, 0, 0, 0)));
  EXPECT_FALSE(CadreConnu(QMargins(0, 0, -1159, -841)));
  EXPECT_FALSE(CadreConnu(QMargins(1, 20, -1, 5)));
  EXPECT_TRUE(CadreConnu(QMargins(1, 20, 1, 5)));
  EXPECT_TRUE(CadreConnu(QMargins(0, 24, 0, 0)));  // a title bar, no border
}

// The frame's top-left corner: the border alone past the corner of the
// screen's free area, 4 pixels at most, so that the title bar stays on it.
TEST(Placement, LaBarreDeTitreResteALEcran) {
  struct Cas {
    QRect libre;
    QMargins cadre;
    QPoint attendu;
  };
  const Cas cas[] = {
      {{0, 0, 1280, 1024}, {1, 20, 1, 5}, {-1, -1}},  // a thin border
      {{0, 0, 1280, 1024}, {4, 30, 4, 4}, {-4, -4}},  // the stored place
      {{0, 0, 1280, 1024}, {8, 30, 8, 8}, {-4, -4}},  // a thick border
      {{0, 0, 1280, 1024}, {0, 24, 0, 0}, {0, 0}},    // no border
      {{0, 30, 1280, 994}, {1, 20, 1, 5}, {-1, 29}},  // a panel at the top
      {{1920, 0, 1280, 1024}, {5, 25, 5, 5}, {1916, -4}},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(PositionDuCadre(c.libre, c.cadre), c.attendu)
        << c.cadre.left() << " at " << c.libre.x() << ',' << c.libre.y();
  }
}

struct Item {
  const char* nom;
  const char* texte;
  int touche;  // 0: none
  int coche;   // -1: not checkable
};

std::vector<QString> Noms(const QList<QAction*>& actions) {
  std::vector<QString> noms;
  for (QAction* a : actions) {
    if (!a->isSeparator()) noms.push_back(a->objectName());
  }
  return noms;
}

// Every show key is within a pointer's reach: its menu item does what the
// key does, and the pause's mark follows the show however it was paused.
TEST_F(Form, LesTouchesDuSpectacleALaSouris) {
  Representation& r = form->representation();
  Action("Jetdeau_menu")->trigger();
  Action("pause_menu")->trigger();
  EXPECT_TRUE(r.EnPause());
  EXPECT_TRUE(Action("pause_menu")->isChecked());
  const int avant = r.monde().tab_jeteau[0].compteur;
  Action("pas_menu")->trigger();
  EXPECT_NE(r.monde().tab_jeteau[0].compteur, avant);
  form->Commander(Commande::pause);
  EXPECT_FALSE(Action("pause_menu")->isChecked());
  Action("plus_vite_menu")->trigger();
  EXPECT_EQ(r.cadence().Vitesse(), 1);
  Action("moins_vite_menu")->trigger();
  Action("moins_vite_menu")->trigger();
  EXPECT_EQ(r.cadence().Vitesse(), -1);
  Action("zoom_plus_menu")->trigger();
  EXPECT_EQ(r.Zoom(), 2);
  Action("zoom_moins_menu")->trigger();
  Action("zoom_plus_menu")->trigger();
  Action("zoom_un_menu")->trigger();
  EXPECT_EQ(r.Zoom(), 1);
  Action("plein_ecran_menu")->trigger();
  EXPECT_TRUE(r.PleinEcran());
}

TEST_F(Form, LeMenu) {
  // The window's own menus, and the Spectacle menu added for the show's
  // keys before A propos.
  EXPECT_EQ(Noms(form->menuBar()->actions()),
            (std::vector<QString>{"Animations1", "Jetdeau1", "Afficher1", "Spectacle_menu",
                                  "Apropos_menu"}));
  const Item items[] = {
      {"Animations1", "Fichier", 0, -1},
      {"enregistrer_menu", "Enregistrer une vidéo…", (Qt::CTRL | Qt::Key_R).toCombined(), 0},
      {"Quiter1", "Quiter", (Qt::CTRL | Qt::Key_Q).toCombined(), -1},
      {"Jetdeau1", "Animations", 0, -1},
      {"Jetdeau_menu", "Jet d'eau", Qt::Key_F1, -1},
      {"Volcan_menu", "Volcan", Qt::Key_F2, -1},
      {"Feuxdartifice_menu", "Feux d'artifice", Qt::Key_F3, -1},
      {"tornade_menu", "Tornade", Qt::Key_F4, -1},
      {"Afficher1", "Afficher", 0, -1},
      {"ChoixdesVues_menu", "Choix des Vues", 0, -1},
      {"vue3d_seule_menu", "Vue 3D seule", Qt::Key_F10, 1},
      {"Vues2D_menu", "Vues 2D", Qt::Key_F11, 0},
      {"Afficherlesaxes_menu", "Afficher les axes", Qt::Key_F9, 1},
      {"plein_ecran_menu", "Plein écran", Qt::Key_F12, -1},
      {"zoom_plus_menu", "Zoom avant", (Qt::CTRL | Qt::Key_Plus).toCombined(), -1},
      {"zoom_moins_menu", "Zoom arrière", (Qt::CTRL | Qt::Key_Minus).toCombined(), -1},
      {"zoom_un_menu", "Zoom x1", (Qt::CTRL | Qt::Key_0).toCombined(), -1},
      {"Spectacle_menu", "Spectacle", 0, -1},
      {"pause_menu", "Pause", Qt::Key_Space, 0},
      {"pas_menu", "Un pas", Qt::Key_Period, -1},
      {"plus_vite_menu", "Plus vite", Qt::Key_Plus, -1},
      {"moins_vite_menu", "Moins vite", Qt::Key_Minus, -1},
      {"son_menu", "Son", Qt::Key_M, 0},
      {"Apropos_menu", "A propos", 0, -1},
  };
  for (const Item& it : items) {
    QAction* a = Action(it.nom);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->iconText(), it.texte) << it.nom;
    EXPECT_EQ(a->shortcut(), it.touche ? QKeySequence(it.touche) : QKeySequence()) << it.nom;
    EXPECT_EQ(a->isCheckable(), it.coche >= 0) << it.nom;
    if (it.coche >= 0) {
      EXPECT_EQ(a->isChecked(), it.coche == 1) << it.nom;
    }
    if (it.touche) {
      EXPECT_EQ(form->ActionDuRaccourci(QKeySequence(it.touche)), a) << it.nom;
    }
  }
  auto sous_menu = [&](const char* nom) { return Noms(Action(nom)->menu()->actions()); };
  EXPECT_EQ(sous_menu("Animations1"), (std::vector<QString>{"enregistrer_menu", "Quiter1"}));
  EXPECT_EQ(sous_menu("Jetdeau1"), (std::vector<QString>{"Jetdeau_menu", "Volcan_menu",
                                                         "Feuxdartifice_menu", "tornade_menu"}));
  EXPECT_EQ(sous_menu("Afficher1"),
            (std::vector<QString>{"ChoixdesVues_menu", "Afficherlesaxes_menu", "plein_ecran_menu",
                                  "zoom_plus_menu", "zoom_moins_menu", "zoom_un_menu"}));
  EXPECT_EQ(sous_menu("Spectacle_menu"),
            (std::vector<QString>{"pause_menu", "pas_menu", "plus_vite_menu", "moins_vite_menu",
                                  "son_menu"}));
  EXPECT_EQ(sous_menu("ChoixdesVues_menu"),
            (std::vector<QString>{"vue3d_seule_menu", "Vues2D_menu"}));
  // The two views are a choice of one; the axes an item on or off.
  QActionGroup* vues = Action("vue3d_seule_menu")->actionGroup();
  ASSERT_NE(vues, nullptr);
  EXPECT_TRUE(vues->isExclusive());
  EXPECT_EQ(Action("Vues2D_menu")->actionGroup(), vues);
  EXPECT_EQ(Action("Afficherlesaxes_menu")->actionGroup(), nullptr);
}

TEST_F(Form, CochesDesVuesEtDesAxes) {
  QAction* vue3d = Action("vue3d_seule_menu");
  QAction* vues2d = Action("Vues2D_menu");
  QAction* axes = Action("Afficherlesaxes_menu");
  struct Pas {
    QAction* item;
    bool vue3d, vues2d, axes;
  };
  // vue3d_seule_menu checks itself and its handler checks it again; the two
  // others are set by their handlers alone.
  const Pas pas[] = {
      {vue3d, true, false, true}, {vues2d, false, true, true}, {vues2d, false, true, true},
      {axes, false, true, false}, {vue3d, true, false, false}, {vue3d, true, false, false},
      {axes, true, false, true},
  };
  for (const Pas& p : pas) {
    p.item->trigger();
    EXPECT_EQ(vue3d->isChecked(), p.vue3d) << p.item->objectName().toStdString();
    EXPECT_EQ(vues2d->isChecked(), p.vues2d) << p.item->objectName().toStdString();
    EXPECT_EQ(axes->isChecked(), p.axes) << p.item->objectName().toStdString();
    EXPECT_EQ(form->monde().vue_unique, p.vue3d);
    EXPECT_EQ(form->monde().axes, p.axes);
  }
  vues2d->trigger();
  EXPECT_EQ(form->monde().origine_XY.x, 870);
  EXPECT_EQ(form->monde().origine_XY.y, 632);
}

TEST_F(Form, LesCommandesReglentLesBarres) {
  struct Cas {
    const char* bouton;
    const char* menu;
    int x, y, z;
    bool Monde::*drapeau;
  };
  const Cas cas[] = {
      {"bt_tornade", "tornade_menu", 0, 0, 0, &Monde::anim_tornade},
      {"bt_feux", "Feuxdartifice_menu", -4, -8, 2, &Monde::anim_feux},
      {"bt_volcan", "Volcan_menu", -5, -15, -5, &Monde::anim_volcan},
      {"bt_jeteau", "Jetdeau_menu", -10, -10, -10, &Monde::anim_jeteau},
  };
  for (const Cas& c : cas) {
    for (bool par_menu : {false, true}) {
      SCOPED_TRACE(par_menu ? c.menu : c.bouton);
      form->Tick();
      if (par_menu) {
        Action(c.menu)->trigger();
      } else {
        Enfant<QPushButton>(c.bouton)->click();
      }
      EXPECT_EQ(Barre("Scroll_x")->value(), c.x);
      EXPECT_EQ(Barre("Scroll_y")->value(), c.y);
      EXPECT_EQ(Barre("Scroll_z")->value(), c.z);
      EXPECT_EQ(Panneau(Panneaux::scroll_x), QString::number(-c.x));
      EXPECT_TRUE(form->monde().*(c.drapeau));
      // The command wipes the scene.
      const QImage image = form->scene()->image();
      EXPECT_EQ(image.pixel(650, 421), qRgb(0, 0, 0));
    }
  }
}

TEST_F(Form, AproposEtQuiter) {
  std::string titre, texte;
  form->messageHorsEcran = [&](const std::string& t, const std::string& m) {
    titre = t;
    texte = m;
  };
  Action("Apropos_menu")->trigger();
  EXPECT_EQ(titre, "A propos. Vorlane - www.vorlane.example");
  EXPECT_EQ(texte,
            std::string(adresse_auteur) + "           Merci " + std::string(contributeur) + ".");
  EXPECT_TRUE(form->isVisible());
  Action("Quiter1")->trigger();
  EXPECT_FALSE(form->isVisible());
}

// On the desktop the About box is opened, not run: the command returns at
// once, with no event loop of its own in which ticks could run.
TEST(FormBureau, LaBoiteAproposNeBloquePas) {
  TForm1 bureau;
  bureau.show();
  bureau.findChild<QAction*>("Apropos_menu")->trigger();
  auto* boite = bureau.findChild<QDialog*>("Apropos");
  ASSERT_TRUE(boite);
  EXPECT_TRUE(boite->isVisible());
  EXPECT_EQ(boite->windowModality(), Qt::WindowModal);
  EXPECT_EQ(boite->windowTitle().toStdString(), "A propos. Vorlane - www.vorlane.example");
  boite->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(bureau.findChild<QDialog*>("Apropos"));
}

TEST(FormBureau, LesMinuteursTournentDesLaCreation) {
  TForm1 bureau;
  // The show clock's two wake timers: the first tick 50 ms after the show
  // started (less the moment the window took to set its timers after that,
  // which a loaded machine can stretch past a millisecond), the second 50 ms
  // later; the re-arm falls with the 140th tick.
  auto* pair = bureau.findChild<QTimer*>("Reveil_pair");
  auto* impair = bureau.findChild<QTimer*>("Reveil_impair");
  ASSERT_TRUE(pair && impair);
  EXPECT_TRUE(pair->isActive());
  EXPECT_TRUE(impair->isActive());
  EXPECT_LE(pair->interval(), 50);
  EXPECT_EQ(impair->interval() - pair->interval(), 50);
  EXPECT_EQ(pair->timerType(), Qt::PreciseTimer);
  EXPECT_FALSE(bureau.cadence().EnPause());
  EXPECT_EQ(bureau.cadence().Vitesse(), 0);

  // Off screen the show has no wall clock, and so no wake timers.
  TForm1 hors_ecran(TForm1::Mode::hors_ecran);
  EXPECT_EQ(hors_ecran.findChild<QTimer*>("Reveil_pair"), nullptr);
  EXPECT_EQ(hors_ecran.findChild<QTimer*>("Reveil_impair"), nullptr);
}

TEST_F(Form, CaptureDesAxesDeLaVue3D) {
  form->Tick();
  QApplication::processEvents();
  const QImage scene = form->scene()->image();
  const QImage capture = Capture();
  const QPoint s = Scene();
  for (const QImage* image : {&scene, &capture}) {
    const QPoint d = image == &scene ? QPoint() : s;
    SCOPED_TRACE(image == &scene ? "scene" : "grab");
    // X from (580, 421) towards (730, 421), Y up to (580, 271), Z down to
    // (505, 471), each one pixel wide (the letters' opaque boxes cover the
    // last pixels of Y).
    for (int i = 0; i < 130; i += 3) {
      EXPECT_EQ(image->pixel(d + QPoint(580 + i, 421)), gris) << i;
      EXPECT_EQ(image->pixel(d + QPoint(580, 421 - i)), gris) << i;
      EXPECT_EQ(image->pixel(d + QPoint(580 + i, 422)), qRgb(0, 0, 0)) << i;
      EXPECT_EQ(image->pixel(d + QPoint(581, 421 - i - 1)), qRgb(0, 0, 0)) << i;
    }
    for (int k = 0; k < 25; ++k)
      EXPECT_EQ(image->pixel(d + QPoint(580 - 3 * k, 421 + 2 * k)), gris);
    // The letters and the caption leave some lit pixels where they are written.
    auto ecrit = [&](QRect zone) {
      for (int y = zone.top(); y <= zone.bottom(); ++y) {
        for (int x = zone.left(); x <= zone.right(); ++x) {
          if (image->pixel(d + QPoint(x, y)) != qRgb(0, 0, 0)) return true;
        }
      }
      return false;
    };
    EXPECT_TRUE(ecrit({730, 421, 10, 12}));  // X
    EXPECT_TRUE(ecrit({580, 271, 10, 12}));  // Y
    EXPECT_TRUE(ecrit({505, 471, 10, 12}));  // Z
    EXPECT_TRUE(ecrit({565, 231, 40, 12}));  // Vue 3D
    EXPECT_FALSE(ecrit({600, 300, 100, 100}));
  }
}

TEST_F(Form, LesControlesRestentAuDessusDeLaScene) {
  // A red line through the buttons' row shows only between them.
  auto& scene = *form->scene();
  scene.Pen(1, 255);
  scene.MoveTo(0, 20);
  scene.LineTo(1100, 20);
  form->Tick();
  QApplication::processEvents();
  const QImage capture = Capture();
  const QPoint s = Scene();
  EXPECT_EQ(capture.pixel(s + QPoint(560, 20)), qRgb(255, 0, 0));
  EXPECT_EQ(capture.pixel(s + QPoint(120, 20)), qRgb(255, 0, 0));
  for (int x : {20, 50, 200, 300, 400, 500}) {
    EXPECT_NE(capture.pixel(s + QPoint(x, 20)), qRgb(255, 0, 0)) << x;
  }
}

TEST_F(Form, RedimensionnerRecalculeLesOrigines) {
  form->TailleExterieure(1000, 700);
  QApplication::processEvents();
  EXPECT_EQ(form->frameGeometry().size(), QSize(1000, 700));
  EXPECT_EQ(form->monde().origine_3D.x, 500);
  EXPECT_EQ(form->monde().origine_3D.y, 350);
  EXPECT_EQ(form->scene()->image().size(), form->scene()->size());
  form->Tick();
  EXPECT_EQ(form->scene()->image().pixel(560, 350), gris);
}

// A copy of the scene's image is the caller's own: erasing and drawing on
// change the scene and leave the copy as it was, texts and dots at the ends
// of the int range included.
TEST_F(Form, UneCopieDeLImageDeLaSceneNeChangePlus) {
  form->Tick();
  QApplication::processEvents();
  ::Scene& scene = *form->scene();
  const QImage copie = scene.image();
  const QImage temoin = copie.copy();
  ASSERT_EQ(copie.pixel(600, 421), gris);

  scene.Repaint();
  scene.Pen(3, 255);
  scene.MoveTo(100, 100);
  scene.LineTo(100, 100);
  scene.LineTo(300, 150);
  for (const int bout : {INT_MIN, INT_MAX}) {
    scene.TextOut(bout, 10, "X");
    scene.TextOut(10, bout, "Vue 3D");
    scene.TextOut(bout, bout, "Z");
    scene.MoveTo(bout, bout);
    scene.LineTo(bout, bout);
    const int oppose = bout == INT_MIN ? INT_MAX : INT_MIN;
    scene.LineTo(oppose, oppose);
  }
  scene.Presenter();
  QApplication::processEvents();

  EXPECT_TRUE(copie == temoin) << "the copy changed with the scene";
  const QImage apres = scene.image();
  EXPECT_EQ(apres.pixel(600, 421), qRgb(0, 0, 0));
  EXPECT_EQ(apres.pixel(100, 100), qRgb(255, 0, 0));
  EXPECT_EQ(apres.pixel(200, 125), qRgb(255, 0, 0));
  // The line between the ends of the range is the scene's diagonal.
  EXPECT_EQ(apres.pixel(50, 50), qRgb(255, 0, 0));
  EXPECT_EQ(Capture().pixel(Scene() + QPoint(200, 125)), qRgb(255, 0, 0));
}

// What the status bar shows is what it holds: after the world changes its
// numbers, or the show its state, and the bar repaints what changed, the
// screen (the window's backing store, as the off-screen platform keeps it)
// matches the bar painted afresh.
TEST_F(Form, LaBarreDEtatMontreCeQuElleTient) {
  BarreEtat* barre = form->barreEtat();
  const QRect sur_la_fenetre(barre->mapTo(form.get(), QPoint(0, 0)), barre->size());
  auto ecran = [&] {
    return form->screen()
        ->grabWindow(form->winId(), sur_la_fenetre.x(), sur_la_fenetre.y(), sur_la_fenetre.width(),
                     sur_la_fenetre.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
  };
  // Each panel's pixels that differ between the screen and a fresh painting.
  auto panneaux_perimes = [&] {
    const QImage montre = ecran(),
                 vrai = barre->grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::string perimes;
    if (montre.size() != vrai.size()) return std::string("the whole bar");
    int x = 0;
    for (int i = 0; i < Panneaux::nombre; ++i) {
      const int largeur = Panneaux::descriptions[i].largeur;
      const QRect panneau(x, 0, largeur, vrai.height());
      x += largeur;
      bool differe = false;
      for (int py = panneau.top(); py <= panneau.bottom() && !differe; ++py) {
        for (int px = panneau.left(); px <= std::min(panneau.right(), vrai.width() - 1); ++px) {
          differe = differe || montre.pixel(px, py) != vrai.pixel(px, py);
        }
      }
      if (differe) perimes += QString(" %1 (%2)").arg(i).arg(Panneau(i)).toStdString();
    }
    return perimes;
  };
  form->Tick();
  QApplication::processEvents();
  ASSERT_FALSE(ecran().isNull());
  EXPECT_EQ(panneaux_perimes(), "");

  // A tick of the water jet changes the projection's numbers; a bar moved
  // changes its parameter alone.
  Action("Jetdeau_menu")->trigger();
  for (int i = 0; i < 3; ++i) {
    form->Tick();
    QApplication::processEvents();
    EXPECT_EQ(panneaux_perimes(), "") << "tick " << i;
  }
  Barre("Scroll_y")->setValue(7);
  QApplication::processEvents();
  EXPECT_EQ(panneaux_perimes(), "");

  // The show keys write their state panels ("pause", "x2", "zoom x2") and
  // empty them again.
  for (const QKeySequence& touche :
       {QKeySequence(Qt::Key_Space), QKeySequence(Qt::Key_Plus),
        QKeySequence(Qt::ControlModifier | Qt::Key_Plus), QKeySequence(Qt::Key_Space),
        QKeySequence(Qt::Key_Minus), QKeySequence(Qt::ControlModifier | Qt::Key_0)}) {
    QAction* action = form->ActionDuRaccourci(touche);
    ASSERT_NE(action, nullptr) << touche.toString().toStdString();
    action->trigger();
    QApplication::processEvents();
    EXPECT_EQ(panneaux_perimes(), "") << touche.toString().toStdString();
  }
}

}  // namespace
