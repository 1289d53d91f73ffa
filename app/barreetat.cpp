#include "app/barreetat.h"

#include <qdrawutil.h>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

BarreEtat::BarreEtat(const Panneaux& panneaux, QWidget* parent)
    : QStatusBar(parent), panneaux_(panneaux) {
  setObjectName("StatusBar");
  setFixedHeight(19);
  setSizeGripEnabled(true);
}

void BarreEtat::SetEtat(int index, const QString& texte) {
  if (etats_[index] == texte) return;
  etats_[index] = texte;
  update();
}

QString BarreEtat::Texte(int index) const {
  if (!etats_[index].isEmpty()) return etats_[index];
  const QString point = QLocale().decimalPoint();
  const char separateur = point.size() == 1 ? point.at(0).toLatin1() : '.';
  return QString::fromStdString(panneaux_.Texte(index, separateur ? separateur : '.'));
}

void BarreEtat::Presenter() {
  bool change = false;
  for (int i = 0; i < Panneaux::nombre; ++i) {
    if (panneaux_.Rempli(i) != remplis_[i] || (remplis_[i] && panneaux_.Valeur(i) != montres_[i])) {
      change = true;
      remplis_[i] = panneaux_.Rempli(i);
      montres_[i] = panneaux_.Valeur(i);
    }
  }
  if (change) update();
}

void BarreEtat::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  int x = 0;
  for (int i = 0; i < Panneaux::nombre; ++i) {
    const QRect cadre(x, 1, Panneaux::descriptions[i].largeur - 2, height() - 2);
    qDrawShadePanel(&p, cadre, palette(), true, 1);
    p.setPen(palette().color(QPalette::WindowText));
    p.setClipRect(cadre.adjusted(1, 1, -1, -1));
    p.drawText(cadre.adjusted(3, 0, -1, 0), Qt::AlignVCenter | Qt::AlignLeft, Texte(i));
    p.setClipping(false);
    x += Panneaux::descriptions[i].largeur;
  }
}
