#pragma once

#include <QMainWindow>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
  // drawing from it, as the window is built).
  explicit TForm1(Mode mode = Mode::bureau, std::uint32_t graine = 0);
  ~TForm1() override;

  Pilote& pilote() { return pilote_; }
  const Monde& monde() const { return monde_; }
  Scene* scene() const { return scene_; }
  BarreEtat* barreEtat() const { return StatusBar_; }
  std::function<void(const std::string&, const std::string&)> messageHorsEcran;

  // The timers' ticks, as the timers run them.
  void Timer1Timer();
  void Timer_feuxTimer();
  void FormResize();
  // Gives the window this outer size, frame included.
  void TailleExterieure(int largeur, int hauteur);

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

 private:
  void CreerControles();
  void CreerMenu();
  enum class Marque { aucune, automatique, manuelle };
  QAction* Item(QMenu* menu, const char* nom, const QString& texte, int touche,
                void (Pilote::*handler)(), Marque marque = Marque::aucune);
  QScrollBar* CreerBarre(const char* nom, int x, Barre barre);
  QPushButton* Bouton(const char* nom, const QString& texte, int x, int largeur,
                      void (Pilote::*handler)());
  // Runs a handler of the driver, then presents what it changed.
  void Executer(void (Pilote::*handler)());
  void Presenter();

  Mode mode_;
  bool cree_ = false;
  Monde monde_;
  Pilote pilote_{monde_, this};
  QStyle* style_boutons_ = nullptr;
  Scene* scene_ = nullptr;
  BarreEtat* StatusBar_ = nullptr;
  QScrollBar* Scroll_x = nullptr;
  QScrollBar* Scroll_y = nullptr;
  QScrollBar* Scroll_z = nullptr;
  QAction* vue3d_seule_menu = nullptr;
  QAction* Vues2D_menu = nullptr;
  QAction* Afficherlesaxes_menu = nullptr;
  QTimer* Timer1 = nullptr;
  QTimer* Timer_feux = nullptr;
  std::unique_ptr<JournalTicks> journal_ticks_;
};
