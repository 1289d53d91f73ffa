#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>

// The main window's stored outer size, frame included.
inline constexpr int largeur_stockee = 1160;
inline constexpr int hauteur_stockee = 842;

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
