#include "app/barreetat.h"

#include <qdrawutil.h>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QSizeGrip>

#include "app/accessibilite.h"
#include "monde/controles.h"

BarreEtat::BarreEtat(const Panneaux& panneaux, QWidget* parent)
    : QStatusBar(parent), panneaux_(panneaux) {
  setObjectName("StatusBar");
  setFont(Police());
  setFixedHeight(19);
  setSizeGripEnabled(true);
  setAccessibleName(QString::fromUtf8(nom_barre_etat));
}

QFont BarreEtat::Police() {
  QFont police;
  police.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  police.setStyleHint(QFont::SansSerif);
  police.setPixelSize(10);
  return police;
}

QString BarreEtat::Texte(int index) const {
  const QString point = QLocale().decimalPoint();
  const char separateur = point.size() == 1 ? point.at(0).toLatin1() : '.';
  return QString::fromStdString(panneaux_.Texte(index, separateur ? separateur : '.'));
}

void BarreEtat::Presenter() {
  int x = 0;
  for (int i = 0; i < Panneaux::nombre; ++i) {
    const int largeur = Panneaux::descriptions[i].largeur;
    if (panneaux_.Rempli(i) != remplis_[i] || (remplis_[i] && panneaux_.Valeur(i) != montres_[i]) ||
        panneaux_.Etat(i) != etats_montres_[i]) {
      remplis_[i] = panneaux_.Rempli(i);
      montres_[i] = panneaux_.Valeur(i);
      // A state of the show (pause, speed, zoom) is told to a screen reader
      // as it changes; the numbers, echoed every tick, are read when asked.
      const bool etat = panneaux_.Etat(i) != etats_montres_[i];
      etats_montres_[i] = panneaux_.Etat(i);
      update(x, 0, largeur, height());
      if (etat) AnnoncerPanneau(this, i);
    }
    x += largeur;
  }
}

int BarreEtat::Limite() const {
  const QSizeGrip* poignee = findChild<QSizeGrip*>();
  return poignee && poignee->isVisible() ? poignee->x() : width();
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
  int x = 0;
  for (int i = 0; i < Panneaux::Montres(limite); ++i) {
    const int largeur = Panneaux::descriptions[i].largeur;
    qDrawShadePanel(&p, QRect(x, 1, largeur - 2, height() - 2), palette(), true, 1);
    x += largeur;
  }
  return fond_;
}

void BarreEtat::changeEvent(QEvent* event) {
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
  // The text's baseline, centred as one line in the panel's height.
  const QFontMetrics fm(font());
  const int ligne_de_base = 1 + (height() - 2 - fm.height()) / 2 + fm.ascent();
  p.setPen(palette().color(QPalette::WindowText));
  int x = 0;
  for (int i = 0; i < montres; ++i) {
    const int largeur = Panneaux::descriptions[i].largeur;
    const QRect cadre(x, 1, largeur - 2, height() - 2);
    x += largeur;
    if (!event->region().intersects(cadre)) continue;
    p.setClipRect(cadre.adjusted(1, 1, -1, -1));
    p.drawText(QPoint(cadre.left() + 2, ligne_de_base), Texte(i));
  }
}
