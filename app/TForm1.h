#pragma once

#include <QMainWindow>
#include <QMargins>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/fenetre.h"
#include "app/pilote.h"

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
// the scene, and the canvas, status bar and controls the animation driver
// reaches through Form1.
class TForm1 : public QMainWindow, public Fenetre {
 public:
  // Off screen, the timers stay stopped and the About box is handed to
  // messageHorsEcran instead of being shown.
  enum class Mode { bureau, hors_ecran };

  explicit TForm1(Mode mode = Mode::bureau);
  ~TForm1() override;

  Pilote& pilote() { return pilote_; }
  Scene* scene() const { return scene_; }
  BarreEtat* barreEtat() const { return StatusBar_; }
  std::function<void(const std::string&, const std::string&)> messageHorsEcran;

  // The timers' ticks, as the timers run them.
  void Timer1Timer();
  void Timer_feuxTimer();
  void FormResize();
  // Gives the window this outer size, frame included.
  void TailleExterieure(int largeur, int hauteur);
  // Once the window manager's frame is known: the stored outer size and the
  // title bar on screen (first time only), and the origins on the actual
  // outer size (every time it changes). Cheap when nothing changed.
  void SuivreCadre();
  // The frame the platform draws around the window (zero until known).
  QMargins Cadre() const;

  // The menu item that has this shortcut, or null.
  QAction* ActionDuRaccourci(const QKeySequence& touche) const;

  // Fenetre
  void Pen(int largeur, std::int32_t couleur) override;
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void Point(int x, int y) override;
  void TextOut(int x, int y, std::string_view texte) override;
  void Repaint() override;
  int Position(Barre barre) const override;
  void SetPosition(Barre barre, int position) override;
  bool Coche(ItemCoche item) const override;
  void SetCoche(ItemCoche item, bool coche) override;
  int Width() const override;
  int Height() const override;
  std::string_view Caption() const override { return caption_; }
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
  QScrollBar* CreerBarre(const char* nom, int x, void (Pilote::*handler)());
  QPushButton* Bouton(const char* nom, const QString& texte, int x, int largeur,
                      void (Pilote::*handler)());
  // Runs a handler of the driver, then presents what it changed.
  void Executer(void (Pilote::*handler)());
  void Presenter();

  Mode mode_;
  bool cree_ = false;
  std::string caption_;
  Pilote pilote_;
  QStyle* style_controles_ = nullptr;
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
  // Where the window manager's frame stands: the margins last seen, whether
  // the window was placed for them, and the outer size the origins come from.
  QMargins cadre_;
  bool place_ = false;
  QSize taille_origines_;
};
