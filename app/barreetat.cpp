/*
 * Paints a row of fixed-width panels in two layers: a cached pixmap with the background and sunken
 * borders, then the texts, drawn over it at each paint. Presenter only marks areas for repainting;
 * paintEvent later fetches the text of the panels those areas touch. Layout is computed in
 * unscaled panel units, so Limite divides by echelle_ where Cadre multiplies. The Panneaux object
 * is held by reference and must outlive the bar.
 */
#include "app/barreetat.h"

#include <qdrawutil.h>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QSizeGrip>
#include <cmath>

#include "monde/modele.h"

BarreEtat::BarreEtat(const Panneaux& panneaux, QWidget* parent)
    : QStatusBar(parent), panneaux_(panneaux) {
  setObjectName("StatusBar");
  setFont(Police());
  setFixedHeight(apparence.hauteur_etat);
  setSizeGripEnabled(true);
  setAccessibleName(QString::fromUtf8(nom_barre_etat));
}

QFont BarreEtat::Police() {
  QFont police;
  police.setFamilies(
      {QString::fromUtf8(apparence.police.data(), apparence.police.size()),
       QString::fromUtf8(apparence.police_secours.data(), apparence.police_secours.size())});
  police.setStyleHint(QFont::SansSerif);
  police.setPixelSize(apparence.taille_police_etat);
  return police;
}

// The separator has to fit in one char: a decimal point of several characters, or one outside
// Latin-1 (toLatin1 gives 0), falls back to '.'.
QString BarreEtat::Texte(int index) const {
  const QString point = QLocale().decimalPoint();
  const char separateur = point.size() == 1 ? point.at(0).toLatin1() : '.';
  return QString::fromStdString(panneaux_.Texte(index, separateur ? separateur : '.'));
}

void BarreEtat::Presenter(std::uint32_t panneaux) {
  for (int i = 0; i < Panneaux::nombre; ++i) {
    if (panneaux & (std::uint32_t{1} << i)) {
      update(Cadre(i).adjusted(-1, -1, 1, 1));
    }
  }
}

int BarreEtat::Limite() const {
  const QSizeGrip* poignee = findChild<QSizeGrip*>();
  const int limite = poignee && poignee->isVisible() ? poignee->x() : width();
  // Rounded down so that a partly available unit does not count: 1000 pixels at 1.5 give 666.
  return echelle_ == 1.0 ? limite : static_cast<int>(std::floor(limite / echelle_));
}

QRect BarreEtat::Cadre(int index) const {
  const int hauteur = apparence.hauteur_etat;
  const QRect cadre(XDuPanneau(index), 1, Panneaux::descriptions[index].largeur - 2, hauteur - 2);
  if (echelle_ == 1.0) return cadre;
  // Rounds outward to cover partly touched pixels. QRect's right() is left + width - 1, hence the
  // +1 before scaling and the -1 after: edges 10 and 30 at 1.25 become 12 and 38, so right is 37.
  return QRect(QPoint(static_cast<int>(std::floor(cadre.left() * echelle_)),
                      static_cast<int>(std::floor(cadre.top() * echelle_))),
               QPoint(static_cast<int>(std::ceil((cadre.right() + 1) * echelle_)) - 1,
                      static_cast<int>(std::ceil((cadre.bottom() + 1) * echelle_)) - 1));
}

void BarreEtat::SetEchelle(double echelle) {
  if (echelle == echelle_) return;
  echelle_ = echelle;
  // The 1e-6 absorbs floating-point error: a product a hair above 22 stays 22 instead of becoming
  // 23.
  setFixedHeight(static_cast<int>(std::ceil(apparence.hauteur_etat * echelle_ - 1e-6)));
  // Fond's test does not compare the scale, and the size can stay the same after rounding, so the
  // pixmap must be dropped here.
  fond_ = QPixmap();
  update();
}

const QPixmap& BarreEtat::Fond(int limite) {
  const qreal dpr = devicePixelRatioF();
  if (!fond_.isNull() && limite == limite_fond_ && fond_.devicePixelRatio() == dpr &&
      fond_.deviceIndependentSize().toSize() == size())
    return fond_;
  fond_ = QPixmap((QSizeF(size()) * dpr).toSize());
  fond_.setDevicePixelRatio(dpr);
  limite_fond_ = limite;
  QPainter p(&fond_);
  p.fillRect(rect(), palette().window());
  p.scale(echelle_, echelle_);
  for (int i = 0; i < Panneaux::Montres(limite); ++i) {
    qDrawShadePanel(
        &p,
        QRect(XDuPanneau(i), 1, Panneaux::descriptions[i].largeur - 2, apparence.hauteur_etat - 2),
        palette(), true, 1);
  }
  return fond_;
}

void BarreEtat::changeEvent(QEvent* event) {
  // Colours and style are not part of Fond's test either.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)
    fond_ = QPixmap();
  QStatusBar::changeEvent(event);
}

void BarreEtat::paintEvent(QPaintEvent* event) {
  // A panel that would run under the size grip is left out rather than cut,
  // and a caption with it.
  const int limite = Limite();
  const int montres = Panneaux::Montres(limite);
  QPainter p(this);
  p.drawPixmap(0, 0, Fond(limite));
  p.scale(echelle_, echelle_);
  // The text's baseline, centred as one line in the panel's height.
  const QFontMetrics fm(font());
  const int hauteur = apparence.hauteur_etat;
  const int ligne_de_base = 1 + (hauteur - 2 - fm.height()) / 2 + fm.ascent();
  p.setPen(palette().color(QPalette::WindowText));
  for (int i = 0; i < montres; ++i) {
    const QRect cadre(XDuPanneau(i), 1, Panneaux::descriptions[i].largeur - 2, hauteur - 2);
    if (!event->region().intersects(Cadre(i))) continue;
    // Replaces the previous panel's clip; the one-unit inset keeps a long text off the border.
    p.setClipRect(cadre.adjusted(1, 1, -1, -1));
    p.drawText(QPoint(cadre.left() + 2, ligne_de_base), Texte(i));
  }
}
