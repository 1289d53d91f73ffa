// The tick allocates nothing: after FormCreate and a warm-up, ticks of every
// animation in one and four views, the fireworks' timer and the commands
// that change no text leave the heap alone; and so does the show's sound,
// once turned on.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "compte_allocations.h"
#include "fenetre_memoire.h"
#include "monde/cadence.h"
#include "monde/representation.h"

namespace {

// The in-memory window without its log of the texts written: the log is the
// tests' own and allocates.
class FenetreSansJournal : public FenetreMemoire {
 public:
  void TextOut(int, int, std::string_view) override {}
};

// The count only grows, since frees are not subtracted, so the difference of two readings is the
// number of allocations made between them, even of blocks already released.
long Allocations() {
  return compte_allocations::nombre.load(std::memory_order_relaxed);
}

class Allocation : public ::testing::Test {
 protected:
  Allocation() {
    p.FormCreate();
    p.FormResize(f.Width(), f.Height());
  }

  // Ticks as the timers give them: Timer_feux every 140 ticks of Timer1.
  void Ticks(int n) {
    // ticks_ runs on from one call to the next, so a warm-up shifts the phase: after 50 ticks, the
    // next 300 reach the fireworks' timer at 140 and 280.
    for (int i = 0; i < n; ++i) {
      p.Timer1Timer();
      if (++ticks_ % 140 == 0) p.Timer_feuxTimer();
    }
  }

  // The std::function is built before the first reading and destroyed after the second, so
  // whatever it allocates for its captures stays out of the result.
  long AllocationsPendant(const std::function<void()>& code) {
    const long avant = Allocations();
    code();
    return Allocations() - avant;
  }

  FenetreSansJournal f;
  Pilote& p = f.pilote;
  int ticks_ = 0;
};

// Guards the tests below: their zeros would prove nothing if the counter never moved.
TEST_F(Allocation, LeCompteurVoitLesAllocationsDuProgramme) {
  // The About box's texts are built: the replaced functions are the ones used.
  EXPECT_GT(AllocationsPendant([] { (void)Pilote::AproposTexte(); }), 0);
}

TEST_F(Allocation, AucuneDansLesTicksDeChaqueAnimation) {
  struct Cas {
    const char* nom;
    void (*commande)(Pilote&);
    int echauffement, mesure;
  };
  // The measured lengths take in the fireworks' timer at any phase: 420 ticks hold exactly three
  // of its periods of 140, and 300 hold at least two.
  const Cas cas[] = {
      {"jet d'eau", [](Pilote& q) { q.Jetdeau_menuClick(); }, 50, 300},
      {"volcan", [](Pilote& q) { q.Volcan_menuClick(); }, 50, 300},
      {"feux", [](Pilote& q) { q.Feuxdartifice_menuClick(); }, 50, 420},
      {"tornade", [](Pilote& q) { q.tornade_menuClick(); }, 100, 900},
  };
  // The same world serves all eight runs, so each animation starts from what the previous one left
  // behind.
  for (const Cas& c : cas) {
    for (const bool quatre_vues : {false, true}) {
      if (quatre_vues) {
        p.Vues2D_menuClick();
      } else {
        p.vue3d_seule_menuClick();
      }
      c.commande(p);
      // The view change, the command and these ticks come before the measure, so what they
      // allocate on first use is not counted.
      Ticks(c.echauffement);
      EXPECT_EQ(AllocationsPendant([&] { Ticks(c.mesure); }), 0)
          << c.nom << (quatre_vues ? ", four views" : ", one view");
    }
  }
}

TEST_F(Allocation, AucuneAvecLesCinqMilleBrinsEnVol) {
  p.Vues2D_menuClick();
  p.tornade_menuClick();
  // The flight is forced on every element instead of waiting for the animation to launch them, so
  // the measured ticks carry the full load from the start.
  for (auto& t : f.monde.tab_tornade) {
    t.etat = libelle::vol;
    t.InitVol(f.monde);
  }
  Ticks(1);
  EXPECT_EQ(AllocationsPendant([this] { Ticks(5); }), 0);
}

TEST_F(Allocation, AucuneDansLesCommandesSansTexte) {
  p.tornade_menuClick();
  Ticks(20);
  const long n = AllocationsPendant([this] {
    p.Jetdeau_menuClick();
    p.Volcan_menuClick();
    p.Feuxdartifice_menuClick();
    p.tornade_menuClick();
    p.bt_jeteauClick();
    p.Vues2D_menuClick();
    p.vue3d_seule_menuClick();
    p.Afficherlesaxes_menuClick();
    p.Afficherlesaxes_menuClick();
    f.SetPosition(Barre::x, 7);
    f.SetPosition(Barre::y, -20);
    f.SetPosition(Barre::z, 25);
    p.FormResize(f.Width(), f.Height());
    // Called directly because the ticks would not reach it: 20 + 3 is short of 140.
    p.Timer_feuxTimer();
    Ticks(3);
  });
  EXPECT_EQ(n, 0);
}

TEST_F(Allocation, AucuneQuandLHorlogeDuSpectacleMeneLesTicks) {
  using std::chrono::milliseconds;
  Cadence c(Cadence::Mur(0));
  Cadence::Mur t(0);
  // Empties the clock's queue of due events. It has to follow each advance or step, or the events
  // would wait and run later than they fell due.
  auto vider = [&] {
    while (const auto e = c.Suivant()) {
      if (*e == Cadence::Evenement::tick) {
        p.Timer1Timer();
      } else {
        p.Timer_feuxTimer();
      }
    }
  };
  // Moves the fake wall clock on in steps of 5 ms. t is shared by all the calls, so each run
  // starts where the last one ended.
  auto courir = [&](milliseconds duree) {
    for (const Cadence::Mur fin = t + duree; t < fin;) {
      t += milliseconds(5);
      c.Avancer(t);
      vider();
    }
  };
  p.Feuxdartifice_menuClick();
  courir(milliseconds(1000));
  const long n = AllocationsPendant([&] {
    c.SetVitesse(Cadence::vitesse_max, t);
    courir(milliseconds(2000));
    c.SetVitesse(Cadence::vitesse_min, t);
    courir(milliseconds(2000));
    c.Pause(t);
    courir(milliseconds(1000));
    // Steps count only while the clock is paused, so they stand between Pause and Reprendre.
    for (int i = 0; i < 10; ++i) {
      c.Pas();
      vider();
    }
    c.Reprendre(t);
    c.SetVitesse(0, t);
    courir(milliseconds(7000));
  });
  EXPECT_EQ(n, 0);
  // Shows that the clock really ran, in ms of show time: 1000, then 2000 x 4, 2000 / 4, none in
  // the pause, 10 steps of 50, and 7000, or 17,000 in all.
  EXPECT_GT(c.Temps(), std::chrono::milliseconds(15'000));
}

TEST_F(Allocation, AucuneDansLeSon) {
  Representation r(nullptr, 0);
  r.Creer(f);
  r.Disposer({1156, 838, 1160, 842});
  r.Demarrer(Cadence::Mur(0), false);
  r.SetSon(true);
  // Allocated ahead of the measure. 2400 stereo frames are two samples each, and last 50 ms at
  // 48,000 Hz.
  std::vector<std::int16_t> echantillons(2 * 2400);
  auto ticks = [&](int n) {
    for (int i = 0; i < n; ++i) {
      r.Tick();
      // Reads until nothing is left, so the sound of one tick does not pile up into the next.
      while (r.LireSon(echantillons.data(), 2400) > 0) {
      }
    }
  };
  for (const Commande c :
       {Commande::jet_d_eau, Commande::volcan, Commande::feux, Commande::tornade}) {
    r.Executer(c, Cadence::Mur(0));
    ticks(20);
    // The first SetSon(true) came before the measure; switching off and on again here checks that
    // a later start takes nothing from the heap either. The local ticks only call Tick, so the
    // fireworks' timer is fired by hand.
    EXPECT_EQ(AllocationsPendant([&] {
                ticks(150);
                r.Feux();
                ticks(30);
                r.SetSon(false);
                r.SetSon(true);
                ticks(10);
              }),
              0)
        << static_cast<int>(c);
  }
  r.Detruire();
}

}  // namespace
