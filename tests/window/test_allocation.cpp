// The real window's tick allocates nothing of its own: after a warm-up (the
// captions' text images are made on first use), the driver's ticks through
// the real window's canvas, status bar, scroll bars and check marks leave the
// heap alone. Presenting a tick asks Qt for a repaint, which allocates a few
// blocks of its own bookkeeping, the same few whatever was drawn.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <functional>
#include <memory>
#include <new>

#include "app/TForm1.h"
#include "compte_allocations.h"
#include "form_hors_ecran.h"

namespace {

// Off screen, a failure while the window fills its pools is thrown to the
// caller (the headless runner says it in one line), not shown in a box that
// no one could close.
TEST(CreationHorsEcran, UnEchecEstLanceAuLieuDUneBoite) {
  compte_allocations::refuser = Monde::taille_tornade * sizeof(CparticuleTornade);
  EXPECT_THROW(TForm1 form(TForm1::Mode::hors_ecran), std::bad_alloc);
  compte_allocations::refuser = 0;
}

long Allocations() {
  return compte_allocations::nombre.load(std::memory_order_relaxed);
}

class AllocationFenetre : public FormHorsEcran {
 protected:
  void SetUp() override {
    FormHorsEcran::SetUp();
    Touche(Qt::Key_F11);  // four views, axes on
  }

  void Touche(int touche) { form->ActionDuRaccourci(QKeySequence(touche))->trigger(); }

  // Allocations made by tick() over n ticks, the repaints in between (where
  // Qt paints the window) left out, and Timer_feux every 140 ticks.
  long AllocationsSur(int n, const std::function<void()>& tick) {
    long total = 0;
    for (int i = 0; i < n; ++i) {
      QApplication::processEvents();
      const long avant = Allocations();
      tick();
      if (++ticks_ % 140 == 0) form->representation().pilote().Timer_feuxTimer();
      total += Allocations() - avant;
    }
    return total;
  }
  long TicksDuPilote(int n) {
    return AllocationsSur(n, [this] { form->representation().pilote().Timer1Timer(); });
  }
  long TicksPresentes(int n) {
    return AllocationsSur(n, [this] { form->Tick(); });
  }

  int ticks_ = 0;
};

TEST_F(AllocationFenetre, AucuneDansLeTickDeChaqueAnimation) {
  for (int touche : {Qt::Key_F1, Qt::Key_F2, Qt::Key_F3, Qt::Key_F4}) {
    Touche(touche);
    TicksPresentes(60);
    EXPECT_EQ(TicksDuPilote(200), 0) << QKeySequence(touche).toString().toStdString();
  }
}

TEST_F(AllocationFenetre, PresenterCouteLesMemesQuelquesBlocsQuoiQuOnAitDessine) {
  // The baseline: the water jet, whose few droplets change a few tiles.
  Touche(Qt::Key_F1);
  TicksPresentes(100);
  const long jet = TicksPresentes(10);
  Touche(Qt::Key_F4);
  Monde& m = form->representation().pilote().monde();
  for (auto& t : m.tab_tornade) {
    t.etat = libelle::vol;
    t.InitVol(m);
  }
  TicksPresentes(2);
  // All 5000 specks in flight: some 40,000 dots over hundreds of tiles.
  EXPECT_EQ(TicksDuPilote(3), 0);
  // Presenting allocates Qt's dirty regions and the posted update request,
  // never a block per tile or per dot: no more than for the water jet.
  EXPECT_LE(TicksPresentes(10), jet);
}

// Paused and stepped, at x4 and x1/4, zoomed and in full screen, the ticks
// that the show clock runs allocate nothing in the driver, and presenting
// them costs about what presenting the plain ones does (the blocks vary with
// the shape of the regions repainted, so within twice as many).
TEST_F(AllocationFenetre, AucuneDePlusDansLesModesDuSpectacle) {
  Cadence::Mur maintenant{0};
  form->SetHorloge([&maintenant] { return maintenant; });
  Touche(Qt::Key_F4);
  auto touches = [this](std::initializer_list<QKeyCombination> ts) {
    for (QKeyCombination t : ts) form->ActionDuRaccourci(QKeySequence(t))->trigger();
  };
  const auto reveil = [this, &maintenant] {
    maintenant += form->cadence().DureeTick();
    form->Reveil();
  };
  QAction* point = form->ActionDuRaccourci(QKeySequence(Qt::Key_Period));
  const auto pas = [point] { point->trigger(); };
  struct Cas {
    const char* nom;
    std::initializer_list<QKeyCombination> touches;
    bool en_pause;
  };
  AllocationsSur(60, reveil);
  const long ordinaire = AllocationsSur(10, reveil);
  const Cas cas[] = {
      {"x4", {Qt::Key_Plus, Qt::Key_Plus}, false},
      {"x1/4", {Qt::Key_Minus, Qt::Key_Minus, Qt::Key_Minus, Qt::Key_Minus}, false},
      {"paused", {Qt::Key_Space}, true},
      {"zoom x3",
       {Qt::Key_Space, Qt::ControlModifier | Qt::Key_Plus, Qt::ControlModifier | Qt::Key_Plus},
       false},
      {"full screen", {Qt::Key_F12}, false},
  };
  for (const Cas& c : cas) {
    touches(c.touches);
    QApplication::processEvents();
    const std::function<void()> tick = c.en_pause ? std::function<void()>(pas) : reveil;
    AllocationsSur(60, tick);
    EXPECT_EQ(TicksDuPilote(100), 0) << c.nom;
    EXPECT_LE(AllocationsSur(10, tick), 2 * ordinaire) << c.nom;
  }
  EXPECT_TRUE(form->PleinEcran());
  EXPECT_EQ(form->Zoom(), 3);
}

}  // namespace
