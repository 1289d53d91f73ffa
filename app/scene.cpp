#include "app/scene.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cstring>

Scene::Scene(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setObjectName("scene");
}

void Scene::Effacer() {
  image_.fill(Qt::black);
  montre_.fill(Qt::black);
  raster_.VisiterModifs([](const Raster::Rect&) {});
  update();
}

void Scene::Presenter() {
  raster_.VisiterModifs([this](const Raster::Rect& r) { Comparer(r); });
}

// zone is a row of tiles. Within each tile, the box around the pixels that
// differ from what was presented is repainted; the boxes of adjacent changed
// tiles are merged.
void Scene::Comparer(const Raster::Rect& zone) {
  const int x_fin = std::min(zone.x + zone.largeur, image_.width());
  const int y_fin = std::min(zone.y + zone.hauteur, image_.height());
  QRect boite;
  for (int tx = zone.x; tx < x_fin; tx += Raster::cote_tuile) {
    const int largeur = std::min(Raster::cote_tuile, x_fin - tx);
    QRect change;
    for (int y = zone.y; y < y_fin; ++y) {
      const auto* nouveau = reinterpret_cast<const std::uint32_t*>(image_.constScanLine(y)) + tx;
      auto* ancien = reinterpret_cast<std::uint32_t*>(montre_.scanLine(y)) + tx;
      if (std::memcmp(nouveau, ancien, static_cast<std::size_t>(largeur) * 4) == 0) continue;
      int gauche = 0, droite = largeur - 1;
      while (nouveau[gauche] == ancien[gauche]) ++gauche;
      while (nouveau[droite] == ancien[droite]) --droite;
      std::memcpy(ancien + gauche, nouveau + gauche,
                  static_cast<std::size_t>(droite - gauche + 1) * 4);
      change |= QRect(tx + gauche, y, droite - gauche + 1, 1);
    }
    if (change.isEmpty()) {
      if (!boite.isEmpty()) update(boite);
      boite = QRect();
    } else {
      boite |= change;
    }
  }
  if (!boite.isEmpty()) update(boite);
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
    montre_ = QImage(taille, QImage::Format_RGB32);
    montre_.fill(Qt::black);
    raster_.Attacher(reinterpret_cast<std::uint32_t*>(image_.bits()), image_.width(),
                     image_.height(), static_cast<int>(image_.bytesPerLine() / 4));
  }
  QWidget::resizeEvent(event);
}
