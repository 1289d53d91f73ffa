#pragma once

#include <QScrollBar>
#include <QString>

class QAction;
class BarreEtat;

// What the window tells a screen reader (through Qt's accessibility, AT-SPI
// on Linux) beyond what Qt's own widgets tell: the bars' names and the value
// their status panels show, the status bar's panels one by one, the scene as
// a canvas, the check marks as check boxes and the two views as a choice of
// one.

// A scroll bar of the scroll panel: its position is a scroll parameter whose
// opposite the status bar shows (up raises it). A screen reader is given that
// shown value, and the name of its panel ("Scroll X").
class BarreDeScroll final : public QScrollBar {
 public:
  BarreDeScroll(const QString& nom_accessible, QWidget* parent);
};

// Installs, once per program, the accessible interfaces of the window's own
// widgets and items.
void InstallerAccessibilite();

// Tells a screen reader that the status bar's panel of this index now shows
// another text (a state panel: pause, speed, zoom).
void AnnoncerPanneau(BarreEtat* barre, int index);
