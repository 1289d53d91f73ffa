#include "app/scene.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

namespace {
const QColor gris_texte(105, 105, 105);
}

Scene::Scene(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setObjectName("scene");
}

void Scene::Repaint() {
  image_.fill(Qt::black);
  raster_.VisiterModifs([](const Raster::Rect&) {});
  update();
}

void Scene::Presenter() {
  raster_.VisiterModifs([this](const Raster::Rect& r) {
    update(QRect(r.x * zoom_, r.y * zoom_, r.largeur * zoom_, r.hauteur * zoom_));
  });
}

void Scene::SetZoom(int zoom) {
  zoom_ = zoom;
  Dimensionner(size());
  update();
}

void Scene::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Zoomed, the raster is drawn magnified without smoothing, as on a
  // high-DPI screen: each pixel an exact zoom x zoom block.
  if (zoom_ > 1) painter.scale(zoom_, zoom_);
  const QRect image_rect = image_.rect();
  for (const QRect& dans_la_scene : event->region()) {
    const QRect r(QPoint(dans_la_scene.left() / zoom_, dans_la_scene.top() / zoom_),
                  QPoint(dans_la_scene.right() / zoom_, dans_la_scene.bottom() / zoom_));
    const QRect dedans = r & image_rect;
    if (!dedans.isEmpty()) painter.drawImage(dedans.topLeft(), image_, dedans);
    if (dedans != r) {
      const QRegion dehors = QRegion(r) - QRegion(dedans);
      for (const QRect& d : dehors) painter.fillRect(d, Qt::black);
    }
  }
}

void Scene::resizeEvent(QResizeEvent* event) {
  Dimensionner(event->size());
  QWidget::resizeEvent(event);
}

void Scene::Dimensionner(QSize widget) {
  const QSize taille(std::clamp((widget.width() + zoom_ - 1) / zoom_, 0, cote_max),
                     std::clamp((widget.height() + zoom_ - 1) / zoom_, 0, cote_max));
  if (taille != image_.size()) {
    image_ = QImage(taille, QImage::Format_RGB32);
    image_.fill(Qt::black);
    raster_.Attacher(reinterpret_cast<std::uint32_t*>(image_.bits()), image_.width(),
                     image_.height(), static_cast<int>(image_.bytesPerLine() / 4));
  }
}

const QImage& Scene::Texte(std::string_view texte) {
  for (const auto& [cle, image] : textes_) {
    if (cle == texte) return image;
  }
  const QString s = QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
  const QFontMetrics fm(font());
  QImage image(std::max(fm.horizontalAdvance(s), 1), fm.height(), QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  p.setFont(font());
  p.setPen(gris_texte);
  p.drawText(0, fm.ascent(), s);
  p.end();
  textes_.emplace_back(std::string(texte), std::move(image));
  return textes_.back().second;
}

void Scene::TextOut(int x, int y, std::string_view texte) {
  const QImage& image = Texte(texte);
  raster_.Copier(x, y, reinterpret_cast<const std::uint32_t*>(image.constBits()), image.width(),
                 image.height(), static_cast<int>(image.bytesPerLine() / 4));
}
