#pragma once

#include <QImage>
#include <QWidget>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "monde/modele.h"
#include "views/raster.h"
#include "views/toile.h"
#include "views/vues.h"

class QPainter;

// The keyboard focus's ring, inside r: the window's controls and the scene
// draw it.
void AnneauDeFocus(QPainter* painter, const QRect& r);

// The window's client area and the canvas the tick draws on: a persistent
// raster that the animation draws into dot by dot. Nothing is cleared
// between ticks; only what changed is presented.
class Scene final : public Toile, public QWidget {
 public:
  // Raster memory stays bounded whatever the window's size; beyond this the
  // scene is black and nothing is drawn there.
  static constexpr int cote_max = cote_max_fenetre;
  // The scene's texts: the window's font in this grey, on black.
  static constexpr QRgb gris_texte = 0xff000000u | apparence.gris_texte;

  explicit Scene(QWidget* parent);

  Raster& raster() { return raster_; }
  // A copy of the scene's pixels, the caller's own: drawing on goes on in
  // the raster, never in it.
  QImage image() const;

  // Where the window cannot have the room the views need at the screen's
  // scale factor (Cadrer), the raster is the screen's own pixels, each of
  // its pixels pixel x pixel of them (times the zoom); 0: the window's
  // units, which the platform scales. Changing it erases the scene.
  void SetPixel(int pixel);
  int Pixel() const { return pixel_; }

  // What the scene shows, for a screen reader.
  void SetDescription(QString description) { description_ = std::move(description); }
  const QString& Description() const { return description_; }

  // Asks Qt to repaint the pixels that changed since the last call: a tick
  // that redraws the same pixels (the axes at rest) presents nothing.
  void Presenter();

  // Toile
  void Pen(int largeur, std::int32_t couleur) override { raster_.Pen(largeur, couleur); }
  void MoveTo(int x, int y) override { raster_.MoveTo(x, y); }
  void LineTo(int x, int y) override { raster_.LineTo(x, y); }
  void Point(int x, int y) override { raster_.Point(x, y); }
  void Points(const int* x, const int* y, int n) override { raster_.Points(x, y, n); }
  // Writes the text in the widget's font into the raster, on an opaque black
  // box, with its top-left corner at (x, y).
  void TextOut(int x, int y, std::string_view texte) override;
  // Erases the whole scene to black.
  void Repaint() override;
  // The raster covers 1/zoom of the widget's pixels each way and is shown
  // in zoom x zoom blocks. Changing it erases the scene.
  void Zoom(int zoom) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // Reached from the keyboard (Tab, Shift+Tab, Escape), the scene shows the
  // focus's ring around it; from the pointer, or at the start, it does not.
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // A text as the raster holds it, rendered once in the window's font.
  struct Legende {
    std::string cle;
    QString texte;
    QImage image;
    int ascent;
  };
  // A text written into the raster and not yet overwritten.
  struct Pose {
    QRect boite;
    int legende;
  };
  void Dimensionner(QSize taille);
  const Legende& LegendeDe(std::string_view texte, int& index);
  void Comparer(const Raster::Rect& zone);
  void Montrer(const QRect& r, std::size_t premier = 0);
  // The widget's pixels that show the raster's r, and the raster's that the
  // widget's r shows.
  QRect VersWidget(const QRect& r) const;
  QRect VersRaster(const QRect& r) const;
  // The widget's units a raster pixel takes, each way.
  double Echelle() const;
  void PeindreTextes(QPainter& painter, const QRegion& region);

  int zoom_ = 1;
  int pixel_ = 0;
  bool anneau_ = false;
  QString description_;
  // The pixels as last presented, to tell a change from a redraw.
  std::vector<std::uint32_t> montre_;
  // Per tile, whether montre_ may differ from what was presented there.
  std::vector<std::uint8_t> perimees_;
  // Where the visible controls over the scene stand, as Presenter found them.
  std::vector<QRect> controles_;
  Raster raster_;
  // The raster's pixels seen as an image, to paint from: read-only, on the
  // raster's memory, and never handed out, so nothing can share or detach
  // them.
  QImage vue_;
  std::vector<Legende> legendes_;
  // On screens of more than one pixel per pixel of the raster, the texts are
  // painted again at the screen's resolution over their raster copy.
  std::array<Pose, 32> poses_{};
  int nombre_poses_ = 0;
};
