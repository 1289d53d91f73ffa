#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <optional>

#include "monde/cadence.h"
#include "views/vues.h"

class QWidget;

// Whether the frame the window system reports can be believed. Until the
// window manager has set its frame's extents, the frame is measured around
// the client window, which can be empty or still 1 x 1 pixel: then the frame
// is null or has negative sides.
bool CadreConnu(const QMargins& cadre);

// Where the frame's top-left corner goes on a screen whose free area (the
// screen less its panels) is libre: the stored place hides a resize border
// of up to 4 pixels past the area's top-left corner and no more, so that the
// title bar, below the border, stays on screen. The border above the title
// bar is taken to be as thick as the frame's left side.
QPoint PositionDuCadre(const QRect& libre, const QMargins& cadre);

// The outer size a window is given on a screen whose free area is libre:
// the stored size, made smaller where it does not fit (at a large scale
// factor), so that no edge of the window falls off the screen. The show lays
// its views out in whatever size the window has.
QSize TailleDansLEcran(QSize exterieur, const QRect& libre);

// Where a top-level window stands on the desktop: the window manager's frame
// is known only once the window is on screen, so the stored outer size and
// place are applied then.
class Placement {
 public:
  // horloge: the wall time, to tell the moments after the first placing.
  Placement(QWidget& fenetre, std::function<Cadence::Mur()> horloge)
      : fenetre_(fenetre), horloge_(std::move(horloge)) {}

  // The frame the platform draws around the window (zero until known).
  QMargins Cadre() const;
  // The outer size: the window with its frame.
  QSize Exterieur() const;
  // Once the window manager's frame is known: the stored outer size and the
  // title bar on screen, for the first frame known and again for another in
  // the moments after. Cheap when nothing changed.
  void SuivreCadre();

 private:
  // The stored outer size for this frame, and the frame where the title bar
  // shows (on X11).
  void Placer(const QMargins& cadre);

  QWidget& fenetre_;
  std::function<Cadence::Mur()> horloge_;
  // The window manager's frame as last seen, and when the window was first
  // placed for one.
  QMargins cadre_;
  std::optional<Cadence::Mur> place_le_;
  // Whether the window has been maximized or in full screen since.
  bool repris_ = false;
};
