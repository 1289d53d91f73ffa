#pragma once

#include <cstdint>
#include <string_view>

#include "views/panneaux.h"

// The three scroll bars of the scroll panel.
enum class Barre { x, y, z };

// The menu items that carry a check mark.
enum class ItemCoche { vue3d_seule_menu, Vues2D_menu, Afficherlesaxes_menu };

// The main window as the simulation and the views see it: its canvas, its
// status bar, its scroll bars, its check marks and its outer size. The Qt
// main window implements it; the tests use an in-memory one.
class Fenetre {
 public:
  virtual ~Fenetre() = default;

  // Canvas. couleur is red + 256 * green + 65536 * blue.
  virtual void Pen(int largeur, std::int32_t couleur) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  // A dot at (x, y): MoveTo then LineTo the same point. The tick draws tens
  // of thousands of them, so a window may do it in one call.
  virtual void Point(int x, int y) {
    MoveTo(x, y);
    LineTo(x, y);
  }
  // Text in the window's font, on an opaque black background, with its
  // top-left corner at (x, y).
  virtual void TextOut(int x, int y, std::string_view texte) = 0;
  // Erases the whole scene to black at once (the controls stay).
  virtual void Repaint() = 0;

  // Scroll bars: moving one to a new position (clamped to -25..25) runs its
  // change handler; moving it to where it stands does nothing.
  virtual int Position(Barre barre) const = 0;
  virtual void SetPosition(Barre barre, int position) = 0;

  virtual bool Coche(ItemCoche item) const = 0;
  virtual void SetCoche(ItemCoche item, bool coche) = 0;

  // Outer size, frame included.
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  virtual std::string_view Caption() const = 0;
  virtual void ShowMessage(std::string_view titre, std::string_view texte) = 0;
  virtual void Close() = 0;

  // The scroll parameter of a bar: its negated position.
  int Parametre(Barre barre) const { return -Position(barre); }

  Panneaux panneaux;
};

// The single main window, reached by every unit.
extern Fenetre* Form1;
