#pragma once

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QMargins>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "monde/cadence.h"
#include "monde/fenetre.h"
#include "monde/monde.h"
#include "monde/pilote.h"

class QAction;
class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;
class QStyle;
class QTimer;
class BarreEtat;
class JournalTicks;
class Scene;

// The main window: buttons, scroll panel, status bar, menu and timers around
// the scene. It owns the world and its driver, pushes what the user does into
// the driver, and shows what the world holds: the scene draws the tick, the
// status bar shows the world's panels, and the bars and check marks follow
// the world when the driver says it changed.
class TForm1 : public QMainWindow, public Fenetre {
 public:
  // Off screen, the timers stay stopped and the About box is handed to
  // messageHorsEcran instead of being shown.
  enum class Mode { bureau, hors_ecran };

  // graine: where the world's random generator starts (the pools are filled,
  // drawing from it, as the window is built). A failure while the pools are
  // filled is shown in a message box on the desktop; off screen it is thrown
  // to the caller.
  explicit TForm1(Mode mode = Mode::bureau, std::uint32_t graine = 0);
  ~TForm1() override;

  Pilote& pilote() { return pilote_; }
  const Monde& monde() const { return monde_; }
  Scene* scene() const { return scene_; }
  BarreEtat* barreEtat() const { return StatusBar_; }
  std::function<void(const std::string&, const std::string&)> messageHorsEcran;

  // The timers' ticks, as the show clock runs them.
  void Timer1Timer();
  void Timer_feuxTimer();
  void FormResize();

  // The show clock's wall time. The desktop program reads the steady clock;
  // a test sets its own and calls Reveil.
  using Horloge = Cadence::Mur (*)();
  void SetHorloge(Horloge horloge);
  const Cadence& cadence() const { return cadence_; }
  // What the wake timers run: the ticks and re-arms that fell due.
  void Reveil();

  // The keys of the show: Space, ".", "+", "-".
  void BasculerPause();
  void Pas();
  void Accelerer();
  void Ralentir();
  // F12 and Escape. Full screen shows the scene alone.
  void BasculerPleinEcran();
  void QuitterPleinEcran();
  bool PleinEcran() const { return plein_ecran_; }
  // Ctrl++, Ctrl+- and Ctrl+0: the scene computed for 1/zoom of the
  // window's pixels and shown in zoom x zoom blocks.
  static constexpr int zoom_max = 4;
  void SetZoom(int zoom);
  int Zoom() const { return zoom_; }
  void ZoomPlus() { SetZoom(zoom_ + 1); }
  void ZoomMoins() { SetZoom(zoom_ - 1); }
  void ZoomUn() { SetZoom(1); }
  // Gives the window this outer size, frame included.
  void TailleExterieure(int largeur, int hauteur);
  // Once the window manager's frame is known: the stored outer size and the
  // title bar on screen (for the first frame known, and again for another in
  // the moments after), and the origins on the actual outer size (every time
  // it changes). Cheap when nothing changed.
  void SuivreCadre();
  // The frame the platform draws around the window (zero until known).
  QMargins Cadre() const;
  // The outer size: the window with its frame.
  QSize Exterieur() const;
  // The outer size the world lays its views out in.
  QSize TailleDesVues() const;

  // The menu item that has this shortcut, or null.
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
  enum class Marque { aucune, automatique, manuelle };
  QAction* Item(QMenu* menu, const char* nom, const QString& texte, int touche,
                void (Pilote::*handler)(), Marque marque = Marque::aucune);
  void CreerTouchesDuSpectacle();
  QAction* Touche(const char* nom, const QList<QKeySequence>& touches, void (TForm1::*handler)());
  void Executer(Cadence::Evenement evenement);
  void Planifier();
  void MontrerEtat();
  void MontrerControles(bool montrer);
  QScrollBar* CreerBarre(const char* nom, int x, Barre barre);
  QPushButton* Bouton(const char* nom, const QString& texte, int x, int largeur,
                      void (Pilote::*handler)());
  // Runs a handler of the driver, then presents what it changed.
  void Executer(void (Pilote::*handler)());
  void Presenter();
  // The stored outer size for this frame, and the frame where the title bar
  // shows (on X11).
  void Placer(const QMargins& cadre);

  Mode mode_;
  bool cree_ = false;
  Monde monde_;
  Pilote pilote_{monde_, this};
  QStyle* style_controles_ = nullptr;
  Scene* scene_ = nullptr;
  BarreEtat* StatusBar_ = nullptr;
  QScrollBar* Scroll_x = nullptr;
  QScrollBar* Scroll_y = nullptr;
  QScrollBar* Scroll_z = nullptr;
  QAction* vue3d_seule_menu = nullptr;
  QAction* Vues2D_menu = nullptr;
  QAction* Afficherlesaxes_menu = nullptr;
  // Two wake timers, each every two ticks' worth of wall time and one tick
  // apart, so that x4's 12.5 ms fall on whole milliseconds.
  QTimer* reveils_[2] = {};
  Horloge horloge_;
  Cadence cadence_;
  QAction* Echap = nullptr;
  bool plein_ecran_ = false;
  Qt::WindowStates etat_fenetre_;
  int zoom_ = 1;
  std::unique_ptr<JournalTicks> journal_ticks_;
  // The window manager's frame as last seen, and when the window was first
  // placed for one.
  QMargins cadre_;
  std::optional<Cadence::Mur> place_le_;
};
