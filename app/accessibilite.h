#pragma once

#include <QScrollBar>
#include <QString>
#include <string>
#include <string_view>

class QAction;
class BarreEtat;
class QKeyEvent;

// What the window tells a screen reader (through Qt's accessibility, AT-SPI
// on Linux) beyond what Qt's own widgets tell: the bars' names and the value
// their status panels show, the status bar's panels one by one, the scene as
// a canvas, the check marks as check boxes and the two views as a choice of
// one.

// A scroll bar of the scroll panel: its position is a scroll parameter whose
// opposite the status bar shows (up raises it). A screen reader is given that
// shown value, and the name of its panel ("Scroll X"); its keys step it as
// the window's model says (a slider's keys).
class BarreDeScroll final : public QScrollBar {
 public:
  BarreDeScroll(const QString& nom_accessible, QWidget* parent);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

// Installs, once per program, the accessible interfaces of the window's own
// widgets and items.
void InstallerAccessibilite();

// What the scene shows, as a screen reader reads it when it comes to the
// scene; nothing is said when it changes.
void DecrireLaScene(QWidget* scene, const std::string& description);

// Says this once to a screen reader, wherever the keyboard's focus is.
void Annoncer(QWidget* fenetre, std::string_view texte);
