// The show clock, driven by a fake wall clock: when the ticks and the
// fireworks re-arm fall due across pauses, steps, speed changes and stalls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "monde/cadence.h"

namespace {

using std::chrono::milliseconds;
using Mur = Cadence::Mur;

struct Vu {
  long long mur_us;
  char evenement;  // 't' for a tick, 'F' for a fireworks re-arm
  bool operator==(const Vu&) const = default;
};

// The clock run as the window runs it: a timer that wakes at Prochain() and
// runs whatever is due, up to wall time fin.
class Horloge {
 public:
  Cadence c{Mur(0)};
  std::vector<Vu> vus;

  void JusquA(Mur fin) {
    for (auto p = c.Prochain(); p && *p <= fin; p = c.Prochain()) {
      c.Avancer(*p);
      Vider(*p);
    }
    c.Avancer(fin);
    Vider(fin);
  }
  void JusquA(milliseconds fin) { JusquA(Mur(fin)); }
  void Vider(Mur maintenant) {
    while (auto e = c.Suivant()) {
      vus.push_back({maintenant.count(), *e == Cadence::Evenement::tick ? 't' : 'F'});
    }
  }
  // The events alone, in order: "ttt...F".
  std::string Suite() const {
    std::string s;
    for (const Vu& v : vus) s += v.evenement;
    return s;
  }
};

// n ticks of the undisturbed show, with the re-arm after every 140th.
std::string SuiteNormale(int ticks) {
  std::string s;
  for (int i = 1; i <= ticks; ++i) s += i % 140 == 0 ? "tF" : "t";
  return s;
}

TEST(Cadence, AVitesseNormaleUnTickToutesLes50msEtLesFeuxApresLe140e) {
  Horloge h;
  h.JusquA(milliseconds(14'100));
  EXPECT_EQ(h.Suite(), SuiteNormale(282));
  EXPECT_EQ(h.vus[0], (Vu{50'000, 't'}));
  EXPECT_EQ(h.vus[139], (Vu{7'000'000, 't'}));
  EXPECT_EQ(h.vus[140], (Vu{7'000'000, 'F'}));
  EXPECT_EQ(h.vus.back(), (Vu{14'100'000, 't'}));
}

TEST(Cadence, LesDeuxMinuteriesSuiventLaVitesse) {
  struct Cas {
    int vitesse;
    long long tick_us;  // wall time between two ticks
  };
  for (const Cas& cas :
       {Cas{-2, 200'000}, Cas{-1, 100'000}, Cas{0, 50'000}, Cas{1, 25'000}, Cas{2, 12'500}}) {
    SCOPED_TRACE(cas.vitesse);
    Horloge h;
    h.c.SetVitesse(cas.vitesse, Mur(0));
    h.JusquA(Mur(300 * cas.tick_us));
    ASSERT_EQ(h.Suite(), SuiteNormale(300));
    for (std::size_t i = 0; i < h.vus.size(); ++i) {
      const long long tick = static_cast<long long>(i < 140 ? i + 1 : i < 281 ? i : i - 1);
      EXPECT_EQ(h.vus[i].mur_us, tick * cas.tick_us) << i;
    }
  }
}

TEST(Cadence, LaPauseGardeLaPhaseDesDeuxMinuteries) {
  Horloge h;
  h.JusquA(milliseconds(6'990));  // 10 ms before tick 140 and the re-arm
  ASSERT_EQ(h.vus.size(), 139u);
  h.c.BasculerPause(Mur(milliseconds(6'990)));
  EXPECT_TRUE(h.c.EnPause());
  EXPECT_EQ(h.c.Prochain(), std::nullopt);
  h.JusquA(milliseconds(3'600'000));
  EXPECT_EQ(h.vus.size(), 139u);
  h.c.BasculerPause(Mur(milliseconds(3'600'000)));
  h.JusquA(milliseconds(3'600'060));
  EXPECT_EQ(h.Suite(), SuiteNormale(141));
  EXPECT_EQ(h.vus[139], (Vu{3'600'010'000, 't'}));
  EXPECT_EQ(h.vus[140], (Vu{3'600'010'000, 'F'}));
  EXPECT_EQ(h.vus[141], (Vu{3'600'060'000, 't'}));
}

TEST(Cadence, UnPasEstUnTickEt50msDeSpectacle) {
  Horloge h;
  h.JusquA(milliseconds(6'990));
  h.c.Pause(Mur(milliseconds(6'990)));
  const auto avant = h.c.Temps();
  // The step crosses 7000 ms: its tick, then the re-arm that falls with it.
  h.c.Pas();
  h.Vider(Mur(milliseconds(7'500)));
  EXPECT_EQ(h.Suite(), SuiteNormale(140));
  EXPECT_EQ(h.c.Temps() - avant, Cadence::periode_tick);
  for (int i = 0; i < 139; ++i) {
    h.c.Pas();
    h.Vider(Mur(milliseconds(8'000 + i)));
  }
  EXPECT_EQ(h.Suite(), SuiteNormale(279));
  h.c.Pas();
  h.Vider(Mur(milliseconds(9'000)));
  EXPECT_EQ(h.Suite(), SuiteNormale(280));
  EXPECT_EQ(h.vus.back().evenement, 'F');
  // Still 10 ms of show time to the next tick once running again.
  h.c.Reprendre(Mur(milliseconds(10'000)));
  h.JusquA(milliseconds(10'010));
  EXPECT_EQ(h.vus.back(), (Vu{10'010'000, 't'}));
  // Running, a step does nothing.
  h.c.Pas();
  h.Vider(Mur(milliseconds(10'011)));
  EXPECT_EQ(h.Suite(), SuiteNormale(281));
}

TEST(Cadence, ChangerDeVitesseEntreDeuxTicksGardeLeTempsDeSpectacleRestant) {
  Horloge h;
  h.JusquA(milliseconds(30));  // 20 ms of show time to the first tick
  h.c.Accelerer(Mur(milliseconds(30)));
  EXPECT_EQ(h.c.Vitesse(), 1);
  EXPECT_EQ(h.c.Prochain(), Mur(milliseconds(40)));
  h.JusquA(milliseconds(35));  // 10 ms of show time left
  h.c.SetVitesse(-2, Mur(milliseconds(35)));
  EXPECT_EQ(h.c.Prochain(), Mur(milliseconds(75)));
  h.JusquA(milliseconds(76));
  EXPECT_EQ(h.vus, (std::vector<Vu>{{75'000, 't'}}));
  // The speeds stop at x1/4 and x4.
  h.c.Ralentir(Mur(milliseconds(80)));
  EXPECT_EQ(h.c.Vitesse(), -2);
  for (int i = 0; i < 6; ++i) h.c.Accelerer(Mur(milliseconds(80)));
  EXPECT_EQ(h.c.Vitesse(), 2);
}

TEST(Cadence, ApresUnArretLeSpectacleReprendSansRafale) {
  Horloge h;
  h.JusquA(milliseconds(100));
  h.c.Avancer(Mur(milliseconds(10'000)));
  h.Vider(Mur(milliseconds(10'000)));
  // At most the catch-up's few ticks, then the show goes on from there.
  EXPECT_EQ(h.vus.size(), 2u + 5u);
  h.JusquA(milliseconds(10'100));
  EXPECT_EQ(h.Suite(), SuiteNormale(9));
  EXPECT_EQ(h.vus[7].mur_us, 10'050'000);
  EXPECT_EQ(h.vus[8].mur_us, 10'100'000);
}

// Whatever the user does, the show is the same sequence: 140 ticks, a
// re-arm, 140 ticks, ..., and show time only moves forward.
TEST(Cadence, LeMemeSpectacleQuoiQueFasseLUtilisateur) {
  Horloge h;
  std::uint32_t graine = 12345;
  auto tirage = [&graine](std::uint32_t n) {
    graine = graine * 134775813u + 1u;
    return static_cast<std::uint32_t>((std::uint64_t{graine} * n) >> 32);
  };
  long long mur = 0;
  auto temps = h.c.Temps();
  for (int i = 0; i < 3000; ++i) {
    mur += tirage(400'000);
    h.JusquA(Mur(mur));
    switch (tirage(5)) {
      case 0:
        h.c.BasculerPause(Mur(mur));
        break;
      case 1:
        h.c.Pas();
        h.Vider(Mur(mur));
        break;
      case 2:
        h.c.Accelerer(Mur(mur));
        break;
      case 3:
        h.c.Ralentir(Mur(mur));
        break;
      default:
        break;
    }
    ASSERT_GE(h.c.Temps(), temps);
    temps = h.c.Temps();
  }
  const auto ticks =
      std::count_if(h.vus.begin(), h.vus.end(), [](const Vu& v) { return v.evenement == 't'; });
  ASSERT_GT(ticks, 1000);
  EXPECT_EQ(h.Suite(), SuiteNormale(static_cast<int>(ticks)).substr(0, h.vus.size()));
  // Every tick due has run: the show stands within one tick of the last.
  EXPECT_LT(h.c.Temps(), Cadence::periode_tick * (ticks + 1));
  EXPECT_GE(h.c.Temps(), Cadence::periode_tick * ticks);
}

}  // namespace
