#pragma once

class QDialog;
class QString;
class QWidget;

// The width a window needs for its title bar to show the whole title: the
// title in a bold title-bar font, plus the window manager's icon and buttons.
int LargeurPourLeTitre(const QString& titre);

// A message box with one OK button and no icon, as a window of its own with
// minimise and maximise buttons (a message box has neither), at least
// LargeurPourLeTitre wide. It is deleted when closed; the caller opens it.
QDialog* CreerBoite(const QString& titre, const QString& texte, QWidget* parent);
