#include "app/scene.h"

#include <QFocusEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <cmath>

Scene::Scene(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setObjectName("scene");
}

void Scene::Repaint() {
  raster_.Remplir(0xff000000u);
  std::fill(montre_.begin(), montre_.end(), 0xff000000u);
  std::fill(perimees_.begin(), perimees_.end(), 0);
  nombre_poses_ = 0;
  raster_.VisiterModifs([](const Raster::Rect&, bool) {});
  update();
}

// Dots nearly always change what they cover (the particles move or fade),
// so where dots were drawn the rows drawn on are repainted with no compare,
// and what was presented there is no longer known: those tiles are marked
// out of date until a compare copies them again.
void Scene::Presenter() {
  // The controls stand over the scene, beside it in its parent.
  controles_.clear();
  const QWidget* parent = parentWidget();
  for (const QObject* enfant : parent ? parent->children() : children()) {
    const auto* controle = qobject_cast<const QWidget*>(enfant);
    if (controle && controle != this && controle->isVisible()) {
      controles_.push_back(controle->geometry().translated(-pos()));
    }
  }
  raster_.VisiterModifs([this](const Raster::Rect& r, bool points) {
    if (!points) return Comparer(r);
    std::fill(&perimees_[raster_.Tuile(r.x, r.y)],
              &perimees_[raster_.Tuile(r.x + r.largeur - 1, r.y)] + 1, 1);
    Montrer(VersWidget(QRect(r.x, r.y, r.largeur, r.hauteur)));
  });
}

void Scene::Zoom(int zoom) {
  zoom_ = zoom;
  Dimensionner(size());
  update();
}

void Scene::SetPixel(int pixel) {
  if (pixel == pixel_) return;
  pixel_ = pixel;
  Dimensionner(size());
  update();
}

QImage Scene::image() const {
  QImage copie = vue_.copy();
  copie.setDevicePixelRatio(1.0);
  return copie;
}

double Scene::Echelle() const {
  return pixel_ ? pixel_ * zoom_ / devicePixelRatioF() : zoom_;
}

QRect Scene::VersWidget(const QRect& r) const {
  if (!pixel_) return QRect(r.x() * zoom_, r.y() * zoom_, r.width() * zoom_, r.height() * zoom_);
  const double e = Echelle();
  return QRect(
      QPoint(static_cast<int>(std::floor(r.x() * e)), static_cast<int>(std::floor(r.y() * e))),
      QPoint(static_cast<int>(std::ceil((r.x() + r.width()) * e)) - 1,
             static_cast<int>(std::ceil((r.y() + r.height()) * e)) - 1));
}

QRect Scene::VersRaster(const QRect& r) const {
  if (!pixel_) {
    return QRect(QPoint(r.left() / zoom_, r.top() / zoom_),
                 QPoint(r.right() / zoom_, r.bottom() / zoom_));
  }
  const double e = Echelle();
  return QRect(
      QPoint(static_cast<int>(std::floor(r.left() / e)), static_cast<int>(std::floor(r.top() / e))),
      QPoint(static_cast<int>(std::ceil((r.right() + 1) / e)) - 1,
             static_cast<int>(std::ceil((r.bottom() + 1) / e)) - 1));
}

namespace {

// Whether two rows of n pixels differ: one pass with no early exit, which the
// compiler turns into a few vector operations for a whole tile's row.
template <int N>
bool Differe(const std::uint32_t* a, const std::uint32_t* b) {
  std::uint32_t difference = 0;
  for (int i = 0; i < N; ++i) difference |= a[i] ^ b[i];
  return difference != 0;
}

bool Differe(const std::uint32_t* a, const std::uint32_t* b, int n) {
  if (n == Raster::cote_tuile) return Differe<Raster::cote_tuile>(a, b);
  std::uint32_t difference = 0;
  for (int i = 0; i < n; ++i) difference |= a[i] ^ b[i];
  return difference != 0;
}

}  // namespace

// Asks Qt to repaint r but the parts the child controls cover: the scene is
// hidden there, and repainting under a control would repaint the control.
void Scene::Montrer(const QRect& r, std::size_t premier) {
  for (std::size_t i = premier; i < controles_.size(); ++i) {
    const QRect& c = controles_[i];
    if (!c.intersects(r)) continue;
    const int haut = std::max(r.top(), c.top()), bas = std::min(r.bottom(), c.bottom());
    if (r.top() < c.top()) Montrer(QRect(r.topLeft(), QPoint(r.right(), c.top() - 1)), i + 1);
    if (r.bottom() > c.bottom())
      Montrer(QRect(QPoint(r.left(), c.bottom() + 1), r.bottomRight()), i + 1);
    if (r.left() < c.left())
      Montrer(QRect(QPoint(r.left(), haut), QPoint(c.left() - 1, bas)), i + 1);
    if (r.right() > c.right())
      Montrer(QRect(QPoint(c.right() + 1, haut), QPoint(r.right(), bas)), i + 1);
    return;
  }
  update(r);
}

// zone lies in a row of tiles. Lines and texts can be undone in the same
// tick (an axis's end under its label), so in each tile the zone's rows
// from the first to the last that differ from what was presented are
// repainted (finding them costs a compare of the rows above and below them
// only); the boxes of adjacent changed tiles are merged. A tile out of date
// has the zone's part repainted and is copied whole.
void Scene::Comparer(const Raster::Rect& zone) {
  const int largeur_raster = raster_.Largeur(), hauteur_raster = raster_.Hauteur();
  const int x_fin = std::min(zone.x + zone.largeur, largeur_raster);
  const int y_fin = std::min(zone.y + zone.hauteur, hauteur_raster);
  const std::ptrdiff_t pas = largeur_raster;
  const std::uint32_t* nouveaux = raster_.Pixels();
  std::uint32_t* anciens = montre_.data();
  // Copies rows y0 to y1 (inclusive) of columns x to x + n - 1 into montre_.
  auto copier = [&](int y0, int y1, int x, int n) {
    for (int y = y0; y <= y1; ++y) {
      std::copy(nouveaux + y * pas + x, nouveaux + y * pas + x + n, anciens + y * pas + x);
    }
  };
  // The box being merged, as inclusive bounds; empty while x1 < x0.
  int x0 = 0, x1 = -1, y0 = 0, y1 = -1;
  auto envoyer = [&] {
    if (x1 >= x0) Montrer(VersWidget(QRect(x0, y0, x1 - x0 + 1, y1 - y0 + 1)));
    x1 = x0 - 1;
  };
  if (x_fin <= zone.x || y_fin <= zone.y) return;
  for (int t = zone.x / Raster::cote_tuile; t <= (x_fin - 1) / Raster::cote_tuile; ++t) {
    // The zone's columns in this tile.
    const int tx = std::max(zone.x, t * Raster::cote_tuile);
    const int largeur = std::min((t + 1) * Raster::cote_tuile, x_fin) - tx;
    auto differe = [&](int y) {
      return Differe(nouveaux + y * pas + tx, anciens + y * pas + tx, largeur);
    };
    std::uint8_t& perimee = perimees_[raster_.Tuile(tx, zone.y)];
    int haut = zone.y, bas = y_fin - 1;
    if (perimee) {
      perimee = 0;
      const int debut = zone.y / Raster::cote_tuile * Raster::cote_tuile;
      const int fin = std::min(debut + Raster::cote_tuile, hauteur_raster);
      const int gauche = t * Raster::cote_tuile;
      copier(debut, fin - 1, gauche, std::min(Raster::cote_tuile, largeur_raster - gauche));
    } else {
      while (haut < y_fin && !differe(haut)) ++haut;
      if (haut == y_fin) {
        envoyer();
        continue;
      }
      while (!differe(bas)) --bas;
      copier(haut, bas, tx, largeur);
    }
    if (x1 < x0) {
      x0 = tx, x1 = tx + largeur - 1, y0 = haut, y1 = bas;
    } else {
      x1 = tx + largeur - 1;
      y0 = std::min(y0, haut);
      y1 = std::max(y1, bas);
    }
  }
  envoyer();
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
  // A text wholly outside shows nowhere (and its box might not fit an int).
  if (x >= raster_.Largeur() || y >= raster_.Hauteur() || x <= -l.image.width() ||
      y <= -l.image.height())
    return;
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
    const QRect boite = pose.boite & vue_.rect();
    if (!region.intersects(boite)) continue;
    const Legende& l = legendes_[pose.legende];
    painter.save();
    painter.setClipRegion(region & boite);
    painter.fillRect(boite, Qt::black);
    painter.setFont(font());
    painter.setPen(QColor(gris_texte));
    painter.drawText(pose.boite.x(), pose.boite.y() + l.ascent, l.texte);
    for (int y = boite.top(); y <= boite.bottom(); ++y) {
      const auto* scene = reinterpret_cast<const QRgb*>(vue_.constScanLine(y));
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
  // Zoomed, the raster is drawn magnified without smoothing, as on a
  // high-DPI screen: each pixel an exact zoom x zoom block. In the screen's
  // pixels, each is an exact block of them: the scale this leaves is a whole
  // number of the screen's pixels.
  const double echelle = Echelle();
  if (echelle != 1.0) painter.scale(echelle, echelle);
  const QRect image_rect = vue_.rect();
  for (const QRect& dans_la_scene : event->region()) {
    const QRect r = VersRaster(dans_la_scene);
    const QRect dedans = r & image_rect;
    if (!dedans.isEmpty()) painter.drawImage(dedans.topLeft(), vue_, dedans);
    if (dedans != r) {
      const QRegion dehors = QRegion(r) - QRegion(dedans);
      for (const QRect& d : dehors) painter.fillRect(d, Qt::black);
    }
  }
  // Zoomed, the texts are magnified with the rest of the raster; in the
  // screen's pixels they are at its resolution already.
  if (devicePixelRatioF() > 1.0 && zoom_ == 1 && !pixel_) PeindreTextes(painter, event->region());
  if (anneau_ && hasFocus()) {
    painter.resetTransform();
    AnneauDeFocus(&painter, rect());
  }
}

void Scene::focusInEvent(QFocusEvent* event) {
  const Qt::FocusReason raison = event->reason();
  if (raison == Qt::TabFocusReason || raison == Qt::BacktabFocusReason ||
      raison == Qt::ShortcutFocusReason) {
    anneau_ = true;
  } else if (raison == Qt::MouseFocusReason || raison == Qt::OtherFocusReason) {
    anneau_ = false;
  }
  QWidget::focusInEvent(event);
  update();
}

void Scene::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

void Scene::resizeEvent(QResizeEvent* event) {
  Dimensionner(event->size());
  QWidget::resizeEvent(event);
}

void Scene::Dimensionner(QSize widget) {
  // In the screen's pixels, the widget's size in them, each pixel x pixel.
  const int bloc = pixel_ ? pixel_ * zoom_ : zoom_;
  if (pixel_) widget = (QSizeF(widget) * devicePixelRatioF()).toSize();
  const QSize taille(std::clamp((widget.width() + bloc - 1) / bloc, 0, cote_max),
                     std::clamp((widget.height() + bloc - 1) / bloc, 0, cote_max));
  if (taille != vue_.size()) {
    // The view goes first: it must never outlive the pixels it shows.
    vue_ = QImage();
    raster_.Dimensionner(taille.width(), taille.height());
    vue_ = QImage(reinterpret_cast<const uchar*>(raster_.Pixels()), taille.width(), taille.height(),
                  taille.width() * 4, QImage::Format_RGB32);
    // A new vector rather than assign(), which would keep the capacity of
    // the largest size ever shown.
    montre_ = std::vector<std::uint32_t>(
        raster_.Pixels(),
        raster_.Pixels() + static_cast<std::size_t>(taille.width()) * taille.height());
    nombre_poses_ = 0;
    perimees_.assign(raster_.Tuiles(), 0);
  }
}
