#pragma once

#include <QObject>
#include <functional>

#include "monde/cadence.h"

class QTimer;

// The desktop's wall clock and its two wake timers, each every two ticks'
// worth of wall time and one tick apart, so that x4's 12.5 ms fall on whole
// milliseconds. At each wake the window runs what the show clock says fell
// due. The script runner has none: its show moves only with its ticks.
class Reveils : public QObject {
 public:
  using Horloge = std::function<Cadence::Mur()>;

  // The steady clock's time.
  static Cadence::Mur HorlogeMur();

  // horloge: the wall time; cadence: the show clock the wakes follow;
  // reveil: what a wake runs. With minuteries false the timers never start
  // (a window off screen whose test drives the wakes by hand).
  Reveils(Horloge horloge, const Cadence& cadence, std::function<void()> reveil, bool minuteries,
          QObject* parent);

  Cadence::Mur Maintenant() const { return horloge_(); }
  // Sets both wakes for the show clock's next event (none while paused).
  void Planifier();

 private:
  void Sonner(QTimer* minuterie);

  Horloge horloge_;
  const Cadence& cadence_;
  std::function<void()> reveil_;
  bool minuteries_;
  QTimer* minuteries_de_reveil_[2] = {};
};
