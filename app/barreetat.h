#pragma once

#include <QStatusBar>
#include <array>

#include "views/panneaux.h"

// The status bar: 19 panels of fixed widths whose numbers become text only
// when the bar is painted.
class BarreEtat : public QStatusBar {
 public:
  BarreEtat(const Panneaux& panneaux, QWidget* parent);

  QString Texte(int index) const;
  // A text of the window's own in a panel the layout leaves empty (6, 11,
  // 18); empty again with an empty text.
  void SetEtat(int index, const QString& texte);
  // Schedules a repaint if any panel changed since the last one.
  void Presenter();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const Panneaux& panneaux_;
  std::array<double, Panneaux::nombre> montres_{};
  std::array<bool, Panneaux::nombre> remplis_{};
  std::array<QString, Panneaux::nombre> etats_;
};
