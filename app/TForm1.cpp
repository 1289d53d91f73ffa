#include "app/TForm1.h"

#include <QAction>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOption>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/barreetat.h"
#include "app/boite.h"
#include "app/placement.h"
#include "app/scene.h"

namespace {

// The window's font: a sans serif 11 pixels high, in a dark grey.
QFont PoliceFenetre() {
  QFont police;
  police.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  police.setStyleHint(QFont::SansSerif);
  police.setPixelSize(11);
  return police;
}

// How late a wake may come and keep its timer's phase: the wakes are set in
// whole milliseconds, rounded up, and the event loop takes a moment.
constexpr Cadence::Mur retard_max = std::chrono::milliseconds(3);

Cadence::Mur HorlogeMur() {
  return std::chrono::duration_cast<Cadence::Mur>(
      std::chrono::steady_clock::now().time_since_epoch());
}

QString TexteVitesse(int vitesse) {
  switch (vitesse) {
    case -2:
      return QStringLiteral("x1/4");
    case -1:
      return QStringLiteral("x1/2");
    case 1:
      return QStringLiteral("x2");
    case 2:
      return QStringLiteral("x4");
    default:
      return QString();
  }
}

// The controls' style: push buttons with the narrow margins of the stored
// layout, so that every caption fits its button, and scroll bars that show
// when they have the keyboard focus (the platform style marks only buttons).
class StyleControles : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_ButtonMargin) return 2;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ScrollBar && (option->state & State_HasFocus)) {
      painter->save();
      painter->setPen(QPen(option->palette.color(QPalette::Highlight), 1, Qt::DotLine));
      painter->setBrush(Qt::NoBrush);
      painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
      painter->restore();
    }
  }
};

}  // namespace

// An opt-in log of Timer1's ticks, to measure the desktop program (see
// tools/measure-desktop.sh). With VORLANE_TICK_LOG=FILE the program writes a
// line a second, and one more when it ends:
//   ms T ticks N ecart_max_us G duree_max_us D
// T is the time since the window was made, N counts the ticks since then; G
// is the longest time between the starts of two ticks and D the longest
// tick, both since the line before. Without the variable no clock is read.
class JournalTicks {
 public:
  using Horloge = std::chrono::steady_clock;

  explicit JournalTicks(std::FILE* fichier) : fichier_(fichier) {}
  ~JournalTicks() {
    Ecrire(Horloge::now());
    std::fclose(fichier_);
  }

  void Tick(Horloge::time_point debut, Horloge::time_point fin) {
    if (ticks_ > 0) ecart_max_ = std::max(ecart_max_, debut - precedent_);
    duree_max_ = std::max(duree_max_, fin - debut);
    precedent_ = debut;
    ++ticks_;
    if (fin - ligne_ >= std::chrono::seconds(1)) Ecrire(fin);
  }

 private:
  void Ecrire(Horloge::time_point maintenant) {
    using std::chrono::duration_cast;
    using std::chrono::microseconds;
    using std::chrono::milliseconds;
    std::fprintf(fichier_, "ms %lld ticks %lld ecart_max_us %lld duree_max_us %lld\n",
                 static_cast<long long>(duration_cast<milliseconds>(maintenant - debut_).count()),
                 ticks_, static_cast<long long>(duration_cast<microseconds>(ecart_max_).count()),
                 static_cast<long long>(duration_cast<microseconds>(duree_max_).count()));
    std::fflush(fichier_);
    ecart_max_ = duree_max_ = Horloge::duration::zero();
    ligne_ = maintenant;
  }

  std::FILE* fichier_;
  long long ticks_ = 0;
  const Horloge::time_point debut_ = Horloge::now();
  Horloge::time_point precedent_{}, ligne_ = debut_;
  Horloge::duration ecart_max_{}, duree_max_{};
};

TForm1::TForm1(Mode mode, std::uint32_t graine)
    : mode_(mode), horloge_(HorlogeMur), cadence_(horloge_()) {
  monde_.hasard.graine_hasard = graine;
  setObjectName("Form1");
  setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
  setFont(PoliceFenetre());
  style_controles_ = new StyleControles;
  style_controles_->setParent(this);
  scene_ = new Scene(this);
  setCentralWidget(scene_);
  monde_.toile = scene_;
  StatusBar_ = new BarreEtat(monde_.panneaux, this);
  setStatusBar(StatusBar_);
  CreerControles();
  CreerMenu();
  CreerTouchesDuSpectacle();
  move(-4, -4);
  // Qt's backing store is as large as the window: capping the window at the
  // scene's raster limit keeps both bounded whatever size is asked for (a
  // window larger than the screen still works, up to this).
  setMaximumSize(Scene::cote_max, Scene::cote_max);
  TailleExterieure(largeur_stockee, hauteur_stockee);

  for (QTimer*& reveil : reveils_) {
    reveil = new QTimer(this);
    reveil->setObjectName(&reveil == &reveils_[0] ? "Reveil_pair" : "Reveil_impair");
    reveil->setTimerType(Qt::PreciseTimer);
    connect(reveil, &QTimer::timeout, this, [this, reveil] {
      // A wake is set for the next event. Once repeating, a timer keeps the
      // phase of its first wake: if that one came late (the program was busy,
      // as while the window first shows), every later tick would too, and
      // the ticks would alternate short and long gaps. So a late wake sets
      // both wakes again from the show clock.
      const auto prevu = cadence_.Prochain();
      if (prevu && horloge_() - *prevu > retard_max) {
        Reveil();
        return Planifier();
      }
      // Set for its first tick; from then on every two ticks, with no drift.
      if (reveil->isSingleShot()) {
        reveil->setSingleShot(false);
        reveil->start(
            std::chrono::duration_cast<std::chrono::milliseconds>(2 * cadence_.DureeTick()));
      }
      Reveil();
    });
  }

  try {
    pilote_.FormCreate();
  } catch (const std::exception& e) {
    // Off screen no one could close a box: the caller hears of it instead.
    if (mode_ == Mode::hors_ecran) throw;
    QMessageBox::critical(nullptr, windowTitle(), QString::fromLocal8Bit(e.what()));
  }
  cree_ = true;
  if (mode_ == Mode::bureau) {
    if (const char* chemin = std::getenv("VORLANE_TICK_LOG")) {
      if (std::FILE* f = std::fopen(chemin, "w"))
        journal_ticks_ = std::make_unique<JournalTicks>(f);
    }
  }
  // The show's time counts from here.
  SetHorloge(horloge_);
}

TForm1::~TForm1() {
  pilote_.FormDestroy();
}

QPushButton* TForm1::Bouton(const char* nom, const QString& texte, int x, int largeur,
                            void (Pilote::*handler)()) {
  auto* bouton = new QPushButton(texte, scene_);
  bouton->setObjectName(nom);
  bouton->setStyle(style_controles_);
  bouton->setGeometry(x, 8, largeur, 25);
  connect(bouton, &QPushButton::clicked, this, [this, handler] { Executer(handler); });
  return bouton;
}

QScrollBar* TForm1::CreerBarre(const char* nom, int x, Barre b) {
  auto* barre = new QScrollBar(Qt::Vertical, findChild<QFrame*>("Panel_scroll"));
  barre->setObjectName(nom);
  barre->setGeometry(x, 24, 17, 105);
  barre->setStyle(style_controles_);
  // Reached by Tab after the buttons, and moved by the arrow keys once there.
  barre->setFocusPolicy(Qt::StrongFocus);
  barre->setRange(-25, 25);
  barre->setPageStep(1);
  barre->setSingleStep(1);
  barre->setValue(-10);
  connect(barre, &QScrollBar::valueChanged, this, [this, b](int position) {
    pilote_.Scroll(b, position);
    Presenter();
  });
  return barre;
}

void TForm1::CreerControles() {
  auto* jeteau = Bouton("bt_jeteau", "[F1] Jet d'eau", 176, 89, &Pilote::bt_jeteauClick);
  auto* volcan = Bouton("bt_volcan", "[F2] Volcan", 272, 89, &Pilote::bt_volcanClick);
  auto* feux = Bouton("bt_feux", "[F3] Feux d'artifice", 368, 91, &Pilote::bt_feuxClick);
  auto* tornade = Bouton("bt_tornade", "[F4] Tornade", 464, 75, &Pilote::bt_tornadeClick);

  auto* panel = new QFrame(scene_);
  panel->setObjectName("Panel_scroll");
  panel->setGeometry(8, 1, 81, 136);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(1);
  panel->setAutoFillBackground(true);
  panel->setPalette(QPalette());

  auto* label = new QLabel(QStringLiteral("  X     Y      Z"), panel);
  label->setObjectName("Label1");
  // Wide enough for its caption in this font (60 pixels in the stored layout).
  label->setGeometry(8, 8, std::max(60, label->sizeHint().width()), 13);
  QPalette palette_label = label->palette();
  palette_label.setColor(QPalette::WindowText, QColor(Scene::gris_texte));
  label->setPalette(palette_label);

  Scroll_x = CreerBarre("Scroll_x", 8, Barre::x);
  Scroll_y = CreerBarre("Scroll_y", 32, Barre::y);
  Scroll_z = CreerBarre("Scroll_z", 56, Barre::z);

  setTabOrder(jeteau, volcan);
  setTabOrder(volcan, feux);
  setTabOrder(feux, tornade);
  setTabOrder(tornade, Scroll_x);
  setTabOrder(Scroll_x, Scroll_y);
  setTabOrder(Scroll_y, Scroll_z);
}

QAction* TForm1::Item(QMenu* menu, const char* nom, const QString& texte, int touche,
                      void (Pilote::*handler)(), Marque marque) {
  QAction* action = menu->addAction(texte);
  action->setObjectName(nom);
  if (touche) action->setShortcut(QKeySequence(touche));
  // Its shortcut works with the menu bar hidden too (full screen).
  addAction(action);
  action->setCheckable(marque != Marque::aucune);
  connect(action, &QAction::triggered, this, [this, action, handler, marque](bool coche) {
    // Qt toggles a checkable item before telling; an item without auto-check
    // keeps its mark until its handler sets it.
    if (marque == Marque::manuelle) action->setChecked(!coche);
    Executer(handler);
  });
  return action;
}

void TForm1::CreerMenu() {
  QMenu* fichier = menuBar()->addMenu(QStringLiteral("Fichier"));
  fichier->menuAction()->setObjectName("Animations1");
  Item(fichier, "Quiter1", QStringLiteral("Quiter"), 0, &Pilote::Quiter1Click);

  QMenu* animations = menuBar()->addMenu(QStringLiteral("Animations"));
  animations->menuAction()->setObjectName("Jetdeau1");
  animations->menuAction()->setStatusTip(QString());
  animations->setToolTip(QStringLiteral("Changer d'animation"));
  Item(animations, "Jetdeau_menu", QStringLiteral("Jet d'eau"), Qt::Key_F1,
       &Pilote::Jetdeau_menuClick);
  Item(animations, "Volcan_menu", QStringLiteral("Volcan"), Qt::Key_F2, &Pilote::Volcan_menuClick);
  Item(animations, "Feuxdartifice_menu", QStringLiteral("Feux d'artifice"), Qt::Key_F3,
       &Pilote::Feuxdartifice_menuClick);
  Item(animations, "tornade_menu", QStringLiteral("Tornade"), Qt::Key_F4,
       &Pilote::tornade_menuClick);

  QMenu* afficher = menuBar()->addMenu(QStringLiteral("Afficher"));
  afficher->menuAction()->setObjectName("Afficher1");
  QMenu* vues = afficher->addMenu(QStringLiteral("Choix des Vues"));
  vues->menuAction()->setObjectName("ChoixdesVues_menu");
  vue3d_seule_menu = Item(vues, "vue3d_seule_menu", QStringLiteral("Vue 3D seule"), Qt::Key_F10,
                          &Pilote::vue3d_seule_menuClick, Marque::automatique);
  Vues2D_menu = Item(vues, "Vues2D_menu", QStringLiteral("Vues 2D"), Qt::Key_F11,
                     &Pilote::Vues2D_menuClick, Marque::manuelle);
  Afficherlesaxes_menu = Item(afficher, "Afficherlesaxes_menu", QStringLiteral("Afficher les axes"),
                              Qt::Key_F9, &Pilote::Afficherlesaxes_menuClick, Marque::manuelle);
  Changement();

  QAction* apropos = menuBar()->addAction(QStringLiteral("A propos"));
  apropos->setObjectName("Apropos_menu");
  connect(apropos, &QAction::triggered, this, [this] { Executer(&Pilote::Apropos_menuClick); });

  // Drop-down menus are windows of their own and inherit no font: they take
  // the menu bar's. So does the menu of the entries that do not fit a narrow
  // window, which the menu bar would otherwise make when first needed.
  auto* debord = menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
  if (debord && !debord->menu()) debord->setMenu(new QMenu(menuBar()));
  for (QMenu* menu : menuBar()->findChildren<QMenu*>()) menu->setFont(menuBar()->font());
}

QAction* TForm1::Touche(const char* nom, const QList<QKeySequence>& touches,
                        void (TForm1::*handler)()) {
  auto* action = new QAction(this);
  action->setObjectName(nom);
  action->setShortcuts(touches);
  addAction(action);
  connect(action, &QAction::triggered, this, handler);
  return action;
}

void TForm1::CreerTouchesDuSpectacle() {
  Touche("pause", {Qt::Key_Space}, &TForm1::BasculerPause);
  Touche("pas", {Qt::Key_Period, Qt::KeypadModifier | Qt::Key_Period}, &TForm1::Pas);
  Touche("plus_vite", {Qt::Key_Plus, Qt::KeypadModifier | Qt::Key_Plus}, &TForm1::Accelerer);
  Touche("moins_vite", {Qt::Key_Minus, Qt::KeypadModifier | Qt::Key_Minus}, &TForm1::Ralentir);
  Touche("plein_ecran", {Qt::Key_F12}, &TForm1::BasculerPleinEcran);
  Echap = Touche("quitter_plein_ecran", {Qt::Key_Escape}, &TForm1::QuitterPleinEcran);
  // Escape is the program's only while the scene fills the screen.
  Echap->setEnabled(false);
  Touche("zoom_plus",
         {Qt::ControlModifier | Qt::Key_Plus, Qt::ControlModifier | Qt::Key_Equal,
          Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus},
         &TForm1::ZoomPlus);
  Touche("zoom_moins",
         {Qt::ControlModifier | Qt::Key_Minus,
          Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus},
         &TForm1::ZoomMoins);
  Touche("zoom_1",
         {Qt::ControlModifier | Qt::Key_0, Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_0},
         &TForm1::ZoomUn);
}

void TForm1::SetHorloge(Horloge horloge) {
  horloge_ = horloge;
  cadence_ = Cadence(horloge_());
  Planifier();
  MontrerEtat();
}

void TForm1::Executer(Cadence::Evenement evenement) {
  if (evenement == Cadence::Evenement::tick) {
    Timer1Timer();
  } else {
    Timer_feuxTimer();
  }
}

void TForm1::Reveil() {
  cadence_.Avancer(horloge_());
  while (const auto evenement = cadence_.Suivant()) Executer(*evenement);
}

void TForm1::Planifier() {
  for (QTimer* reveil : reveils_) reveil->stop();
  const auto prochain = cadence_.Prochain();
  if (mode_ != Mode::bureau || !prochain) return;
  const Cadence::Mur maintenant = horloge_();
  for (int i = 0; i < 2; ++i) {
    // Never before the tick: whole milliseconds, rounded up.
    const auto attente = *prochain + i * cadence_.DureeTick() - maintenant;
    const auto ms = std::max<long long>(0, (attente.count() + 999) / 1000);
    reveils_[i]->setSingleShot(true);
    reveils_[i]->start(std::chrono::milliseconds(ms));
  }
}

void TForm1::BasculerPause() {
  cadence_.BasculerPause(horloge_());
  // What fell due before the pause still runs.
  Reveil();
  Planifier();
  MontrerEtat();
}

void TForm1::Pas() {
  if (!cadence_.EnPause()) return;
  cadence_.Pas();
  Reveil();
}

void TForm1::Accelerer() {
  cadence_.Accelerer(horloge_());
  Reveil();
  Planifier();
  MontrerEtat();
}

void TForm1::Ralentir() {
  cadence_.Ralentir(horloge_());
  Reveil();
  Planifier();
  MontrerEtat();
}

void TForm1::MontrerEtat() {
  StatusBar_->SetEtat(6, cadence_.EnPause() ? QStringLiteral("pause") : QString());
  StatusBar_->SetEtat(11, TexteVitesse(cadence_.Vitesse()));
  StatusBar_->SetEtat(18, zoom_ > 1 ? QStringLiteral("zoom x%1").arg(zoom_) : QString());
}

void TForm1::MontrerControles(bool montrer) {
  menuBar()->setVisible(montrer);
  StatusBar_->setVisible(montrer);
  for (const char* nom : {"bt_jeteau", "bt_volcan", "bt_feux", "bt_tornade", "Panel_scroll"}) {
    findChild<QWidget*>(nom)->setVisible(montrer);
  }
}

void TForm1::BasculerPleinEcran() {
  if (plein_ecran_) return QuitterPleinEcran();
  etat_fenetre_ = windowState();
  plein_ecran_ = true;
  Echap->setEnabled(true);
  MontrerControles(false);
  showFullScreen();
  FormResize();
}

void TForm1::QuitterPleinEcran() {
  if (!plein_ecran_) return;
  plein_ecran_ = false;
  Echap->setEnabled(false);
  MontrerControles(true);
  // The window manager puts the window back where and as it was.
  setWindowState(etat_fenetre_);
  FormResize();
}

void TForm1::SetZoom(int zoom) {
  zoom = std::clamp(zoom, 1, zoom_max);
  if (zoom == zoom_) return;
  zoom_ = zoom;
  scene_->SetZoom(zoom);
  FormResize();
  MontrerEtat();
}

void TForm1::Executer(void (Pilote::*handler)()) {
  (pilote_.*handler)();
  Presenter();
}

void TForm1::Presenter() {
  scene_->Presenter();
  StatusBar_->Presenter();
}

void TForm1::Timer1Timer() {
  if (mode_ == Mode::bureau) SuivreCadre();
  if (!journal_ticks_) return Executer(&Pilote::Timer1Timer);
  const auto debut = JournalTicks::Horloge::now();
  Executer(&Pilote::Timer1Timer);
  journal_ticks_->Tick(debut, JournalTicks::Horloge::now());
}
void TForm1::Timer_feuxTimer() {
  Executer(&Pilote::Timer_feuxTimer);
}
void TForm1::FormResize() {
  const QSize taille = TailleDesVues();
  pilote_.FormResize(taille.width(), taille.height());
  Presenter();
}

QAction* TForm1::ActionDuRaccourci(const QKeySequence& touche) const {
  for (QAction* a : findChildren<QAction*>()) {
    if (a->shortcut() == touche) return a;
  }
  return nullptr;
}

void TForm1::TailleExterieure(int largeur, int hauteur) {
  // The stored size is the outer one, frame included: the platform window
  // must exist for its frame to be known.
  create();
  resize(QSize(largeur, hauteur).shrunkBy(Cadre()));
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (cree_) FormResize();
}

QScrollBar* TForm1::barre(Barre b) const {
  switch (b) {
    case Barre::x:
      return Scroll_x;
    case Barre::y:
      return Scroll_y;
    case Barre::z:
      return Scroll_z;
  }
  return nullptr;
}

void TForm1::DeplacerBarre(Barre b, int position) {
  barre(b)->setValue(position);
}

void TForm1::Changement() {
  for (Barre b : {Barre::x, Barre::y, Barre::z}) {
    QScrollBar* s = barre(b);
    const QSignalBlocker bloque(s);
    s->setValue(monde_.positions[static_cast<int>(b)]);
  }
  vue3d_seule_menu->setChecked(monde_.vue_unique);
  Vues2D_menu->setChecked(!monde_.vue_unique);
  Afficherlesaxes_menu->setChecked(monde_.axes);
}

void TForm1::ShowMessage(std::string_view titre, std::string_view texte) {
  const std::string t(titre), m(texte);
  if (mode_ == Mode::hors_ecran) {
    if (messageHorsEcran) messageHorsEcran(t, m);
    return;
  }
  // Opened, not run: a nested event loop would run ticks while the command
  // that opened the box is still under way.
  auto* boite = new QMessageBox(QMessageBox::NoIcon, QString::fromStdString(t),
                                QString::fromStdString(m), QMessageBox::Ok, this);
  boite->setAttribute(Qt::WA_DeleteOnClose);
  ElargirPourLeTitre(*boite);
  boite->open();
}

void TForm1::Close() {
  close();
}
