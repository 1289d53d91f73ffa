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

void Scene::Repaint() {
  image_.fill(Qt::black);
  montre_.fill(Qt::black);
  nombre_poses_ = 0;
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

const Scene::Legende& Scene::LegendeDe(std::string_view texte, int& index) {
  for (index = 0; index < static_cast<int>(legendes_.size()); ++index) {
    if (legendes_[index].cle == texte) return legendes_[index];
  }
  const QString s = QString::fromUtf8(texte.data(), static_cast<qsizetype>(texte.size()));
  const QFontMetrics fm(font());
  QImage image(std::max(fm.horizontalAdvance(s), 1), fm.height(), QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter p(&image);
  p.setFont(font());
  p.setPen(QColor(gris_texte));
  p.drawText(0, fm.ascent(), s);
  p.end();
  legendes_.push_back({std::string(texte), s, std::move(image), fm.ascent()});
  return legendes_.back();
}

void Scene::TextOut(int x, int y, std::string_view texte) {
  int index = 0;
  const Legende& l = LegendeDe(texte, index);
  raster_.Copier(x, y, reinterpret_cast<const std::uint32_t*>(l.image.constBits()), l.image.width(),
                 l.image.height(), static_cast<int>(l.image.bytesPerLine() / 4));
  const QRect boite(x, y, l.image.width(), l.image.height());
  // The texts it covers are gone, but for the same text in the same place.
  int garde = 0;
  bool deja = false;
  for (int i = 0; i < nombre_poses_; ++i) {
    const Pose& pose = poses_[i];
    const bool meme = pose.boite == boite && pose.legende == index;
    deja = deja || meme;
    if (meme || !pose.boite.intersects(boite)) poses_[garde++] = pose;
  }
  nombre_poses_ = garde;
  if (deja) return;
  if (nombre_poses_ == static_cast<int>(poses_.size())) {
    std::move(poses_.begin() + 1, poses_.end(), poses_.begin());
    --nombre_poses_;
  }
  poses_[nombre_poses_++] = {boite, index};
}

// Each text again at the screen's resolution, then, pixel by pixel, what
// the raster shows there instead of the text (a dot drawn over it since).
void Scene::PeindreTextes(QPainter& painter, const QRegion& region) {
  for (int i = 0; i < nombre_poses_; ++i) {
    const Pose& pose = poses_[i];
    const QRect boite = pose.boite & image_.rect();
    if (!region.intersects(boite)) continue;
    const Legende& l = legendes_[pose.legende];
    painter.save();
    painter.setClipRegion(region & boite);
    painter.fillRect(boite, Qt::black);
    painter.setFont(font());
    painter.setPen(QColor(gris_texte));
    painter.drawText(pose.boite.x(), pose.boite.y() + l.ascent, l.texte);
    for (int y = boite.top(); y <= boite.bottom(); ++y) {
      const auto* scene = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
      const auto* texte = reinterpret_cast<const QRgb*>(l.image.constScanLine(y - pose.boite.y()));
      for (int x = boite.left(); x <= boite.right(); ++x) {
        const QRgb pixel = scene[x];
        if ((pixel ^ texte[x - pose.boite.x()]) & 0xffffff)
          painter.fillRect(QRect(x, y, 1, 1), QColor(pixel));
      }
    }
    painter.restore();
  }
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
  if (devicePixelRatioF() > 1.0) PeindreTextes(painter, event->region());
}

void Scene::resizeEvent(QResizeEvent* event) {
  const QSize taille(std::clamp(event->size().width(), 0, cote_max),
                     std::clamp(event->size().height(), 0, cote_max));
  if (taille != image_.size()) {
    image_ = QImage(taille, QImage::Format_RGB32);
    image_.fill(Qt::black);
    montre_ = QImage(taille, QImage::Format_RGB32);
    montre_.fill(Qt::black);
    nombre_poses_ = 0;
    raster_.Attacher(reinterpret_cast<std::uint32_t*>(image_.bits()), image_.width(),
                     image_.height(), static_cast<int>(image_.bytesPerLine() / 4));
  }
  QWidget::resizeEvent(event);
}
