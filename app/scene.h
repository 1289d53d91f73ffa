#pragma once

#include <QImage>
#include <QWidget>

#include "views/raster.h"

// The window's client area: a persistent raster that the animation draws
// into dot by dot. Nothing is cleared between ticks; only what changed is
// presented.
class Scene : public QWidget {
 public:
  // Raster memory stays bounded whatever the window's size; beyond this the
  // scene is black and nothing is drawn there.
  static constexpr int cote_max = 8192;

  explicit Scene(QWidget* parent);

  Raster& raster() { return raster_; }
  const QImage& image() const { return image_; }

  // Erases the whole scene to black.
  void Effacer();
  // Asks Qt to repaint the pixels that changed since the last call: a tick
  // that redraws the same pixels (the axes at rest) presents nothing.
  void Presenter();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void Comparer(const Raster::Rect& zone);

  QImage image_;
  // The pixels as last presented, to tell a change from a redraw.
  QImage montre_;
  Raster raster_;
};
