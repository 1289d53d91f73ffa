#include "app/accessibilite.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <algorithm>
#include <array>

#include <QKeyEvent>

#include "app/barreetat.h"
#include "app/scene.h"
#include "monde/modele.h"

namespace {

// A bar of the scroll panel: a slider whose value is the one its status
// panel shows, the opposite of the bar's position.
class AccessibleBarre final : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit AccessibleBarre(QScrollBar* barre) : QAccessibleWidget(barre, QAccessible::Slider) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return QString::number(ValeurDeLaBarre(barre()->value()));
    return QAccessibleWidget::text(t);
  }

  QVariant currentValue() const override { return ValeurDeLaBarre(barre()->value()); }
  void setCurrentValue(const QVariant& valeur) override {
    barre()->setValue(ValeurDeLaBarre(valeur.toInt()));
  }
  QVariant maximumValue() const override { return valeur_max; }
  QVariant minimumValue() const override { return valeur_min; }
  QVariant minimumStepSize() const override { return pas_de_ligne; }

 private:
  QScrollBar* barre() const { return static_cast<QScrollBar*>(widget()); }
};

// The scene: a canvas described by what it shows, read when the keyboard
// comes to it; a change of it is told by the show's announcement instead.
class AccessibleScene final : public QAccessibleWidget {
 public:
  explicit AccessibleScene(Scene* scene) : QAccessibleWidget(scene, QAccessible::Canvas) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Description) return static_cast<Scene*>(widget())->Description();
    return QAccessibleWidget::text(t);
  }
};

// One panel of the status bar: its text as shown; a number's panel is
// labelled by the caption before it.
class AccessiblePanneau final : public QAccessibleInterface {
 public:
  AccessiblePanneau(BarreEtat* barre, int index) : barre_(barre), index_(index) {}

  bool isValid() const override { return barre_ != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return parent()->window(); }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(barre_);
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? barre_->Texte(index_) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const QRect cadre(XDuPanneau(index_), 1, Panneaux::descriptions[index_].largeur - 2,
                      barre_->height() - 2);
    return cadre.translated(barre_->mapToGlobal(QPoint(0, 0)));
  }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override {
    QAccessible::State etat;
    etat.readOnly = true;
    if (!barre_->isVisible() || index_ >= Panneaux::Montres(barre_->Limite())) {
      etat.invisible = true;
    }
    return etat;
  }
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation quoi) const override {
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> liste;
    const bool nombre = Panneaux::descriptions[index_].texte_fixe().empty();
    const bool libelle = index_ > 0 && !Panneaux::descriptions[index_ - 1].texte_fixe().empty();
    if (nombre && libelle && (quoi & QAccessible::Label)) {
      liste.append({parent()->child(index_ - 1), QAccessible::Label});
    }
    return liste;
  }

 private:
  QPointer<BarreEtat> barre_;
  int index_;
};

// The status bar: a named bar whose text is its panels' in a line, and
// whose children are the panels.
class AccessibleBarreEtat final : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit AccessibleBarreEtat(BarreEtat* barre)
      : QAccessibleWidget(barre, QAccessible::StatusBar) {
    for (int i = 0; i < Panneaux::nombre; ++i) {
      auto* panneau = new AccessiblePanneau(barre, i);
      ids_[i] = QAccessible::registerAccessibleInterface(panneau);
    }
  }
  ~AccessibleBarreEtat() override {
    for (QAccessible::Id id : ids_) QAccessible::deleteAccessibleInterface(id);
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Ligne();
    return QAccessibleWidget::text(t);
  }
  int childCount() const override { return Panneaux::nombre; }
  QAccessibleInterface* child(int index) const override {
    return index >= 0 && index < Panneaux::nombre ? QAccessible::accessibleInterface(ids_[index])
                                                  : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* enfant) const override {
    for (int i = 0; i < Panneaux::nombre; ++i) {
      if (QAccessible::accessibleInterface(ids_[i]) == enfant) return i;
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < Panneaux::nombre; ++i) {
      QAccessibleInterface* panneau = child(i);
      if (panneau->rect().contains(x, y)) return panneau;
    }
    return nullptr;
  }

  // QAccessibleTextInterface: the panels' texts, read only.
  void selection(int, int* debut, int* fin) const override { *debut = *fin = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int debut, int fin) const override { return Ligne().mid(debut, fin - debut); }
  int characterCount() const override { return static_cast<int>(Ligne().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* debut, int* fin) const override {
    *debut = 0;
    *fin = characterCount();
    return {};
  }

 private:
  // The texts of the panels shown, a space between a caption and its number
  // and two between the others.
  QString Ligne() const {
    const auto* barre = static_cast<const BarreEtat*>(widget());
    QString ligne;
    const int montres = Panneaux::Montres(barre->Limite());
    for (int i = 0; i < montres; ++i) {
      const QString texte = barre->Texte(i);
      if (texte.isEmpty()) continue;
      if (!ligne.isEmpty()) {
        ligne += Panneaux::descriptions[i - 1].texte_fixe().empty() ? QStringLiteral("  ")
                                                                    : QStringLiteral(" ");
      }
      ligne += texte;
    }
    return ligne;
  }

  std::array<QAccessible::Id, Panneaux::nombre> ids_{};
};

// The caption Qt shows, without the '&' that marks its mnemonic.
QString SansMnemonique(QString texte) {
  return texte.remove(QLatin1Char('&'));
}

// An entry of a menu, as the window's model says it is: a plain item, a check
// box ("Afficher les axes"), a radio button of the choice between the views,
// or a submenu's entry (its one child, the submenu). Named by its caption,
// with its shortcut as a screen reader reads a key binding, pressed or
// toggled as an action. Qt's own menu items would do for a plain one, but
// they cannot be made.
class AccessibleItem final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  AccessibleItem(QMenu* menu, QAction* action) : menu_(menu), action_(action) {
    if (const Controle* c = ControleNomme(action->objectName().toStdString())) {
      role_ = RoleDe(*c);
      const std::string_view nom = NomDe(*c), raccourci = RaccourciDe(*c);
      nom_ = QString::fromUtf8(nom.data(), static_cast<qsizetype>(nom.size()));
      raccourci_ = QString::fromUtf8(raccourci.data(), static_cast<qsizetype>(raccourci.size()));
    } else {
      role_ = action->menu() ? Role::menu : Role::item;
      nom_ = SansMnemonique(action->text());
    }
  }

  bool isValid() const override { return menu_ && action_; }
  QObject* object() const override { return action_; }
  QWindow* window() const override { return parent() ? parent()->window() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(menu_);
  }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && action_->menu() ? QAccessible::queryAccessibleInterface(action_->menu())
                                         : nullptr;
  }
  int childCount() const override { return action_->menu() ? 1 : 0; }
  int indexOfChild(const QAccessibleInterface* enfant) const override {
    return action_->menu() && enfant && enfant->object() == action_->menu() ? 0 : -1;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return nom_;
    if (t == QAccessible::Accelerator) return raccourci_;
    // A greyed-out item says why in its tooltip.
    if (t == QAccessible::Description && !action_->isEnabled()) return action_->toolTip();
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    return menu_->actionGeometry(action_).translated(menu_->mapToGlobal(QPoint(0, 0)));
  }
  QAccessible::Role role() const override {
    switch (role_) {
      case Role::item_coche:
        return QAccessible::CheckBox;
      case Role::item_radio:
        return QAccessible::RadioButton;
      default:
        return QAccessible::MenuItem;
    }
  }
  QAccessible::State state() const override {
    QAccessible::State etat;
    if (!menu_->isVisible() || !action_->isVisible()) etat.invisible = true;
    if (menu_->activeAction() == action_) etat.focused = true;
    etat.focusable = true;
    if (!action_->isEnabled()) etat.disabled = true;
    if (action_->menu()) etat.hasPopup = true;
    if (action_->isCheckable()) {
      etat.checkable = true;
      etat.checked = action_->isChecked();
    }
    return etat;
  }

  // QAccessibleActionInterface
  QStringList actionNames() const override {
    return {action_->isCheckable() ? toggleAction() : pressAction()};
  }
  void doAction(const QString& nom) override {
    if (!action_->isEnabled() || !actionNames().contains(nom)) return;
    if (QMenu* sous_menu = action_->menu()) {
      menu_->setActiveAction(action_);
      sous_menu->popup(menu_->actionGeometry(action_).topRight());
    } else {
      action_->trigger();
    }
  }
  // A screen reader reads the key of the third of these: the mnemonic and
  // the key binding come first, empty here.
  QStringList keyBindingsForAction(const QString&) const override {
    if (raccourci_.isEmpty()) return {};
    return {QString(), QString(), raccourci_};
  }

 private:
  QPointer<QMenu> menu_;
  QPointer<QAction> action_;
  Role role_;
  QString nom_;
  QString raccourci_;
};

// A drop-down menu whose children are its entries, each found again by its
// place (Qt's own menu finds only its plain items, so a screen reader would
// take a check box's or a radio button's index for -1, and the entry for
// one gone).
class AccessibleMenu final : public QAccessibleWidget {
 public:
  explicit AccessibleMenu(QMenu* menu) : QAccessibleWidget(menu, QAccessible::PopupMenu) {}

  int childCount() const override { return static_cast<int>(menu()->actions().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QAction*> actions = menu()->actions();
    if (index < 0 || index >= actions.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(actions.at(index));
  }
  int indexOfChild(const QAccessibleInterface* enfant) const override {
    if (!enfant) return -1;
    return static_cast<int>(menu()->actions().indexOf(qobject_cast<QAction*>(enfant->object())));
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QAction* action = menu()->actionAt(menu()->mapFromGlobal(QPoint(x, y)));
    return action ? QAccessible::queryAccessibleInterface(action) : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return SansMnemonique(menu()->title());
    return QAccessibleWidget::text(t);
  }
  // The menu or the menu bar it opens from, as Qt's own menus have it.
  QAccessibleInterface* parent() const override {
    if (QAction* entree = menu()->menuAction()) {
      for (QObject* o : entree->associatedObjects()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w != menu() && w->isVisible() &&
            (qobject_cast<QMenu*>(w) || qobject_cast<QMenuBar*>(w))) {
          return QAccessible::queryAccessibleInterface(w);
        }
      }
    }
    return QAccessibleWidget::parent();
  }

 private:
  QMenu* menu() const { return static_cast<QMenu*>(object()); }
};

// What the window says once, wherever the keyboard's focus is: a
// notification shown, its name the words (a screen reader speaks a
// notification as it appears).
class AccessibleAnnonce final : public QAccessibleWidget {
 public:
  explicit AccessibleAnnonce(QWidget* annonce)
      : QAccessibleWidget(annonce, QAccessible::Notification) {}
};

constexpr char nom_annonce[] = "annonce";

QAccessibleInterface* Fabrique(const QString& classe, QObject* objet) {
  if (classe == QLatin1String("QScrollBar")) {
    if (auto* barre = dynamic_cast<BarreDeScroll*>(objet)) return new AccessibleBarre(barre);
  } else if (classe == QLatin1String("QStatusBar")) {
    if (auto* barre = dynamic_cast<BarreEtat*>(objet)) return new AccessibleBarreEtat(barre);
  } else if (classe == QLatin1String("QWidget")) {
    if (auto* scene = dynamic_cast<Scene*>(objet)) return new AccessibleScene(scene);
    if (objet->objectName() == QLatin1String(nom_annonce)) {
      return new AccessibleAnnonce(static_cast<QWidget*>(objet));
    }
  } else if (classe == QLatin1String("QMenu")) {
    return new AccessibleMenu(static_cast<QMenu*>(objet));
  } else if (classe == QLatin1String("QAction")) {
    // An entry of a menu. A title of the menu bar is Qt's own, even when
    // the menu of the titles that do not fit a narrow window holds it too.
    auto* action = static_cast<QAction*>(objet);
    const QList<QObject*> associes = action->associatedObjects();
    if (std::any_of(associes.begin(), associes.end(),
                    [](QObject* o) { return qobject_cast<QMenuBar*>(o) != nullptr; })) {
      return nullptr;
    }
    for (QObject* o : associes) {
      auto* menu = qobject_cast<QMenu*>(o);
      if (menu && menu->menuAction() != action) return new AccessibleItem(menu, action);
    }
  }
  return nullptr;
}

// While a menu is open, the menu bar gives the keyboard's focus back to the
// window's control for a moment as it goes from one menu to the next: a
// screen reader would hear that control, under the menu. Those focus events
// are dropped; the others go on to the platform's bridge.
void FiltrerLesEvenements(QAccessibleEvent* evenement) {
  if (evenement->type() == QAccessible::Focus) {
    auto* widget = qobject_cast<QWidget*>(evenement->object());
    if (widget && qobject_cast<QMenu*>(QApplication::activePopupWidget()) &&
        !qobject_cast<QMenu*>(widget) && !qobject_cast<QMenuBar*>(widget)) {
      return;
    }
  }
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(evenement);
  QAccessible::installUpdateHandler(FiltrerLesEvenements);
}

}  // namespace

BarreDeScroll::BarreDeScroll(const QString& nom_accessible, QWidget* parent)
    : QScrollBar(Qt::Vertical, parent) {
  setAccessibleName(nom_accessible);
}

void BarreDeScroll::keyPressEvent(QKeyEvent* event) {
  PasDeBarre pas;
  switch (event->key()) {
    case Qt::Key_Up:
      pas = PasDeBarre::haut;
      break;
    case Qt::Key_Down:
      pas = PasDeBarre::bas;
      break;
    case Qt::Key_Left:
      pas = PasDeBarre::gauche;
      break;
    case Qt::Key_Right:
      pas = PasDeBarre::droite;
      break;
    case Qt::Key_PageUp:
      pas = PasDeBarre::page_haut;
      break;
    case Qt::Key_PageDown:
      pas = PasDeBarre::page_bas;
      break;
    case Qt::Key_Home:
      pas = PasDeBarre::debut;
      break;
    case Qt::Key_End:
      pas = PasDeBarre::fin;
      break;
    default:
      QScrollBar::keyPressEvent(event);
      return;
  }
  setValue(PositionApres(value(), pas));
  event->accept();
}

void InstallerAccessibilite() {
  // Qt keeps one copy of a factory however often it is installed.
  QAccessible::installFactory(Fabrique);
  QAccessible::installUpdateHandler(FiltrerLesEvenements);
}

void DecrireLaScene(QWidget* scene, const std::string& description) {
  static_cast<Scene*>(scene)->SetDescription(QString::fromStdString(description));
}

void Annoncer(QWidget* fenetre, std::string_view texte) {
  if (!QAccessible::isActive()) return;
  auto* annonce =
      fenetre->findChild<QWidget*>(QLatin1String(nom_annonce), Qt::FindDirectChildrenOnly);
  if (!annonce) {
    annonce = new QWidget(fenetre);
    annonce->setObjectName(QLatin1String(nom_annonce));
    annonce->hide();
  }
  annonce->setAccessibleName(QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size())));
  QAccessibleEvent evenement(annonce, QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&evenement);
}
