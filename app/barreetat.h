#pragma once

#include <QPixmap>
#include <QStatusBar>
#include <cstdint>

#include "views/panneaux.h"

// The status bar: 19 panels of fixed widths whose numbers become text only
// when the bar is painted.
class BarreEtat : public QStatusBar {
 public:
  // Room a panel gives around its text: the gap to the next panel, the
  // sunken border on both sides, and a pixel of margin either side.
  static constexpr int marges = 6;

  BarreEtat(const Panneaux& panneaux, QWidget* parent);

  // The font the panels are sized for.
  static QFont Police();

  QString Texte(int index) const;
  // Schedules a repaint of the panels whose text changed (bits 1 << index).
  void Presenter(std::uint32_t panneaux);
  // Where the panels end: the size grip's left edge, or the bar's width.
  int Limite() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The bar without its texts, panels up to limite: background and sunken
  // borders, drawn once for a size and look, then copied where repainted.
  const QPixmap& Fond(int limite);
  QPixmap fond_;
  int limite_fond_ = -1;

  const Panneaux& panneaux_;
};
