#include "app/boite.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace {

// The title bar's icon and its three buttons, with their spacing.
constexpr int decor_titre = 120;

}  // namespace

int LargeurPourLeTitre(const QString& titre) {
  QFont police = QApplication::font();
  police.setBold(true);
  return QFontMetrics(police).horizontalAdvance(titre) + decor_titre;
}

void ElargirPourLeTitre(QMessageBox& boite) {
  auto* grille = qobject_cast<QGridLayout*>(boite.layout());
  if (!grille) return;
  // A message box fixes its own size from its layout's minimum width.
  grille->addItem(new QSpacerItem(LargeurPourLeTitre(boite.windowTitle()), 0, QSizePolicy::Fixed,
                                  QSizePolicy::Fixed),
                  grille->rowCount(), 0, 1, grille->columnCount());
}
