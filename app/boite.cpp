/*
 * Builds a small text dialog whose minimum width comes from its title rather than its message.
 * CreerBoite returns it without showing it, and measures the title through LargeurPourLeTitre.
 */
#include "app/boite.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The title bar's icon and its three buttons, with their spacing.
constexpr int decor_titre = 120;

}  // namespace

int LargeurPourLeTitre(const QString& titre) {
  QFont police = QApplication::font();
  police.setBold(true);
  // A title measuring 200 pixels gives 200 + 120 = 320.
  return QFontMetrics(police).horizontalAdvance(titre) + decor_titre;
}

QDialog* CreerBoite(const QString& titre, const QString& texte, QWidget* parent) {
  auto* boite = new QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                        Qt::WindowMinimizeButtonHint |
                                        Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  // Closing the box destroys it, so the returned pointer must not be used after that.
  boite->setAttribute(Qt::WA_DeleteOnClose);
  boite->setWindowTitle(titre);
  // The window's font is the scene's; the box keeps the application's.
  boite->setFont(QApplication::font());
  auto* colonne = new QVBoxLayout(boite);
  auto* message = new QLabel(texte, boite);
  message->setObjectName("texte");
  message->setTextInteractionFlags(Qt::TextSelectableByMouse);
  colonne->addWidget(message);
  auto* boutons = new QDialogButtonBox(QDialogButtonBox::Ok, boite);
  QObject::connect(boutons, &QDialogButtonBox::accepted, boite, &QDialog::accept);
  colonne->addWidget(boutons);
  // Only a lower bound: a longer message can still make the layout wider.
  boite->setMinimumWidth(LargeurPourLeTitre(titre));
  return boite;
}
