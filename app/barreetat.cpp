#include "app/barreetat.h"

#include <qdrawutil.h>
#include <QLocale>
#include <QPaintEvent>
#include <QPainter>
#include <QSizeGrip>

BarreEtat::BarreEtat(const Panneaux& panneaux, QWidget* parent)
    : QStatusBar(parent), panneaux_(panneaux) {
  setObjectName("StatusBar");
  setFont(Police());
  setFixedHeight(19);
  setSizeGripEnabled(true);
}

void BarreEtat::SetEtat(int index, const QString& texte) {
  if (etats_[index] == texte) return;
  etats_[index] = texte;
  update();
}

QFont BarreEtat::Police() {
  QFont police;
  police.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
  police.setStyleHint(QFont::SansSerif);
  police.setPixelSize(10);
  return police;
}

QString BarreEtat::Texte(int index) const {
  if (!etats_[index].isEmpty()) return etats_[index];
  const QString point = QLocale().decimalPoint();
  const char separateur = point.size() == 1 ? point.at(0).toLatin1() : '.';
  return QString::fromStdString(panneaux_.Texte(index, separateur ? separateur : '.'));
}

void BarreEtat::Presenter() {
  int x = 0;
  for (int i = 0; i < Panneaux::nombre; ++i) {
    const int largeur = Panneaux::descriptions[i].largeur;
    if (panneaux_.Rempli(i) != remplis_[i] || (remplis_[i] && panneaux_.Valeur(i) != montres_[i])) {
      remplis_[i] = panneaux_.Rempli(i);
      montres_[i] = panneaux_.Valeur(i);
      update(x, 0, largeur, height());
    }
    x += largeur;
  }
}

int BarreEtat::Limite() const {
  const QSizeGrip* poignee = findChild<QSizeGrip*>();
  return poignee && poignee->isVisible() ? poignee->x() : width();
}

void BarreEtat::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.fillRect(event->rect(), palette().window());
  // A panel that would run under the size grip is left out rather than cut.
  const int limite = Limite();
  // The text's baseline, centred as one line in the panel's height.
  const QFontMetrics fm(font());
  const int ligne_de_base = 1 + (height() - 2 - fm.height()) / 2 + fm.ascent();
  int x = 0;
  for (int i = 0; i < Panneaux::nombre; ++i) {
    const int largeur = Panneaux::descriptions[i].largeur;
    if (x + largeur > limite) break;
    const QRect cadre(x, 1, largeur - 2, height() - 2);
    x += largeur;
    if (!event->region().intersects(cadre)) continue;
    qDrawShadePanel(&p, cadre, palette(), true, 1);
    p.setPen(palette().color(QPalette::WindowText));
    p.setClipRect(cadre.adjusted(1, 1, -1, -1));
    p.drawText(QPoint(cadre.left() + 2, ligne_de_base), Texte(i));
    p.setClipping(false);
  }
}
