#pragma once

#include <cstdint>
#include <string_view>

// What the tick draws on: the scene part of the window. The desktop's scene,
// the page's and the web runner's rasters, and the tests' in-memory windows
// implement it; it only draws.
class Toile {
 public:
  virtual ~Toile() = default;

  // couleur is red + 256 * green + 65536 * blue.
  virtual void Pen(int largeur, std::int32_t couleur) = 0;
  virtual void MoveTo(int x, int y) = 0;
  virtual void LineTo(int x, int y) = 0;
  // A dot at (x, y): MoveTo then LineTo the same point. The tick draws tens
  // of thousands of them, so a canvas may do it in one call.
  virtual void Point(int x, int y) {
    MoveTo(x, y);
    LineTo(x, y);
  }
  // Dots at (x[i], y[i]) for i below n, in that order: one particle's dots in
  // every view, in one call.
  virtual void Points(const int* x, const int* y, int n) {
    for (int i = 0; i < n; ++i) Point(x[i], y[i]);
  }
  // Text in the window's font, on an opaque black background, with its
  // top-left corner at (x, y).
  virtual void TextOut(int x, int y, std::string_view texte) = 0;
  // Erases the whole scene to black at once (the controls stay).
  virtual void Repaint() = 0;
  // Each pixel drawn is shown as zoom x zoom pixels of the screen from now
  // on (the views are laid out again next, in 1/zoom of the window). A
  // canvas that its front end scales itself ignores it.
  virtual void Zoom(int zoom) { (void)zoom; }
};
