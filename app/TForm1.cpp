#include "app/TForm1.h"

#include <QAction>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QStyleOption>
#include <QToolButton>
#include <algorithm>

#include "app/barreetat.h"
#include "app/boite.h"
#include "app/journalticks.h"
#include "app/scene.h"
#include "app/touches.h"

namespace {

// The window's font: a sans serif 11 pixels high, in a dark grey.
QFont PoliceFenetre() {
  QFont police;
  police.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  police.setStyleHint(QFont::SansSerif);
  police.setPixelSize(11);
  return police;
}

// The buttons' font: the window's, a pixel smaller, so that the longest
// caption, "[F3] Feux d'artifice", fits its 91 pixels with room on each side.
QFont PoliceBoutons() {
  QFont police = PoliceFenetre();
  police.setPixelSize(10);
  return police;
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

TForm1::TForm1(Mode mode, std::uint32_t graine)
    : TenueDuSpectacle(this, graine),
      mode_(mode),
      placement_(*this, [this] { return Maintenant(); }) {
  setObjectName("Form1");
  setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
  setFont(PoliceFenetre());
  style_controles_ = new StyleControles;
  style_controles_->setParent(this);
  scene_ = new Scene(this);
  setCentralWidget(scene_);
  spectacle_.monde().toile = scene_;
  StatusBar_ = new BarreEtat(spectacle_.monde().panneaux, this);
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

  try {
    pilote().FormCreate();
  } catch (const std::exception& e) {
    // Off screen no one could close a box: the caller hears of it instead.
    if (mode_ == Mode::hors_ecran) throw;
    QMessageBox::critical(nullptr, windowTitle(), QString::fromLocal8Bit(e.what()));
  }
  cree_ = true;
  if (mode_ == Mode::bureau) {
    journal_ticks_ = JournalTicks::DeLEnvironnement();
    // The show's time counts from here.
    SetHorloge(Reveils::HorlogeMur);
  } else {
    spectacle_.Demarrer(Cadence::Mur(0), false);
  }
}

TForm1::~TForm1() {
  pilote().FormDestroy();
}

QPushButton* TForm1::Bouton(const char* nom, const QString& texte, int x, int largeur,
                            Commande commande) {
  auto* bouton = new QPushButton(texte, scene_);
  bouton->setObjectName(nom);
  bouton->setStyle(style_controles_);
  bouton->setFont(PoliceBoutons());
  bouton->setGeometry(x, 8, largeur, 25);
  connect(bouton, &QPushButton::clicked, this, [this, commande] { Commander(commande); });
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
    pilote().Scroll(b, position);
    Presenter();
  });
  return barre;
}

void TForm1::CreerControles() {
  auto* jeteau = Bouton("bt_jeteau", "[F1] Jet d'eau", 176, 89, Commande::jet_d_eau);
  auto* volcan = Bouton("bt_volcan", "[F2] Volcan", 272, 89, Commande::volcan);
  auto* feux = Bouton("bt_feux", "[F3] Feux d'artifice", 368, 91, Commande::feux);
  auto* tornade = Bouton("bt_tornade", "[F4] Tornade", 464, 75, Commande::tornade);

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

QAction* TForm1::Item(QMenu* menu, const char* nom, const QString& texte, Commande commande,
                      Marque marque) {
  QAction* action = menu->addAction(texte);
  action->setObjectName(nom);
  action->setShortcut(Raccourcis(ToucheDe(commande).touche).first());
  // Its shortcut works with the menu bar hidden too (full screen).
  addAction(action);
  action->setCheckable(marque != Marque::aucune);
  connect(action, &QAction::triggered, this, [this, action, commande, marque](bool coche) {
    // Qt toggles a checkable item before telling; an item without auto-check
    // keeps its mark until its command sets it.
    if (marque == Marque::manuelle) action->setChecked(!coche);
    Commander(commande);
  });
  return action;
}

QAction* TForm1::Item(QMenu* menu, const char* nom, const QString& texte,
                      void (Pilote::*handler)()) {
  QAction* action = menu->addAction(texte);
  action->setObjectName(nom);
  connect(action, &QAction::triggered, this, [this, handler] { Executer(handler); });
  return action;
}

void TForm1::CreerMenu() {
  QMenu* fichier = menuBar()->addMenu(QStringLiteral("Fichier"));
  fichier->menuAction()->setObjectName("Animations1");
  Item(fichier, "Quiter1", QStringLiteral("Quiter"), &Pilote::Quiter1Click);

  QMenu* animations = menuBar()->addMenu(QStringLiteral("Animations"));
  animations->menuAction()->setObjectName("Jetdeau1");
  animations->menuAction()->setStatusTip(QString());
  animations->setToolTip(QStringLiteral("Changer d'animation"));
  Item(animations, "Jetdeau_menu", QStringLiteral("Jet d'eau"), Commande::jet_d_eau);
  Item(animations, "Volcan_menu", QStringLiteral("Volcan"), Commande::volcan);
  Item(animations, "Feuxdartifice_menu", QStringLiteral("Feux d'artifice"), Commande::feux);
  Item(animations, "tornade_menu", QStringLiteral("Tornade"), Commande::tornade);

  QMenu* afficher = menuBar()->addMenu(QStringLiteral("Afficher"));
  afficher->menuAction()->setObjectName("Afficher1");
  QMenu* vues = afficher->addMenu(QStringLiteral("Choix des Vues"));
  vues->menuAction()->setObjectName("ChoixdesVues_menu");
  vue3d_seule_menu = Item(vues, "vue3d_seule_menu", QStringLiteral("Vue 3D seule"),
                          Commande::vue_3d, Marque::automatique);
  Vues2D_menu =
      Item(vues, "Vues2D_menu", QStringLiteral("Vues 2D"), Commande::vues_2d, Marque::manuelle);
  Afficherlesaxes_menu = Item(afficher, "Afficherlesaxes_menu", QStringLiteral("Afficher les axes"),
                              Commande::axes, Marque::manuelle);
  Changement();

  QAction* apropos = menuBar()->addAction(QStringLiteral("A propos"));
  apropos->setObjectName("Apropos_menu");
  connect(apropos, &QAction::triggered, this, [this] { Executer(&Pilote::Apropos_menuClick); });
  CreerAccesAuClavier();

  // Drop-down menus are windows of their own and inherit no font: they take
  // the menu bar's. So does the menu of the entries that do not fit a narrow
  // window, which the menu bar would otherwise make when first needed.
  auto* debord = menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
  if (debord && !debord->menu()) debord->setMenu(new QMenu(menuBar()));
  for (QMenu* menu : menuBar()->findChildren<QMenu*>()) menu->setFont(menuBar()->font());
}

void TForm1::CreerAccesAuClavier() {
  // The menus from the keyboard: Alt and a letter of the caption, which stays
  // as it is written (no underlined letter).
  const std::pair<const char*, QKeyCombination> menus[] = {
      {"Animations1", Qt::ALT | Qt::Key_F},
      {"Jetdeau1", Qt::ALT | Qt::Key_A},
      {"Afficher1", Qt::ALT | Qt::Key_H},
      {"Apropos_menu", Qt::ALT | Qt::Key_P},
  };
  for (const auto& [nom, touche] : menus) {
    auto* raccourci = new QShortcut(QKeySequence(touche), this);
    raccourci->setObjectName(QStringLiteral("clavier_") + QLatin1String(nom));
    QAction* action = findChild<QAction*>(nom);
    connect(raccourci, &QShortcut::activated, this, [this, action] {
      if (!menuBar()->isVisible()) return;
      if (action->menu()) {
        menuBar()->setActiveAction(action);
      } else {
        action->trigger();
      }
    });
  }
  auto* quitter = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
  quitter->setObjectName("clavier_Quiter1");
  connect(quitter, &QShortcut::activated, this, [this] { Executer(&Pilote::Quiter1Click); });
}

void TForm1::CreerTouchesDuSpectacle() {
  // The keys of the table that no menu item carries.
  for (const ToucheDuSpectacle& t : touches_du_spectacle) {
    const char* nom = NomDeLAction(t.commande);
    if (!nom) continue;
    auto* action = new QAction(this);
    action->setObjectName(nom);
    action->setShortcuts(Raccourcis(t.touche));
    addAction(action);
    const Commande commande = t.commande;
    connect(action, &QAction::triggered, this, [this, commande] { Commander(commande); });
    if (commande == Commande::quitter_plein_ecran) Echap = action;
  }
  // Escape is the program's only while the scene fills the screen.
  Echap->setEnabled(false);
}

Cadence::Mur TForm1::Maintenant() const {
  return reveils_ ? reveils_->Maintenant() : Reveils::HorlogeMur();
}

void TForm1::SetHorloge(Reveils::Horloge horloge) {
  delete reveils_;
  reveils_ = new Reveils(
      std::move(horloge), spectacle_.cadence(), [this] { Reveil(); }, mode_ == Mode::bureau, this);
  spectacle_.Demarrer(reveils_->Maintenant(), true);
  Planifier();
  StatusBar_->Presenter();
}

void TForm1::Executer(Cadence::Evenement evenement) {
  if (evenement == Cadence::Evenement::tick) {
    Timer1Timer();
  } else {
    Timer_feuxTimer();
  }
}

void TForm1::Reveil() {
  if (reveils_) spectacle_.Avancer(reveils_->Maintenant());
  while (const auto evenement = spectacle_.Suivant()) Executer(*evenement);
}

void TForm1::Planifier() {
  if (reveils_) reveils_->Planifier();
}

void TForm1::Tick() {
  spectacle_.Tick();
  Reveil();
}

void TForm1::Commander(Commande commande) {
  const Representation::Effets effets = spectacle_.Executer(commande, Maintenant());
  if (effets.horaire) {
    Reveil();
    Planifier();
  }
  if (effets.plein_ecran) MontrerPleinEcran();
  if (effets.zoom) {
    scene_->SetZoom(spectacle_.Zoom());
    FormResize();
  }
  Presenter();
}

void TForm1::MontrerControles(bool montrer) {
  menuBar()->setVisible(montrer);
  StatusBar_->setVisible(montrer);
  for (const char* nom : {"bt_jeteau", "bt_volcan", "bt_feux", "bt_tornade", "Panel_scroll"}) {
    findChild<QWidget*>(nom)->setVisible(montrer);
  }
}

void TForm1::MontrerPleinEcran() {
  // Full screen shows the scene alone.
  const bool plein = spectacle_.PleinEcran();
  if (plein) etat_fenetre_ = windowState();
  Echap->setEnabled(plein);
  MontrerControles(!plein);
  if (plein) {
    showFullScreen();
  } else {
    // The window manager puts the window back where and as it was.
    setWindowState(etat_fenetre_);
  }
  FormResize();
}

void TForm1::Executer(void (Pilote::*handler)()) {
  (pilote().*handler)();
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
  spectacle_.Redimensionner(taille.width(), taille.height());
  Presenter();
}

QSize TForm1::TailleDesVues() const {
  // In full screen the scene is the whole window, and the views are laid out
  // in it as in a window of that outer size. Zoomed, they are laid out in
  // 1/zoom of it.
  const QSize taille = PleinEcran() ? size() : placement_.Exterieur();
  return {taille.width() / Zoom(), taille.height() / Zoom()};
}

void TForm1::SuivreCadre() {
  if (!cree_ || !isVisible() || isMinimized()) return;
  placement_.SuivreCadre();
  // The world lays the views out in the outer size it was last given.
  if (TailleDesVues() != QSize(monde().largeur, monde().hauteur)) FormResize();
}

void TForm1::TailleExterieure(int largeur, int hauteur) {
  // The stored size is the outer one, frame included: the platform window
  // must exist for its frame to be known.
  create();
  resize(QSize(largeur, hauteur).shrunkBy(placement_.Cadre()));
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  SuivreCadre();
}

void TForm1::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  SuivreCadre();
}

QAction* TForm1::ActionDuRaccourci(const QKeySequence& touche) const {
  for (QAction* a : findChildren<QAction*>()) {
    if (a->shortcuts().contains(touche)) return a;
  }
  return nullptr;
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
  const Monde& m = monde();
  for (Barre b : {Barre::x, Barre::y, Barre::z}) {
    QScrollBar* s = barre(b);
    const QSignalBlocker bloque(s);
    s->setValue(m.positions[static_cast<int>(b)]);
  }
  vue3d_seule_menu->setChecked(m.vue_unique);
  Vues2D_menu->setChecked(!m.vue_unique);
  Afficherlesaxes_menu->setChecked(m.axes);
}

void TForm1::ShowMessage(std::string_view titre, std::string_view texte) {
  const std::string t(titre), m(texte);
  if (mode_ == Mode::hors_ecran) {
    if (messageHorsEcran) messageHorsEcran(t, m);
    return;
  }
  // One box at a time. Opened, not run: a nested event loop would run ticks
  // while the command that opened the box is still under way.
  if (auto* ouverte = findChild<QDialog*>(QStringLiteral("Apropos"))) {
    ouverte->raise();
    ouverte->activateWindow();
    return;
  }
  QDialog* boite = CreerBoite(QString::fromStdString(t), QString::fromStdString(m), this);
  boite->setObjectName("Apropos");
  boite->open();
}

void TForm1::Close() {
  close();
}
