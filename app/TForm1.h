#pragma once

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/placement.h"
#include "app/reveils.h"
#include "monde/controles.h"
#include "monde/fenetre.h"
#include "monde/representation.h"

class QAction;
class QActionGroup;
class QPushButton;
class QScrollBar;
class QStyle;
class QWindow;
class BarreEtat;
class JournalTicks;
class Scene;

// Where the window plays the show's sound (the desktop program's
// HautParleur; none off screen).
class SortieSon {
 public:
  virtual ~SortieSon() = default;
  // Whether there is an output to play to. When it changes, changement is
  // called.
  virtual bool Disponible() const = 0;
  // After each report of the show: plays what it made, or stops where the
  // show stopped making any.
  virtual void Jouer(Representation& show) = 0;
  // How far behind its picture the sound of the last ticks played is, in
  // microseconds, the output's latency included; -1 when it played none.
  virtual std::int64_t Retard() const = 0;
  // The times the output ran dry while the sound played.
  virtual int Famines() const = 0;
  std::function<void()> changement;
};

// Holds the show for the window: a base class constructed before the window
// and destroyed after it, so that the child widgets, which point into the
// world (the scene is its canvas, the status bar reads its panels), go first.
struct TenueDeLaRepresentation {
  TenueDeLaRepresentation(Fenetre* fenetre, std::uint32_t graine)
      : representation_(fenetre, graine) {}
  Representation representation_;
};

// The main window: the Qt front end of the show. It builds its menus,
// buttons, scroll panel and bars from the table of the window's controls,
// and the status bar, around the scene; maps its keys, menu items, buttons
// and bars onto the show's commands; hands the show the wall time and its
// size; carries out full screen and zoom; and shows what the world holds:
// the scene draws the tick, the status bar shows the world's panels, and the
// bars and check marks follow the world when the show says it changed.
class TForm1 : private TenueDeLaRepresentation, public QMainWindow, public Fenetre {
 public:
  // Off screen, the show has no wall clock (it moves with the ticks asked
  // for) and the About box is handed to messageHorsEcran instead of being
  // shown.
  enum class Mode { bureau, hors_ecran };

  // graine: where the world's random generator starts (the pools are filled,
  // drawing from it, as the window is built). A failure while the pools are
  // filled is shown in a message box on the desktop; off screen it is thrown
  // to the caller.
  explicit TForm1(Mode mode = Mode::bureau, std::uint32_t graine = 0);
  ~TForm1() override;

  Representation& representation() { return representation_; }
  const Monde& monde() const { return representation_.monde(); }
  const Cadence& cadence() const { return representation_.cadence(); }
  Scene* scene() const { return scene_; }
  BarreEtat* barreEtat() const { return StatusBar_; }
  std::function<void(const std::string&, const std::string&)> messageHorsEcran;

  // A command of the show, as its key, menu item, button or bar gives it (a
  // bar's with its new position). What it changed comes back through
  // Presenter.
  void Commander(Commande commande, int position = 0);
  // One tick of the show, unless it is paused (the script's tick).
  void Tick();
  // One re-arm of the fireworks (the script's feux).
  void Feux();
  // The window's size, given to the show again.
  void FormResize();

  // Puts the show on this wall clock from now on (the desktop program reads
  // the steady clock; a test hands its own and calls Reveil).
  void SetHorloge(Reveils::Horloge horloge);
  // Runs the ticks and re-arms that fell due.
  void Reveil();

  // Shows the scene alone in a child of parent (another program's window),
  // at its size: no controls, laid out as in full screen, taking no input.
  // From then on the window follows the size it is given (SetTailleDonnee);
  // full screen and its keys are the parent's business, not the show's.
  void DessinerDans(QWindow* parent, QSize taille);
  void SetTailleDonnee(QSize taille);

  bool PleinEcran() const { return representation_.PleinEcran(); }
  int Zoom() const { return representation_.Zoom(); }
  // Gives the window this outer size, frame included.
  void TailleExterieure(int largeur, int hauteur);
  // Makes the window smaller where it does not fit its screen's free area
  // (the desktop program, before it shows the window).
  void TenirDansLEcran();

  // The menu item or show key that has this shortcut, or null.
  QAction* ActionDuRaccourci(const QKeySequence& touche) const;
  // Moves a scroll bar as the user would (the bar clamps to -25..25).
  void DeplacerBarre(Barre barre, int position);
  QScrollBar* barre(Barre barre) const;

  // The show's sound plays there (the desktop). Without one, or with one
  // that has no output, the Son item is greyed out and says why, and its key
  // says so on standard error, on the desktop; off screen the key turns the
  // show's sound on as a script asks.
  void SetSortieSon(SortieSon* sortie);

  // Fenetre: presents what an event of the show changed, and carries out
  // what it asks.
  void Presenter(const Rapport& rapport) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // Escape on a control (out of full screen, where it is the show's key)
  // takes the keyboard back to the scene.
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  // The controls of the table, each in its place.
  void CreerControles();
  void CreerMenu();
  void CreerTouchesDuSpectacle();
  QAction* Item(QMenu* menu, const Controle& controle);
  QScrollBar* CreerBarre(const Controle& controle, QWidget* parent);
  QPushButton* Bouton(const Controle& controle);
  Cadence::Mur Maintenant() const;
  void Planifier();
  void MontrerControles(bool montrer);
  void MontrerPleinEcran();
  // The About box (off screen: handed to messageHorsEcran).
  void MontrerAPropos();
  // What the window offers the views: its size, and its outer size.
  Representation::Surface Surface() const;
  // The Son item as the sound output allows.
  void MontrerSortieSon();
  // The stored outer size and the title bar on screen once the frame is
  // known, and the origins on the actual outer size whenever it changes.
  void SuivreCadre();

  Mode mode_;
  bool cree_ = false;
  // Drawing into another program's window (DessinerDans).
  bool incrustee_ = false;
  Placement placement_;
  Reveils* reveils_ = nullptr;
  QStyle* style_controles_ = nullptr;
  QWidget* centre_ = nullptr;
  Scene* scene_ = nullptr;
  BarreEtat* StatusBar_ = nullptr;
  QScrollBar* Scroll_x = nullptr;
  QScrollBar* Scroll_y = nullptr;
  QScrollBar* Scroll_z = nullptr;
  // The menu items with a check mark, and the controls over the scene.
  std::vector<std::pair<const Controle*, QAction*>> coches_;
  std::vector<QWidget*> sur_la_scene_;
  QAction* Echap = nullptr;
  QActionGroup* choix_des_vues_ = nullptr;
  // Where the keyboard's focus was before full screen.
  QPointer<QWidget> focus_fenetre_;
  // When the wake under way began, for the tick log.
  std::chrono::steady_clock::time_point debut_reveil_;
  Qt::WindowStates etat_fenetre_;
  std::unique_ptr<JournalTicks> journal_ticks_;
  SortieSon* sortie_son_ = nullptr;
};
