#include "app/TForm1.h"

#include <QAction>
#include <QActionGroup>
#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOption>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <cstdio>

#include "app/accessibilite.h"
#include "app/barreetat.h"
#include "app/boite.h"
#include "app/journalticks.h"
#include "app/scene.h"
#include "app/touches.h"
#include "monde/modele.h"

namespace {

QString Texte(std::string_view texte) {
  return QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
}

// The window's font.
QFont PoliceFenetre() {
  QFont police;
  police.setFamilies({Texte(apparence.police), Texte(apparence.police_secours)});
  police.setStyleHint(QFont::SansSerif);
  police.setPixelSize(apparence.taille_police);
  return police;
}

// The buttons' font, a pixel smaller, so that the longest caption fits its
// button with room on each side.
QFont PoliceBoutons() {
  QFont police = PoliceFenetre();
  police.setPixelSize(apparence.taille_police_boutons);
  return police;
}

}  // namespace

void AnneauDeFocus(QPainter* painter, const QRect& r) {
  painter->save();
  painter->setPen(Qt::NoPen);
  painter->setBrush(QColor(QRgb(0xff000000u | apparence.bleu_focus)));
  const int e = apparence.epaisseur_focus;
  const QRegion anneau = QRegion(r) - QRegion(r.adjusted(e, e, -e, -e));
  painter->setClipRegion(anneau);
  painter->drawRect(r);
  painter->restore();
}

namespace {

// The controls' style: push buttons with the narrow margins of the stored
// layout, so that every caption fits its button, and the focus's ring on the
// buttons, the scroll bars and the menu bar's titles (the platform style
// marks a button with a faint line, a bar not at all, and a title only while
// its menu is open).
class StyleControles : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_ButtonMargin) return 2;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton && (option->state & State_HasFocus)) {
      AnneauDeFocus(painter, option->rect.adjusted(1, 1, -1, -1));
    } else if (element == CE_MenuBarItem && (option->state & State_Selected) && widget &&
               widget->hasFocus()) {
      // The title the keyboard is on, its menu open or not (after Alt alone,
      // or Escape out of its menu).
      AnneauDeFocus(painter, option->rect);
    }
  }
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ScrollBar && (option->state & State_HasFocus)) {
      AnneauDeFocus(painter, option->rect);
    }
  }
};

// A button over the scene, pressed from the keyboard as a button is: Space
// (pressed, then released) and Enter, which the show's Space would
// otherwise take as a shortcut first. The arrows go from button to button
// and no further.
class BoutonClavier final : public QPushButton {
 public:
  using QPushButton::QPushButton;

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride && Presse(static_cast<QKeyEvent*>(event))) {
      event->accept();
      return true;
    }
    return QPushButton::event(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
      if (!event->isAutoRepeat()) animateClick();
      return;
    }
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Up) {
      Aller(previousInFocusChain(), Qt::BacktabFocusReason);
      return;
    }
    if (event->key() == Qt::Key_Right || event->key() == Qt::Key_Down) {
      Aller(nextInFocusChain(), Qt::TabFocusReason);
      return;
    }
    QPushButton::keyPressEvent(event);
  }

 private:
  static void Aller(QWidget* voisin, Qt::FocusReason raison) {
    if (dynamic_cast<BoutonClavier*>(voisin)) voisin->setFocus(raison);
  }
  static bool Presse(const QKeyEvent* event) {
    const auto modificateurs = event->modifiers() & ~Qt::KeypadModifier;
    return modificateurs == Qt::NoModifier &&
           (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
            event->key() == Qt::Key_Enter);
  }
};

// A caption with its mnemonic letter marked for Qt to underline: the first
// letter that is the mnemonic, either case.
QString TexteAvecMnemonique(const Controle& c) {
  QString texte = QString::fromUtf8(c.texte.data(), static_cast<qsizetype>(c.texte.size()));
  if (!c.mnemonique) return texte;
  const qsizetype place = texte.indexOf(QLatin1Char(c.mnemonique), 0, Qt::CaseInsensitive);
  if (place >= 0) texte.insert(place, QLatin1Char('&'));
  return texte;
}

}  // namespace

TForm1::TForm1(Mode mode, std::uint32_t graine)
    : TenueDeLaRepresentation(this, graine),
      mode_(mode),
      placement_(*this, [this] { return Maintenant(); }) {
  setObjectName("Form1");
  setWindowTitle(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
  setFont(PoliceFenetre());
  InstallerAccessibilite();
  style_controles_ = new StyleControles;
  style_controles_->setParent(this);
  // The scene fills the window's client area; the controls stand over it,
  // beside it rather than in it, so that a screen reader coming back to a
  // control does not pass through the scene on the way.
  centre_ = new QWidget(this);
  centre_->setObjectName("centre");
  auto* disposition = new QGridLayout(centre_);
  disposition->setContentsMargins(0, 0, 0, 0);
  scene_ = new Scene(centre_);
  disposition->addWidget(scene_, 0, 0);
  scene_->setAccessibleName(QString::fromUtf8(nom_scene));
  // The keyboard starts on the show (Space pauses it); Tab goes on to the
  // controls and round to the scene again, and a click on the scene or
  // Escape on a control takes it back there too.
  scene_->setFocusPolicy(Qt::StrongFocus);
  scene_->setFocus(Qt::OtherFocusReason);
  setCentralWidget(centre_);
  StatusBar_ = new BarreEtat(representation_.monde().panneaux, this);
  setStatusBar(StatusBar_);
  CreerControles();
  CreerMenu();
  CreerTouchesDuSpectacle();
  MontrerSortieSon();
  move(-4, -4);
  // Qt's backing store is as large as the window: capping the window at the
  // scene's raster limit keeps both bounded whatever size is asked for (a
  // window larger than the screen still works, up to this).
  setMaximumSize(cote_max_fenetre, cote_max_fenetre);
  TailleExterieure(largeur_fenetre, hauteur_fenetre);

  try {
    representation_.Creer(*scene_);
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
    representation_.Demarrer(Cadence::Mur(0), false);
  }
  // The bars, the marks, the panels and the scene's description as the show
  // stands.
  representation_.ToutPresenter();
}

TForm1::~TForm1() {
  representation_.Detruire();
}

QPushButton* TForm1::Bouton(const Controle& c) {
  auto* bouton = new BoutonClavier(Texte(c.texte), centre_);
  bouton->setObjectName(QLatin1String(c.nom));
  bouton->setStyle(style_controles_);
  bouton->setFont(PoliceBoutons());
  bouton->setGeometry(c.place.x, c.place.y, c.place.largeur, c.place.hauteur);
  const Commande commande = c.commande;
  connect(bouton, &QPushButton::clicked, this, [this, commande] { Commander(commande); });
  return bouton;
}

QScrollBar* TForm1::CreerBarre(const Controle& c, QWidget* parent) {
  auto* barre = new BarreDeScroll(Texte(NomDe(c)), parent);
  barre->setObjectName(QLatin1String(c.nom));
  barre->setGeometry(c.place.x, c.place.y, c.place.largeur, c.place.hauteur);
  barre->setStyle(style_controles_);
  // Reached by Tab after the buttons, and moved by the arrow keys once there.
  barre->setFocusPolicy(Qt::StrongFocus);
  barre->setRange(position_min, position_max);
  barre->setPageStep(1);
  barre->setSingleStep(1);
  barre->setValue(monde().positions[static_cast<int>(BarreDe(c.commande))]);
  const Commande commande = c.commande;
  connect(barre, &QScrollBar::valueChanged, this,
          [this, commande](int position) { Commander(commande, position); });
  return barre;
}

void TForm1::CreerControles() {
  QWidget* precedent = scene_;
  auto tabulation = [this, &precedent](QWidget* w) {
    if (precedent) setTabOrder(precedent, w);
    precedent = w;
  };
  QFrame* panel = nullptr;
  for (const Controle& c : controles) {
    switch (c.genre) {
      case Controle::Genre::bouton:
        sur_la_scene_.push_back(Bouton(c));
        tabulation(sur_la_scene_.back());
        break;
      case Controle::Genre::panneau:
        panel = new QFrame(centre_);
        panel->setObjectName(QLatin1String(c.nom));
        panel->setGeometry(c.place.x, c.place.y, c.place.largeur, c.place.hauteur);
        panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        panel->setLineWidth(1);
        panel->setAutoFillBackground(true);
        panel->setPalette(QPalette());
        sur_la_scene_.push_back(panel);
        break;
      case Controle::Genre::libelle: {
        auto* label = new QLabel(QString::fromUtf8(c.texte.data(), c.texte.size()), panel);
        label->setObjectName(QLatin1String(c.nom));
        // Wide enough for its caption in this font.
        label->setGeometry(c.place.x, c.place.y,
                           std::max(c.place.largeur, label->sizeHint().width()), c.place.hauteur);
        QPalette palette_label = label->palette();
        palette_label.setColor(QPalette::WindowText, QColor(Scene::gris_texte));
        label->setPalette(palette_label);
        break;
      }
      case Controle::Genre::barre: {
        QScrollBar* barre = CreerBarre(c, panel);
        (BarreDe(c.commande) == Barre::x   ? Scroll_x
         : BarreDe(c.commande) == Barre::y ? Scroll_y
                                           : Scroll_z) = barre;
        tabulation(barre);
        break;
      }
      case Controle::Genre::menu:
      case Controle::Genre::item:
        break;
    }
  }
}

QAction* TForm1::Item(QMenu* menu, const Controle& c) {
  QAction* action = menu->addAction(QString::fromUtf8(c.texte.data(), c.texte.size()));
  action->setObjectName(QLatin1String(c.nom));
  if (const ToucheDuSpectacle* t = ToucheDe(c.commande)) {
    action->setShortcuts(Raccourcis(t->touche));
    action->setAutoRepeat(t->repete);
  } else if (!c.raccourci.empty()) {
    // Shown beside the item, as the show's keys are.
    action->setShortcut(QKeySequence::fromString(
        QString::fromUtf8(c.raccourci.data(), static_cast<qsizetype>(c.raccourci.size())),
        QKeySequence::PortableText));
    action->setAutoRepeat(false);
  }
  // Its shortcut works with the menu bar hidden too (full screen).
  if (!action->shortcut().isEmpty()) addAction(action);
  action->setCheckable(c.marque != Controle::Marque::aucune);
  if (action->isCheckable()) coches_.emplace_back(&c, action);
  // The two views are a choice of one: radio items.
  if (RoleDe(c) == Role::item_radio) {
    if (!choix_des_vues_) choix_des_vues_ = new QActionGroup(this);
    choix_des_vues_->addAction(action);
  }
  const Commande commande = c.commande;
  const bool manuelle = c.marque == Controle::Marque::manuelle;
  connect(action, &QAction::triggered, this, [this, action, commande, manuelle](bool coche) {
    // Qt toggles a checkable item before telling; an item without auto-check
    // keeps its mark until its command sets it.
    if (manuelle) action->setChecked(!coche);
    Commander(commande);
  });
  return action;
}

void TForm1::CreerMenu() {
  std::vector<std::pair<std::string_view, QMenu*>> menus;
  auto menu_nomme = [&menus](std::string_view nom) {
    for (const auto& [n, m] : menus) {
      if (n == nom) return m;
    }
    return static_cast<QMenu*>(nullptr);
  };
  for (const Controle& c : controles) {
    if (c.genre != Controle::Genre::menu && c.genre != Controle::Genre::item) continue;
    // The mnemonic letter underlined: Alt and that letter open the menu, and
    // a screen reader hears it as the title's key; the caption is the name.
    const QString texte = TexteAvecMnemonique(c);
    const QString nom = QLatin1String(c.nom);
    QAction* action = nullptr;
    if (c.genre == Controle::Genre::menu) {
      QMenu* parent = menu_nomme(c.parent);
      QMenu* menu = parent ? parent->addMenu(texte) : menuBar()->addMenu(texte);
      menus.emplace_back(c.nom, menu);
      action = menu->menuAction();
      action->setObjectName(nom);
      if (!c.bulle.empty()) {
        action->setStatusTip(QString());
        menu->setToolTip(QString::fromUtf8(c.bulle.data(), c.bulle.size()));
      }
    } else if (QMenu* menu = menu_nomme(c.parent)) {
      action = Item(menu, c);
    } else {
      // A title of the menu bar that is a command.
      action = menuBar()->addAction(texte);
      action->setObjectName(nom);
      const Commande commande = c.commande;
      connect(action, &QAction::triggered, this, [this, commande] { Commander(commande); });
    }
  }
  menuBar()->setStyle(style_controles_);

  // Drop-down menus are windows of their own and inherit no font: they take
  // the menu bar's. So does the menu of the entries that do not fit a narrow
  // window, which the menu bar would otherwise make when first needed.
  auto* debord = menuBar()->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
  if (debord && !debord->menu()) debord->setMenu(new QMenu(menuBar()));
  for (QMenu* menu : menuBar()->findChildren<QMenu*>()) menu->setFont(menuBar()->font());
}

void TForm1::CreerTouchesDuSpectacle() {
  // The keys of the table that no menu item carries.
  for (const ToucheDuSpectacle& t : touches_du_spectacle) {
    const char* nom = NomDeLAction(t.commande);
    const bool portee =
        std::any_of(std::begin(controles), std::end(controles), [&t](const Controle& c) {
          return c.genre == Controle::Genre::item && c.commande == t.commande;
        });
    if (!nom || portee) continue;
    auto* action = new QAction(this);
    action->setObjectName(nom);
    action->setShortcuts(Raccourcis(t.touche));
    action->setAutoRepeat(t.repete);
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
      std::move(horloge), representation_.cadence(), [this] { Reveil(); }, mode_ == Mode::bureau,
      this);
  representation_.Demarrer(reveils_->Maintenant(), true);
}

void TForm1::Reveil() {
  // The window's size is handed to the show before the ticks, not while they
  // run.
  if (mode_ == Mode::bureau) SuivreCadre();
  if (journal_ticks_) debut_reveil_ = JournalTicks::Horloge::now();
  representation_.Horloge(Maintenant());
}

void TForm1::Planifier() {
  if (reveils_) reveils_->Planifier();
}

void TForm1::Tick() {
  representation_.Tick();
}

void TForm1::Feux() {
  representation_.Feux();
}

void TForm1::Commander(Commande commande, int position) {
  if (incrustee_ &&
      (commande == Commande::plein_ecran || commande == Commande::quitter_plein_ecran)) {
    return;
  }
  // On the desktop the sound is turned on only where it can be heard.
  if (commande == Commande::son && mode_ == Mode::bureau && !representation_.SonActif() &&
      !(sortie_son_ && sortie_son_->Disponible())) {
    std::fputs(
        "vorlane: no sound output (no sound server, or one with no output): the show goes on "
        "silent\n",
        stderr);
    return;
  }
  representation_.Executer(commande, Maintenant(), position);
}

void TForm1::Presenter(const Rapport& r) {
  const Monde& m = monde();
  if (r.barres) {
    for (Barre b : {Barre::x, Barre::y, Barre::z}) {
      QScrollBar* s = barre(b);
      if (!s) continue;
      const QSignalBlocker bloque(s);
      s->setValue(m.positions[static_cast<int>(b)]);
    }
  }
  if (r.marques) {
    for (const auto& [controle, action] : coches_) {
      action->setChecked(Coche(*controle, representation_));
    }
    MontrerSortieSon();
  }
  if (r.description) DecrireLaScene(scene_, representation_.Description());
  if (sortie_son_) sortie_son_->Jouer(representation_);
  scene_->Presenter();
  StatusBar_->Presenter(r.panneaux);
  if (!r.annonce.empty()) Annoncer(this, r.annonce);
  if (r.horaire) Planifier();
  if (r.ticks > 0 && journal_ticks_) {
    if (sortie_son_ && sortie_son_->Retard() >= 0) {
      journal_ticks_->Son(sortie_son_->Retard(), sortie_son_->Famines());
    }
    journal_ticks_->Tick(debut_reveil_, JournalTicks::Horloge::now(), r.ticks);
  }
  // Last, what may make events of its own: the size full screen gives.
  if (r.a_propos) MontrerAPropos();
  if (r.plein_ecran) MontrerPleinEcran();
  if (r.fermee) close();
}

void TForm1::SetSortieSon(SortieSon* sortie) {
  if (sortie_son_) sortie_son_->changement = nullptr;
  sortie_son_ = sortie;
  if (sortie_son_) sortie_son_->changement = [this] { MontrerSortieSon(); };
  MontrerSortieSon();
}

void TForm1::MontrerSortieSon() {
  auto* item = findChild<QAction*>(QStringLiteral("son_menu"));
  if (!item) return;
  // Off screen the key is a script's; on the desktop, a sound the user
  // cannot hear is not offered (one already on can still be turned off).
  const bool disponible = mode_ == Mode::hors_ecran || representation_.SonActif() ||
                          (sortie_son_ && sortie_son_->Disponible());
  item->setEnabled(disponible);
  item->setToolTip(disponible ? QString() : QString::fromUtf8(son_indisponible));
  if (auto* menu = qobject_cast<QMenu*>(item->parent())) menu->setToolTipsVisible(true);
}

void TForm1::MontrerControles(bool montrer) {
  menuBar()->setVisible(montrer);
  StatusBar_->setVisible(montrer);
  for (QWidget* w : sur_la_scene_) w->setVisible(montrer);
}

void TForm1::MontrerPleinEcran() {
  // Full screen shows the scene alone.
  const bool plein = representation_.PleinEcran();
  if (plein) etat_fenetre_ = windowState();
  Echap->setEnabled(plein);
  // The keyboard's focus leaves the controls as they hide, for the scene,
  // and comes back to the control it was on.
  if (plein) {
    focus_fenetre_ = focusWidget();
    scene_->setFocus(Qt::OtherFocusReason);
  }
  MontrerControles(!plein);
  if (!plein && focus_fenetre_) {
    focus_fenetre_->setFocus(Qt::OtherFocusReason);
    focus_fenetre_ = nullptr;
  }
  if (plein) {
    showFullScreen();
  } else {
    // The window manager puts the window back where and as it was.
    setWindowState(etat_fenetre_);
  }
  FormResize();
}

Representation::Surface TForm1::Surface() const {
  const QSize exterieur = placement_.Exterieur();
  return {width(), height(), exterieur.width(), exterieur.height()};
}

void TForm1::FormResize() {
  representation_.Disposer(Surface());
}

void TForm1::SuivreCadre() {
  if (!cree_ || !isVisible() || isMinimized()) return;
  if (!incrustee_) placement_.SuivreCadre();
  // The world lays the views out in the size it was last given.
  representation_.Ajuster(Surface());
}

void TForm1::TailleExterieure(int largeur, int hauteur) {
  // The stored size is the outer one, frame included: the platform window
  // must exist for its frame to be known.
  create();
  resize(QSize(largeur, hauteur).shrunkBy(placement_.Cadre()));
}

void TForm1::TenirDansLEcran() {
  if (!screen()) return;
  const QSize exterieur = placement_.Exterieur();
  const QSize taille = TailleDansLEcran(exterieur, screen()->availableGeometry());
  if (taille != exterieur) TailleExterieure(taille.width(), taille.height());
}

void TForm1::DessinerDans(QWindow* parent, QSize taille) {
  // Laid out as in full screen, the scene alone.
  if (!representation_.PleinEcran()) representation_.Executer(Commande::plein_ecran, Maintenant());
  MontrerControles(false);
  incrustee_ = true;
  QWindow* fenetre = windowHandle();
  fenetre->setFlag(Qt::WindowTransparentForInput);
  fenetre->setFlag(Qt::WindowDoesNotAcceptFocus);
  fenetre->setParent(parent);
  setGeometry(0, 0, taille.width(), taille.height());
  show();
  FormResize();
}

void TForm1::SetTailleDonnee(QSize taille) {
  setGeometry(0, 0, taille.width(), taille.height());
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

void TForm1::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
      focusWidget() != scene_ && scene_->isVisible()) {
    scene_->setFocus(Qt::ShortcutFocusReason);
    return;
  }
  QMainWindow::keyPressEvent(event);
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

void TForm1::MontrerAPropos() {
  const std::string t = Pilote::AproposTitre(), m = Pilote::AproposTexte();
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
