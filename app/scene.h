#pragma once

#include <QImage>
#include <QWidget>
#include <string>
#include <utility>
#include <vector>

#include "views/raster.h"
#include "views/toile.h"

// The window's client area and the canvas the tick draws on: a persistent
// raster that the animation draws into dot by dot. Nothing is cleared
// between ticks; only what changed is presented.
class Scene final : public Toile, public QWidget {
 public:
  // Raster memory stays bounded whatever the window's size; beyond this the
  // scene is black and nothing is drawn there.
  static constexpr int cote_max = 8192;

  explicit Scene(QWidget* parent);

  Raster& raster() { return raster_; }
  const QImage& image() const { return image_; }

  // Asks Qt to repaint what was drawn since the last call.
  void Presenter();
  // The raster covers 1/zoom of the widget's pixels each way and is shown
  // in zoom x zoom blocks. Changing it erases the scene.
  void SetZoom(int zoom);

  // Toile
  void Pen(int largeur, std::int32_t couleur) override { raster_.Pen(largeur, couleur); }
  void MoveTo(int x, int y) override { raster_.MoveTo(x, y); }
  void LineTo(int x, int y) override { raster_.LineTo(x, y); }
  void Point(int x, int y) override { raster_.Point(x, y); }
  void Points(const int* x, const int* y, int n) override { raster_.Points(x, y, n); }
  void TextOut(int x, int y, std::string_view texte) override;
  // Erases the whole scene to black.
  void Repaint() override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  const QImage& Texte(std::string_view texte);
  void Dimensionner(QSize taille);

  int zoom_ = 1;
  QImage image_;
  Raster raster_;
  // Each text the scene has shown, rendered once in the window's font.
  std::vector<std::pair<std::string, QImage>> textes_;
};
