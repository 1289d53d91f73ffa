#include "app/reveils.h"

#include <QTimer>
#include <algorithm>
#include <utility>

namespace {

// How late a wake may come and keep its timer's phase: the wakes are set in
// whole milliseconds, rounded up, and the event loop takes a moment.
constexpr Cadence::Mur retard_max = std::chrono::milliseconds(3);

}  // namespace

Cadence::Mur Reveils::HorlogeMur() {
  return std::chrono::duration_cast<Cadence::Mur>(
      std::chrono::steady_clock::now().time_since_epoch());
}

Reveils::Reveils(Horloge horloge, const Cadence& cadence, std::function<void()> reveil,
                 bool minuteries, QObject* parent)
    : QObject(parent),
      horloge_(std::move(horloge)),
      cadence_(cadence),
      reveil_(std::move(reveil)),
      minuteries_(minuteries) {
  for (QTimer*& minuterie : minuteries_de_reveil_) {
    minuterie = new QTimer(this);
    minuterie->setObjectName(&minuterie == &minuteries_de_reveil_[0] ? "Reveil_pair"
                                                                     : "Reveil_impair");
    minuterie->setTimerType(Qt::PreciseTimer);
    connect(minuterie, &QTimer::timeout, this, [this, minuterie] { Sonner(minuterie); });
  }
}

void Reveils::Sonner(QTimer* minuterie) {
  // A wake is set for the next event. Once repeating, a timer keeps the
  // phase of its first wake: if that one came late (the program was busy,
  // as while the window first shows), every later tick would too, and the
  // ticks would alternate short and long gaps. So a late wake sets both
  // wakes again from the show clock.
  const auto prevu = cadence_.Prochain();
  if (prevu && horloge_() - *prevu > retard_max) {
    reveil_();
    return Planifier();
  }
  // Set for its first tick; from then on every two ticks, with no drift.
  if (minuterie->isSingleShot()) {
    minuterie->setSingleShot(false);
    minuterie->start(
        std::chrono::duration_cast<std::chrono::milliseconds>(2 * cadence_.DureeTick()));
  }
  reveil_();
}

void Reveils::Planifier() {
  for (QTimer* minuterie : minuteries_de_reveil_) minuterie->stop();
  const auto prochain = cadence_.Prochain();
  if (!minuteries_ || !prochain) return;
  const Cadence::Mur maintenant = horloge_();
  for (int i = 0; i < 2; ++i) {
    // Never before the tick: whole milliseconds, rounded up.
    const auto attente = *prochain + i * cadence_.DureeTick() - maintenant;
    const auto ms = std::max<long long>(0, (attente.count() + 999) / 1000);
    minuteries_de_reveil_[i]->setSingleShot(true);
    minuteries_de_reveil_[i]->start(std::chrono::milliseconds(ms));
  }
}
