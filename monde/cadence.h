#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>

// The show's clock. Show time runs with the wall clock times the speed and
// stands still while the show is paused. The 50 ms tick and the seven-second
// fireworks re-arm fall at fixed points of show time, counted from the
// window's creation, so pausing, stepping or changing the speed never moves
// their phase: at x2 the show is the same, twice as fast.
//
// The clock reads no clock of its own: the caller hands it the wall time of
// each call, then runs the events it gives, one by one, in show-time order.
class Cadence {
 public:
  // Wall time, from any fixed point.
  using Mur = std::chrono::microseconds;
  // Show time, in quarters of a microsecond: every speed maps wall time to it
  // exactly.
  using Spectacle = std::chrono::duration<std::int64_t, std::ratio<1, 4'000'000>>;

  static constexpr Spectacle periode_tick = std::chrono::milliseconds(50);
  static constexpr Spectacle periode_feux = std::chrono::milliseconds(7000);
  // Speeds are powers of two: x1/4, x1/2, x1, x2, x4.
  static constexpr int vitesse_min = -2;
  static constexpr int vitesse_max = 2;
  // After a stall (a long tick, a suspended machine) the show catches up at
  // most this much show time; the rest of the stall is lost as if paused.
  static constexpr Spectacle rattrapage_max = 4 * periode_tick;

  enum class Evenement { tick, feux };

  // Show time 0 at wall time depart, running at x1.
  explicit Cadence(Mur depart);

  // Brings show time up to wall time maintenant (nothing moves while paused).
  void Avancer(Mur maintenant);
  // The next event due at or before the current show time, taken off the
  // schedule; nothing when none is due. At the same instant the tick comes
  // first.
  std::optional<Evenement> Suivant();

  // Each of these brings show time up to maintenant first.
  void Pause(Mur maintenant);
  void Reprendre(Mur maintenant);
  void BasculerPause(Mur maintenant);
  void SetVitesse(int vitesse, Mur maintenant);
  void Accelerer(Mur maintenant) { SetVitesse(vitesse_ + 1, maintenant); }
  void Ralentir(Mur maintenant) { SetVitesse(vitesse_ - 1, maintenant); }

  // While paused: one tick's worth of show time, so exactly one tick falls
  // due, and the fireworks re-arm too when its turn comes in it. Does
  // nothing while the show runs.
  void Pas();

  // The wall clock reads maintenant at the present show time: for a caller
  // that starts handing wall times to a clock it drove without them.
  void Recaler(Mur maintenant) { Ancrer(maintenant); }

  // The wall time at which the next event falls due; nothing while paused.
  std::optional<Mur> Prochain() const;

  // Wall time from one tick to the next at the current speed.
  Mur DureeTick() const { return Mur(periode_tick.count() / Facteur()); }

  bool EnPause() const { return en_pause_; }
  int Vitesse() const { return vitesse_; }
  Spectacle Temps() const { return temps_; }

 private:
  // Show time per microsecond of wall time, in quarters of a microsecond.
  std::int64_t Facteur() const { return std::int64_t{1} << (vitesse_ + 2); }
  void Ancrer(Mur maintenant);

  Spectacle temps_{0};
  Spectacle prochain_tick_ = periode_tick;
  Spectacle prochain_feux_ = periode_feux;
  // Show time stood at ancre_temps_ at wall time ancre_mur_.
  Mur ancre_mur_;
  Spectacle ancre_temps_{0};
  bool en_pause_ = false;
  int vitesse_ = 0;
};
