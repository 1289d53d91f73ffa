// The show's sound: the same samples on every processor (the hashes below
// are checked on x86, on ARM64 under qemu and in WebAssembly under Node),
// from the world as it is, without changing it; silence where nothing
// moves; each burst placed where it happens; and the queue a front end
// takes it from.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "monde/representation.h"
#include "son/file_son.h"
#include "son/lecture.h"
#include "son/synthe.h"
#include "son/wav.h"
#include "views/toile.h"

namespace {

using Mur = Cadence::Mur;
constexpr std::size_t T = Synthetiseur::trames_par_tick;

// A canvas that draws nothing: the sound needs none of the pixels.
struct ToileMuette : Toile {
  void Pen(int, std::int32_t) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void TextOut(int, int, std::string_view) override {}
  void Repaint() override {}
};

using Trames = std::vector<std::int16_t>;

// A show in the runner's window size, without the wall clock unless asked.
struct Show {
  explicit Show(std::uint32_t graine = 0, bool horloge_murale = false) : s(nullptr, graine) {
    s.Creer(toile);
    s.Disposer({1156, 838, 1160, 842});
    s.Demarrer(Mur(0), horloge_murale);
  }
  // Every frame waiting.
  Trames Prendre() {
    Trames t(2 * s.SonEnAttente());
    EXPECT_EQ(s.LireSon(t.data(), t.size() / 2), t.size() / 2);
    return t;
  }
  // n ticks, each taken as it comes: the sound of each, one after the other.
  Trames Ticks(int n) {
    Trames t;
    for (int i = 0; i < n; ++i) {
      s.Tick();
      const Trames tick = Prendre();
      EXPECT_EQ(tick.size(), s.EnPause() ? 0 : 2 * T) << "tick " << i;
      t.insert(t.end(), tick.begin(), tick.end());
    }
    return t;
  }

  ToileMuette toile;
  Representation s;
};

// FNV-1a over the samples as a WAV file holds them.
std::uint64_t Empreinte(const Trames& t) {
  std::vector<std::uint8_t> octets(2 * t.size());
  wav::Octets(t.data(), t.size(), octets.data());
  std::uint64_t h = 14695981039346656037ull;
  for (const std::uint8_t o : octets) {
    h ^= o;
    h *= 1099511628211ull;
  }
  return h;
}

int Crete(const Trames& t, std::size_t debut = 0, std::size_t fin = SIZE_MAX) {
  int crete = 0;
  for (std::size_t i = debut; i < std::min(fin, t.size()); ++i) {
    crete = std::max(crete, std::abs(static_cast<int>(t[i])));
  }
  return crete;
}

// The energy of each channel over frames debut..fin.
std::array<double, 2> Energies(const Trames& t, std::size_t debut, std::size_t fin) {
  std::array<double, 2> e{};
  for (std::size_t i = 2 * debut; i < std::min(2 * fin, t.size()); ++i) {
    e[i % 2] += static_cast<double>(t[i]) * t[i];
  }
  return e;
}

TEST(Son, LeFichierWav) {
  const auto e = wav::Entete(480'000);
  const std::array<std::uint8_t, 44> attendu = {
      'R',  'I',  'F', 'F', 0x24, 0x4c, 0x1d, 0x00, 'W', 'A',  'V',  'E',  'f',  'm',  't',
      ' ',  16,   0,   0,   0,    1,    0,    2,    0,   0x80, 0xbb, 0x00, 0x00, 0x00, 0xee,
      0x02, 0x00, 4,   0,   16,   0,    'd',  'a',  't', 'a',  0x00, 0x4c, 0x1d, 0x00};
  EXPECT_EQ(e, attendu);
  const std::int16_t echantillons[] = {0x1234, -2, -32768, 32767};
  std::array<std::uint8_t, 8> octets{};
  wav::Octets(echantillons, 4, octets.data());
  EXPECT_EQ(octets, (std::array<std::uint8_t, 8>{0x34, 0x12, 0xfe, 0xff, 0x00, 0x80, 0xff, 0x7f}));

  for (const char* nom : {"a.wav", "A.WAV", "dir/x.Wav", "..wav", "b.webp.wav"}) {
    EXPECT_TRUE(wav::Nomme(nom)) << nom;
  }
  for (const char* nom : {".wav", "dir/.wav", "a.wave", "a.wav/", "a.webp", "wav", ""}) {
    EXPECT_FALSE(wav::Nomme(nom)) << nom;
  }
}

// Each animation's sound over 200 ticks from its key, and the fireworks
// re-armed at the 140th: the same bytes everywhere. Another seed, other
// bytes.
TEST(Son, LesMemesEchantillonsPartout) {
  struct Cas {
    const char* nom;
    Commande animation;
    bool quatre_vues;
    std::uint64_t empreinte;
  };
  const Cas cas[] = {
      {"jet", Commande::jet_d_eau, false, 0x9884044c996a136e},
      {"volcan", Commande::volcan, true, 0x5aaa2ef86e05f5cc},
      {"feux", Commande::feux, false, 0xde8b773fd3a8ba32},
      {"tornade", Commande::tornade, true, 0x82f90d1166fe3f6f},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Show show;
    show.s.SetSon(true);
    if (c.quatre_vues) show.s.Executer(Commande::vues_2d, Mur(0));
    show.s.Executer(c.animation, Mur(0));
    Trames t = show.Ticks(140);
    show.s.Feux();
    const Trames fin = show.Ticks(60);
    t.insert(t.end(), fin.begin(), fin.end());
    ASSERT_EQ(t.size(), 2 * 200 * T);
    EXPECT_GT(Crete(t), 1000);
    EXPECT_EQ(Empreinte(t), c.empreinte) << std::hex << "0x" << Empreinte(t);
  }

  Show autre(1);
  autre.s.SetSon(true);
  autre.s.Executer(Commande::feux, Mur(0));
  const std::uint64_t h = Empreinte(autre.Ticks(60));
  Show meme(0);
  meme.s.SetSon(true);
  meme.s.Executer(Commande::feux, Mur(0));
  EXPECT_NE(h, Empreinte(meme.Ticks(60)));
}

// The sound reads the world and never changes it: every particle, the
// generator, the centres and the panels are what they are without it.
TEST(Son, LeMondeResteLeMeme) {
  Show avec, sans;
  avec.s.SetSon(true);
  for (Show* show : {&avec, &sans}) {
    for (const Commande c :
         {Commande::jet_d_eau, Commande::volcan, Commande::feux, Commande::tornade}) {
      show->s.Executer(c, Mur(0));
      for (int i = 0; i < 150; ++i) {
        show->s.Tick();
        show->Prendre();
      }
      show->s.Feux();
    }
  }
  const Monde& a = avec.s.monde();
  const Monde& b = sans.s.monde();
  auto pareils = [](const auto& p, const auto& q) {
    if (p.size() != q.size()) return false;
    for (std::size_t i = 0; i < p.size(); ++i) {
      const Cparticule &x = p[i], &y = q[i];
      const bool egaux = std::memcmp(&x.x, &y.x, 9 * sizeof(double)) == 0 && x.rouge == y.rouge &&
                         x.vert == y.vert && x.bleu == y.bleu && x.etat == y.etat &&
                         x.compteur == y.compteur && x.taille == y.taille;
      if (!egaux) return false;
    }
    return true;
  };
  EXPECT_TRUE(pareils(a.tab_jeteau, b.tab_jeteau));
  EXPECT_TRUE(pareils(a.tab_volcan, b.tab_volcan));
  EXPECT_TRUE(pareils(a.tab_boule, b.tab_boule));
  EXPECT_TRUE(pareils(a.tab_saule, b.tab_saule));
  EXPECT_TRUE(pareils(a.tab_tornade, b.tab_tornade));
  EXPECT_EQ(a.hasard.graine_hasard, b.hasard.graine_hasard);
  EXPECT_EQ(std::memcmp(&a.centre_boule, &b.centre_boule, sizeof(Centre)), 0);
  EXPECT_EQ(std::memcmp(&a.centre_saule, &b.centre_saule, sizeof(Centre)), 0);
  for (int i = 0; i < Panneaux::nombre; ++i) {
    EXPECT_EQ(a.panneaux.Texte(i), b.panneaux.Texte(i)) << "panel " << i;
  }
}

// No animation: silence, a tick's frames a tick. Paused: no tick, no sound;
// a step: one tick's. Off: nothing.
TEST(Son, SilenceEtPause) {
  Show show;
  show.s.SetSon(true);
  const Trames vide = show.Ticks(20);
  ASSERT_EQ(vide.size(), 2 * 20 * T);
  EXPECT_EQ(Crete(vide), 0);

  show.s.Executer(Commande::feux, Mur(0));
  show.Ticks(30);
  show.s.Executer(Commande::pause, Mur(0));
  EXPECT_TRUE(show.Ticks(5).empty());
  show.s.Executer(Commande::pas, Mur(0));
  const Trames pas = show.Prendre();
  ASSERT_EQ(pas.size(), 2 * T);
  EXPECT_GT(Crete(pas), 1000);

  show.s.Executer(Commande::pause, Mur(0));
  show.s.SetSon(false);
  EXPECT_FALSE(show.s.SonActif());
  show.s.Tick();
  EXPECT_EQ(show.s.SonEnAttente(), 0u);
}

// On the wall clock: a call that runs two late ticks leaves both ticks'
// sound; a front end that takes none keeps the last ticks', the rest
// dropped and counted.
TEST(Son, LaFileDuFrontal) {
  using std::chrono::milliseconds;
  Show show(0, true);
  show.s.SetSon(true);
  show.s.Executer(Commande::jet_d_eau, Mur(0));
  EXPECT_EQ(show.s.Horloge(Mur(milliseconds(100))).ticks, 2);
  EXPECT_EQ(show.s.SonEnAttente(), 2 * T);

  // The same show taken tick by tick, beside.
  Show reference(0, true);
  reference.s.SetSon(true);
  reference.s.Executer(Commande::jet_d_eau, Mur(0));
  Trames tout;
  constexpr int ticks = 20;
  for (int i = 1; i <= ticks; ++i) {
    reference.s.Horloge(Mur(milliseconds(50 * i)));
    const Trames t = reference.Prendre();
    tout.insert(tout.end(), t.begin(), t.end());
  }
  for (int i = 3; i <= ticks; ++i) show.s.Horloge(Mur(milliseconds(50 * i)));
  EXPECT_EQ(show.s.SonEnAttente(), FileSon::capacite);
  EXPECT_EQ(show.s.SonPerdu(), ticks * T - FileSon::capacite);
  const Trames gardees = show.Prendre();
  EXPECT_TRUE(std::equal(gardees.begin(), gardees.end(), tout.end() - gardees.size()));
  // Taken in pieces of any size, in order.
  show.s.Horloge(Mur(milliseconds(50 * (ticks + 1))));
  Trames morceaux(2 * T);
  EXPECT_EQ(show.s.LireSon(morceaux.data(), 1000), 1000u);
  EXPECT_EQ(show.s.LireSon(morceaux.data() + 2000, 5000), T - 1000);
  reference.s.Horloge(Mur(milliseconds(50 * (ticks + 1))));
  EXPECT_EQ(morceaux, reference.Prendre());
}

// Started afresh, the sound hears only what happens from then on: the
// ball's burst (its 25th tick) is a bang to a synthesizer started before
// it, and nothing to one started after it, on the same world.
TEST(Son, UnEclatDejaPartiNEstPasUnEclat) {
  Show show;
  show.s.Executer(Commande::feux, Mur(0));
  for (int i = 0; i < 24; ++i) show.s.Tick();
  // The ball alone: the willow's rocket out of the way.
  auto boule_seule = [&] {
    Monde m = show.s.monde();
    for (auto& p : m.tab_saule) p.etat = libelle::destruction;
    return m;
  };
  const Monde avant = boule_seule();
  show.s.Tick();
  const Monde apres = boule_seule();
  ASSERT_EQ(avant.tab_boule[0].etat, libelle::lancement);
  ASSERT_EQ(apres.tab_boule[0].etat, libelle::Explosion);

  Trames t(2 * T);
  Synthetiseur avant_l_eclat(0);
  avant_l_eclat.Demarrer(avant);
  avant_l_eclat.Tick(apres, t.data());
  EXPECT_GT(Crete(t), 5000);
  Synthetiseur apres_l_eclat(0);
  apres_l_eclat.Demarrer(apres);
  apres_l_eclat.Tick(apres, t.data());
  EXPECT_EQ(Crete(t), 0);
}

// The rockets sent to the left burst there: the left channel carries most
// of their sound; to the right, the right.
TEST(Son, UnEclatAGaucheSonneAGauche) {
  for (const int px : {-20, 20}) {
    SCOPED_TRACE(px);
    Show show;
    show.s.SetSon(true);
    show.s.Executer(Commande::feux, Mur(0));
    // The bar's position is the negated parameter.
    show.s.Executer(Commande::barre_x, Mur(0), -px);
    const Trames t = show.Ticks(45);
    const auto e = Energies(t, 20 * T, 45 * T);
    const double gauche = e[0], droite = e[1];
    if (px < 0) {
      EXPECT_GT(gauche, 3 * droite);
    } else {
      EXPECT_GT(droite, 3 * gauche);
    }
  }
}

// Played in real time: at x1 the show's own frames; at the other speeds a
// tick's 2,400 frames in 2,400 / speed, a constant staying that constant;
// where the speed changes, no step larger than the sound's own; stopped, a
// fade to silence, and a fade in where it comes back.
TEST(Son, LaLectureEnTempsReel) {
  Show show;
  show.s.SetSon(true);
  show.s.Executer(Commande::feux, Mur(0));
  const Trames brut = show.Ticks(60);
  constexpr std::size_t nombre = 60;

  Lecture x1;
  Trames sortie(2 * Lecture::SortieMax(T));
  for (std::size_t i = 0; i < nombre; ++i) {
    ASSERT_EQ(x1.Convertir(&brut[2 * T * i], T, 0, sortie.data()), T);
    ASSERT_TRUE(std::equal(sortie.begin(), sortie.begin() + 2 * T, brut.begin() + 2 * T * i));
  }

  const Trames constant(2 * T, 1234);
  for (int vitesse = -2; vitesse <= 2; ++vitesse) {
    SCOPED_TRACE(vitesse);
    Lecture l;
    const std::size_t attendu = vitesse >= 0 ? T >> vitesse : T << -vitesse;
    for (int tick = 0; tick < 3; ++tick) {
      ASSERT_EQ(l.Convertir(constant.data(), T, vitesse, sortie.data()), attendu);
    }
    EXPECT_TRUE(std::all_of(sortie.begin(), sortie.begin() + 2 * attendu,
                            [](std::int16_t v) { return v == 1234; }));
  }
  // From speed to speed, it stays that constant.
  Lecture suite;
  suite.Convertir(constant.data(), T, 0, sortie.data());
  for (const int vitesse : {1, -2, 2, -1, 0, 2, 1, -2}) {
    const std::size_t n = suite.Convertir(constant.data(), T / 2 + 1, vitesse, sortie.data());
    EXPECT_TRUE(std::all_of(sortie.begin(), sortie.begin() + 2 * n,
                            [](std::int16_t v) { return v == 1234; }))
        << vitesse;
  }

  // The speeds one after the other, tick by tick: the largest step between
  // two frames where one tick's frames meet the next's is no larger than
  // the largest within the ticks.
  Lecture l;
  Trames joue;
  std::vector<std::size_t> jointures;
  const int vitesses[] = {0, 1, 2, -1, -2, 0, 2, -2, 1, -1};
  for (std::size_t i = 0; i < nombre; ++i) {
    const std::size_t n = l.Convertir(&brut[2 * T * i], T, vitesses[i % 10], sortie.data());
    jointures.push_back(joue.size() / 2);
    joue.insert(joue.end(), sortie.begin(), sortie.begin() + 2 * n);
  }
  const auto pas = [&joue](std::size_t trame) {
    return std::max(std::abs(joue[2 * trame] - joue[2 * trame - 2]),
                    std::abs(joue[2 * trame + 1] - joue[2 * trame - 1]));
  };
  int pas_interieur = 0, pas_jointure = 0;
  for (std::size_t t = 1; t < joue.size() / 2; ++t) {
    const bool jointure = std::find(jointures.begin(), jointures.end(), t) != jointures.end();
    (jointure ? pas_jointure : pas_interieur) = std::max(jointure ? pas_jointure : pas_interieur, pas(t));
  }
  EXPECT_GT(pas_interieur, 0);
  EXPECT_LE(pas_jointure, pas_interieur);

  // Stopped in the middle of a loud tick: down to silence in 5 ms, by small
  // steps; then nothing more to stop; then a fade in.
  Lecture arret;
  std::size_t fort = 0;
  while (Crete(brut, 2 * T * fort, 2 * T * (fort + 1)) < 5000) ++fort;
  const std::size_t n = arret.Convertir(&brut[2 * T * fort], T, 0, sortie.data());
  const int derniere = std::max(std::abs(sortie[2 * n - 2]), std::abs(sortie[2 * n - 1]));
  ASSERT_GT(derniere, 0);
  Trames fondu(2 * Lecture::fondu);
  ASSERT_EQ(arret.Arreter(fondu.data()), Lecture::fondu);
  EXPECT_LE(std::abs(fondu[0] - sortie[2 * n - 2]), derniere / 100 + 1);
  EXPECT_EQ(fondu[2 * Lecture::fondu - 2], 0);
  EXPECT_EQ(fondu[2 * Lecture::fondu - 1], 0);
  EXPECT_EQ(arret.Arreter(fondu.data()), 0u);
  ASSERT_EQ(arret.Convertir(&brut[2 * T * (fort + 1)], T, 0, sortie.data()), T);
  EXPECT_LE(std::abs(sortie[0]), std::abs(brut[2 * T * (fort + 1)]) / 100 + 1);
  EXPECT_TRUE(std::equal(sortie.begin() + 2 * Lecture::fondu, sortie.begin() + 2 * T,
                         brut.begin() + 2 * T * (fort + 1) + 2 * Lecture::fondu));
}

}  // namespace
