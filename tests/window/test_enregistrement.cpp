// vorlane-headless's recordings read back: one frame a tick at 50 ms,
// looping, each frame against png of the same tick in a second run; and the
// sound, 2,400 frames a tick.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/enregistrement.h"
#include "dossier.h"
#include "lecture_animation.h"
#include "processus.h"
#include "son/wav.h"

namespace {

namespace fs = std::filesystem;

Resultat Executer(const std::string& script) {
  return Lancer({VORLANE_HEADLESS}, script);
}

QImage Png(const std::string& fichier) {
  return QImage(QString::fromStdString(fichier)).convertToFormat(QImage::Format_RGB32);
}

int PixelsDifferents(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return -1;
  if (a == b) return 0;
  int n = 0;
  for (int y = 0; y < a.height(); ++y) {
    const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) n += pa[x] != pb[x];
  }
  return n;
}

TEST(Enregistrement, UneImageParTickEgaleAuPngDuMemeTick) {
  struct Cas {
    const char* debut;  // the script before the recording
    const char* format;
    int inexactes;  // the first frames that may differ from png (GIF's 256 colours)
  };
  const Cas cas[] = {
      // The rockets rising: few colours change at a time.
      {"press F3\ntick 5\n", "webp", 0},
      {"press F3\ntick 5\n", "gif", 0},
      // Mid-burst, the whole window has some 330 colours: the GIF's first
      // frame shows the rarest as their nearest, and the second repairs them.
      {"press F3\ntick 40\n", "webp", 0},
      {"press F3\ntick 40\n", "gif", 1},
      // Nothing moves: still one frame a tick.
      {"tick 3\n", "webp", 0},
      {"tick 3\n", "gif", 0},
  };
  constexpr int n = 12;
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.debut) + c.format);
    const Dossier d("enregistrement");
    const std::string fichier = d / (std::string("r.") + c.format);
    Resultat r = Executer(c.debut + ("record " + fichier + " " + std::to_string(n) + "\n"));
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, "");
    std::string pngs = c.debut;
    for (int i = 0; i < n; ++i) pngs += "tick\npng " + d / (std::to_string(i) + ".png") + "\n";
    r = Executer(pngs);
    ASSERT_EQ(r.statut, 0) << r.erreurs;

    const Animation a = c.format == std::string("webp") ? LireWebp(fichier) : LireGif(fichier);
    ASSERT_TRUE(a.lisible);
    EXPECT_EQ(a.boucles, 0);
    ASSERT_EQ(a.images.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(a.durees_ms, std::vector<int>(n, 50));
    for (int i = 0; i < n; ++i) {
      const int differents = PixelsDifferents(a.images[i], Png(d / (std::to_string(i) + ".png")));
      if (i < c.inexactes) {
        EXPECT_GT(differents, 0) << "frame " << i;
        EXPECT_LT(differents, a.images[i].width() * a.images[i].height() / 1000) << "frame " << i;
      } else {
        EXPECT_EQ(differents, 0) << "frame " << i;
      }
    }
  }
}

// Over its palette's colours, a GIF frame shows the rarest as their nearest;
// the next frame repairs first the pixels shown wrong the longest. Here, on
// a black first frame, the second paints 300 colours, one a pixel, in a
// rectangle they fill (256 colours kept), the third 300 others below them
// (255 kept, the rest of its rectangle transparent): the third repairs every
// pixel the second showed wrong, leaving wrong only some of its own, which
// the fourth, the same picture, repairs.
TEST(Enregistrement, UnGifRepareDAbordLesPixelsFauxDepuisLePlusLongtemps) {
  const Dossier d("gif-retard");
  const std::string fichier = d / "r.gif";
  QImage image(30, 20, QImage::Format_RGB32);
  image.fill(qRgb(0, 0, 0));
  std::vector<QImage> images = {image};
  for (int i = 0; i < 600; ++i) {
    image.setPixel(i % 30, i / 30, qRgb(1 + i % 250, 1 + i / 250 * 80, i < 300 ? 40 : 200));
    if (i == 299 || i == 599) images.push_back(image);
  }
  images.push_back(image);
  {
    Enregistrement enregistrement(fichier, Enregistrement::Format::gif);
    for (const QImage& i : images) enregistrement.Ajouter(i);
    enregistrement.Terminer();
  }
  const Animation a = LireGif(fichier);
  ASSERT_TRUE(a.lisible);
  ASSERT_EQ(a.images.size(), images.size());
  auto faux = [&](int k) {
    std::set<std::pair<int, int>> f;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (a.images[k].pixel(x, y) != images[k].pixel(x, y)) f.insert({x, y});
      }
    }
    return f;
  };
  EXPECT_TRUE(faux(0).empty());
  const auto faux1 = faux(1), faux2 = faux(2);
  EXPECT_EQ(faux1.size(), 300u - 256u);
  EXPECT_EQ(faux2.size(), 300u + faux1.size() - 255u);
  std::size_t encore = 0;
  for (const auto& pixel : faux1) encore += faux2.contains(pixel);
  EXPECT_EQ(encore, 0u) << "pixels the second frame showed wrong that the third still does";
  EXPECT_TRUE(faux(3).empty());
}

TEST(Enregistrement, LeFichierNApparaitQueFini) {
  const Dossier d("fini");
  // Written beside, then renamed: nothing else is left, and the file has the
  // rights any file written by the runner gets.
  Resultat r = Executer("record " + (d / "a.webp") + " 2\npng " + (d / "a.png") + "\n");
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(d.Contenu(), (std::set<std::string>{"a.png", "a.webp"}));
  EXPECT_EQ(fs::status(d / "a.webp").permissions(), fs::status(d / "a.png").permissions());
  // A failure at the very end leaves nothing behind either.
  fs::create_directory(d / "b.gif");
  r = Executer("press F1\nrecord " + (d / "b.gif") + " 3\nflags\n");
  EXPECT_EQ(r.statut, 2);
  EXPECT_EQ(r.sortie, "");
  EXPECT_EQ(r.erreurs,
            "vorlane-headless: line 2: cannot write " + (d / "b.gif") + ": Is a directory\n");
  EXPECT_EQ(d.Contenu(), (std::set<std::string>{"a.png", "a.webp", "b.gif"}));
  EXPECT_TRUE(fs::is_empty(d / "b.gif"));
}

struct Son {
  std::string entete;
  std::vector<std::int16_t> echantillons;  // left and right interleaved
};

Son LireWav(const std::string& fichier) {
  std::ifstream f(fichier, std::ios::binary);
  const std::string octets{std::istreambuf_iterator<char>(f), {}};
  Son son;
  son.entete = octets.substr(0, wav::taille_entete);
  for (std::size_t i = wav::taille_entete; i + 1 < octets.size(); i += 2) {
    son.echantillons.push_back(static_cast<std::int16_t>(
        static_cast<std::uint8_t>(octets[i]) | static_cast<std::uint8_t>(octets[i + 1]) << 8));
  }
  return son;
}

std::string Entete(std::uint32_t trames) {
  const auto e = wav::Entete(trames);
  return std::string(e.begin(), e.end());
}

int Crete(const std::vector<std::int16_t>& echantillons) {
  int crete = 0;
  for (const std::int16_t e : echantillons) crete = std::max(crete, std::abs(int{e}));
  return crete;
}

// Each animation heard for 200 ticks: 480,000 frames, audible; the
// fireworks placed off the middle. A show with nothing running, or paused,
// is silent.
TEST(Enregistrement, LeSonDesTicks) {
  const Dossier d("son");
  struct Cas {
    std::string debut;
    int ticks;
    bool audible;
  };
  const Cas cas[] = {
      {"press F1\n", 200, true}, {"press F2\n", 200, true},
      {"press F3\n", 200, true}, {"press F4\n", 200, true},
      {"", 30, false},           {"press F3\ntick 20\npress Space\n", 30, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.debut);
    const std::string fichier = d / "s.wav";
    const Resultat r =
        Executer(c.debut + "record " + fichier + " " + std::to_string(c.ticks) + "\n");
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    EXPECT_EQ(r.sortie, "");
    const Son son = LireWav(fichier);
    const std::uint32_t trames = 2400 * c.ticks;
    EXPECT_EQ(son.entete, Entete(trames));
    ASSERT_EQ(son.echantillons.size(), 2 * std::size_t{trames});
    if (c.audible) {
      EXPECT_GT(Crete(son.echantillons), 1000);
    } else {
      EXPECT_EQ(Crete(son.echantillons), 0);
    }
    if (c.debut == "press F3\n") {
      std::size_t differents = 0;
      for (std::size_t i = 0; i < son.echantillons.size(); i += 2) {
        differents += son.echantillons[i] != son.echantillons[i + 1];
      }
      EXPECT_GT(differents, trames / 10);
    }
  }
  // Failing, it leaves nothing.
  std::filesystem::create_directory(d / "dossier.wav");
  const Resultat r = Executer("press F2\nrecord " + (d / "dossier.wav") + " 3\n");
  EXPECT_EQ(r.statut, 2);
  EXPECT_EQ(r.erreurs,
            "vorlane-headless: line 2: cannot write " + (d / "dossier.wav") + ": Is a directory\n");
  EXPECT_EQ(d.Contenu(), (std::set<std::string>{"dossier.wav", "s.wav"}));
}

}  // namespace
