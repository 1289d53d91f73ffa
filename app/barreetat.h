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
  // Where the panels end: the size grip's left edge, or the bar's width, in
  // the panels' units.
  int Limite() const;
  // Panel index's frame, in the bar's own units.
  QRect Cadre(int index) const;

  // The panels drawn at echelle of the bar's units (the window's scene in
  // the screen's pixels: all of them in the width that holds its views),
  // the bar's height with them.
  void SetEchelle(double echelle);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // The bar without its texts, panels up to limite: background and sunken
  // borders, drawn once for a size and look, then copied where repainted.
  const QPixmap& Fond(int limite);
  QPixmap fond_;
  int limite_fond_ = -1;

  double echelle_ = 1.0;
  const Panneaux& panneaux_;
};
