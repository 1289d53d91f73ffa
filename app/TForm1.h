#pragma once

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/placement.h"
#include "app/reveils.h"
#include "monde/fenetre.h"
#include "monde/representation.h"

class QAction;
class QPushButton;
class QScrollBar;
class QStyle;
class BarreEtat;
class JournalTicks;
class Scene;

// Holds the show for the window: a base class constructed before the window
// and destroyed after it, so that the child widgets, which point into the
// world (the scene is its canvas, the status bar reads its panels), go first.
struct TenueDuSpectacle {
  TenueDuSpectacle(Fenetre* fenetre, std::uint32_t graine) : spectacle_(fenetre, graine) {}
  Representation spectacle_;
};

// The main window: the Qt front end of the show. It builds the buttons,
// scroll panel, status bar and menu around the scene, maps its keys, menu
// items and buttons onto the show's commands, hands the show the wall time
// and the scene's size, carries out full screen and zoom, and shows what the
// world holds: the scene draws the tick, the status bar shows the world's
// panels, and the bars and check marks follow the world when the driver says
// it changed.
class TForm1 : private TenueDuSpectacle, public QMainWindow, public Fenetre {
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

  Representation& spectacle() { return spectacle_; }
  Pilote& pilote() { return spectacle_.pilote(); }
  const Monde& monde() const { return spectacle_.monde(); }
  const Cadence& cadence() const { return spectacle_.cadence(); }
  Scene* scene() const { return scene_; }
  BarreEtat* barreEtat() const { return StatusBar_; }
  std::function<void(const std::string&, const std::string&)> messageHorsEcran;

  // A command of the show, as its key, menu item or button gives it.
  void Commander(Commande commande);
  // The timers' ticks, whatever the show clock says.
  void Timer1Timer();
  void Timer_feuxTimer();
  // The script's tick: one tick of the show, unless it is paused.
  void Tick();
  // The scene's size, given to the show again.
  void FormResize();

  // Puts the show on this wall clock from now on (the desktop program reads
  // the steady clock; a test hands its own and calls Reveil).
  void SetHorloge(Reveils::Horloge horloge);
  // Runs the ticks and re-arms that fell due.
  void Reveil();

  bool PleinEcran() const { return spectacle_.PleinEcran(); }
  static constexpr int zoom_max = Representation::zoom_max;
  int Zoom() const { return spectacle_.Zoom(); }
  // Gives the window this outer size, frame included.
  void TailleExterieure(int largeur, int hauteur);
  // The outer size the world lays its views out in.
  QSize TailleDesVues() const;

  // The menu item or show key that has this shortcut, or null.
  QAction* ActionDuRaccourci(const QKeySequence& touche) const;
  // Moves a scroll bar as the user would (the bar clamps to -25..25).
  void DeplacerBarre(Barre barre, int position);
  QScrollBar* barre(Barre barre) const;

  // Fenetre
  void Changement() override;
  void ShowMessage(std::string_view titre, std::string_view texte) override;
  void Close() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void CreerControles();
  void CreerMenu();
  void CreerTouchesDuSpectacle();
  void CreerAccesAuClavier();
  enum class Marque { aucune, automatique, manuelle };
  QAction* Item(QMenu* menu, const char* nom, const QString& texte, Commande commande,
                Marque marque = Marque::aucune);
  QAction* Item(QMenu* menu, const char* nom, const QString& texte, void (Pilote::*handler)());
  QScrollBar* CreerBarre(const char* nom, int x, Barre barre);
  QPushButton* Bouton(const char* nom, const QString& texte, int x, int largeur, Commande commande);
  Cadence::Mur Maintenant() const;
  void Executer(Cadence::Evenement evenement);
  void Planifier();
  void MontrerControles(bool montrer);
  void MontrerPleinEcran();
  // The stored outer size and the title bar on screen once the frame is
  // known, and the origins on the actual outer size whenever it changes.
  void SuivreCadre();
  // Runs a handler of the driver, then presents what it changed.
  void Executer(void (Pilote::*handler)());
  void Presenter();

  Mode mode_;
  bool cree_ = false;
  Placement placement_;
  Reveils* reveils_ = nullptr;
  QStyle* style_controles_ = nullptr;
  Scene* scene_ = nullptr;
  BarreEtat* StatusBar_ = nullptr;
  QScrollBar* Scroll_x = nullptr;
  QScrollBar* Scroll_y = nullptr;
  QScrollBar* Scroll_z = nullptr;
  QAction* vue3d_seule_menu = nullptr;
  QAction* Vues2D_menu = nullptr;
  QAction* Afficherlesaxes_menu = nullptr;
  QAction* Echap = nullptr;
  Qt::WindowStates etat_fenetre_;
  std::unique_ptr<JournalTicks> journal_ticks_;
};
