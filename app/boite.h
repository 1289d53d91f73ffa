#pragma once

class QMessageBox;
class QString;

// The width a window needs for its title bar to show the whole title: the
// title in a bold title-bar font, plus the window manager's icon and buttons.
int LargeurPourLeTitre(const QString& titre);

// Widens a message box to LargeurPourLeTitre of its title: Qt sizes message
// boxes for their text, and a window manager then cuts a longer title.
void ElargirPourLeTitre(QMessageBox& boite);
