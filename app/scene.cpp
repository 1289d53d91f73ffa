#include "app/scene.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>

Scene::Scene(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setObjectName("scene");
}

void Scene::Effacer() {
  image_.fill(Qt::black);
  raster_.VisiterModifs([](const Raster::Rect&) {});
  update();
}

void Scene::Presenter() {
  raster_.VisiterModifs(
      [this](const Raster::Rect& r) { update(QRect(r.x, r.y, r.largeur, r.hauteur)); });
}

void Scene::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRect image_rect = image_.rect();
  for (const QRect& r : event->region()) {
    const QRect dedans = r & image_rect;
    if (!dedans.isEmpty()) painter.drawImage(dedans.topLeft(), image_, dedans);
    if (dedans != r) {
      const QRegion dehors = QRegion(r) - QRegion(dedans);
      for (const QRect& d : dehors) painter.fillRect(d, Qt::black);
    }
  }
}

void Scene::resizeEvent(QResizeEvent* event) {
  const QSize taille(std::clamp(event->size().width(), 0, cote_max),
                     std::clamp(event->size().height(), 0, cote_max));
  if (taille != image_.size()) {
    image_ = QImage(taille, QImage::Format_RGB32);
    image_.fill(Qt::black);
    raster_.Attacher(reinterpret_cast<std::uint32_t*>(image_.bits()), image_.width(),
                     image_.height(), static_cast<int>(image_.bytesPerLine() / 4));
  }
  QWidget::resizeEvent(event);
}
