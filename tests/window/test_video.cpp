// vorlane-headless's videos read back by FFmpeg's programs: their streams,
// one picture a tick at 20 a second, the sound's length; the lossless form
// equal to png and to the sound given, the lossy ones close to png.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include "app/enregistrement.h"
#include "dossier.h"
#include "lecture_video.h"
#include "processus.h"

namespace {

Resultat Executer(const std::string& script) {
  return Lancer({VORLANE_HEADLESS}, script);
}

QImage Png(const std::string& fichier) {
  return QImage(QString::fromStdString(fichier)).convertToFormat(QImage::Format_RGB32);
}

bool OutilsPresents() {
  return !Outil("ffprobe").empty() && !Outil("ffmpeg").empty();
}

constexpr int echantillons = Enregistrement::echantillons_par_image;

struct Forme {
  const char* extension;
  const char* video;
  const char* pixels;
  const char* son;
};
const Forme formes[] = {
    {"mp4", "h264", "yuv420p", "aac"},
    {"webm", "vp9", "yuv420p", "opus"},
    {"mkv", "ffv1", "bgr0", "flac"},
};

// After F3, `record v.EXT 60`: two streams, the pictures and the sound,
// 60 pictures, 3.0 s, every picture decoded without error; the lossless
// form's pictures are png's of the same ticks, its sound the WAV's of the
// same ticks, to the sample; the lossy forms' sound lasts 3.0 s too, and is
// heard.
TEST(Video, FluxImagesEtDuree) {
  if (!OutilsPresents()) GTEST_SKIP() << "ffmpeg and ffprobe are not installed (tools/setup.sh)";
  const Dossier d("video");
  constexpr int n = 60;
  Resultat r = Executer("press F3\nrecord " + (d / "v.mp4") + " 60\n");
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  r = Executer("press F3\nrecord " + (d / "v.webm") + " 60\n");
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  r = Executer("press F3\nrecord " + (d / "v.mkv") + " 60\n");
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.sortie + r.erreurs, "");
  r = Executer("press F3\nrecord " + (d / "v.wav") + " 60\n");
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  std::vector<std::int16_t> wav;
  {
    std::ifstream f(d / "v.wav", std::ios::binary);
    const std::string octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ASSERT_GT(octets.size(), 44u);
    for (std::size_t i = 44; i + 1 < octets.size(); i += 2) {
      wav.push_back(static_cast<std::int16_t>(static_cast<unsigned char>(octets[i]) |
                                              (static_cast<unsigned char>(octets[i + 1]) << 8)));
    }
  }
  r = Executer("press F3\ntick\npng " + (d / "0.png") + "\ntick 30\npng " + (d / "30.png") +
               "\ntick 29\npng " + (d / "59.png") + "\n");
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  const QImage png0 = Png(d / "0.png");

  for (const Forme& f : formes) {
    SCOPED_TRACE(f.extension);
    const std::string fichier = d / (std::string("v.") + f.extension);
    Sondage s = Sonder(fichier);
    ASSERT_EQ(s.statut, 0) << s.erreurs;
    EXPECT_EQ(s.erreurs, "");
    ASSERT_EQ(s.flux.size(), 2u);
    auto video = s.flux[0], son = s.flux[1];
    EXPECT_EQ(video["codec_name"], f.video);
    EXPECT_EQ(video["pix_fmt"], f.pixels);
    EXPECT_EQ(video["nb_read_frames"], "60");
    EXPECT_EQ(son["codec_name"], f.son);
    EXPECT_EQ(son["sample_rate"], "48000");
    EXPECT_EQ(son["channels"], "2");
    EXPECT_EQ(s.format["duration"], "3.000000");
    // Each picture decoded, without a word from the decoder.
    const Resultat tout =
        Lancer({Outil("ffmpeg"), "-v", "error", "-i", fichier, "-f", "null", "-"}, "");
    EXPECT_EQ(tout.statut, 0);
    EXPECT_EQ(tout.erreurs, "");

    const std::string extension = f.extension;
    if (extension == "mp4") {
      // The edit list ends the sound at 3.0 s; FFmpeg itself decodes the
      // AAC frame it ends in whole.
      EXPECT_EQ(son["duration"], "3.000000");
      EXPECT_EQ(video["duration"], "3.000000");
    } else {
      const auto decode = Son(fichier);
      ASSERT_TRUE(decode);
      EXPECT_EQ(decode->size(), static_cast<std::size_t>(n) * echantillons);
      if (extension == "mkv") {
        EXPECT_TRUE(*decode == wav) << "the lossless sound differs from the WAV's";
      } else {
        EXPECT_LT(std::count(decode->begin(), decode->end(), 0),
                  static_cast<long>(decode->size()) / 2);
      }
    }
    if (extension == "mkv") {
      const auto images = Images(fichier, {0, 30, 59}, png0.width(), png0.height());
      ASSERT_EQ(images.size(), 3u);
      EXPECT_TRUE(images[0] == png0) << "the first picture differs from png";
      EXPECT_TRUE(images[1] == Png(d / "30.png"));
      EXPECT_TRUE(images[2] == Png(d / "59.png"));
    } else {
      // 4:2:0 takes even sizes.
      EXPECT_EQ(video["width"], std::to_string((png0.width() + 1) & ~1));
      EXPECT_EQ(video["height"], std::to_string((png0.height() + 1) & ~1));
    }
  }
}

// The lossy forms as a viewer sees them: a picture of each animation, and of
// the tornado in four views in a window of odd size, close to png's (PSNR at
// least 35 dB). The lossless form there is still png to the pixel.
TEST(Video, ProcheDuPng) {
  if (!OutilsPresents()) GTEST_SKIP() << "ffmpeg and ffprobe are not installed (tools/setup.sh)";
  const Dossier d("video-psnr");
  const char* debuts[] = {"press F1\n", "press F2\n", "press F3\n", "press F4\n",
                          "press F4\npress F11\nresize 801 601\n"};
  constexpr int n = 10;
  for (const char* debut : debuts) {
    SCOPED_TRACE(debut);
    const std::string script = std::string(debut) + "tick 40\n";
    Resultat r = Executer(script + "tick " + std::to_string(n) + "\npng " + (d / "p.png") + "\n");
    ASSERT_EQ(r.statut, 0) << r.erreurs;
    const QImage png = Png(d / "p.png");
    for (const Forme& f : formes) {
      SCOPED_TRACE(f.extension);
      const std::string fichier = d / (std::string("v.") + f.extension);
      r = Executer(script + "record " + fichier + " " + std::to_string(n) + "\n");
      ASSERT_EQ(r.statut, 0) << r.erreurs;
      const bool exact = std::string(f.extension) == "mkv";
      const int largeur = exact ? png.width() : (png.width() + 1) & ~1;
      const int hauteur = exact ? png.height() : (png.height() + 1) & ~1;
      const auto images = Images(fichier, {n - 1}, largeur, hauteur);
      ASSERT_EQ(images.size(), 1u);
      const double psnr = Psnr(images[0], png);
      if (exact) {
        EXPECT_TRUE(std::isinf(psnr)) << psnr << " dB";
      } else {
        EXPECT_GE(psnr, 35) << psnr << " dB";
      }
    }
  }
}

// The encoder as the window uses it, a frame and its sound at a time: the
// lossless form gives back the sound given to the sample, whatever the FLAC
// frames' size (here 7 ticks, not a whole number of them), and the pictures
// to the pixel, of odd size too; the lossy forms last the 7 ticks. A frame
// of another size, or with a sound of the wrong length, is refused.
TEST(Video, ImageParImageAvecLeSon) {
  if (!OutilsPresents()) GTEST_SKIP() << "ffmpeg and ffprobe are not installed (tools/setup.sh)";
  const Dossier d("video-encodeur");
  constexpr int n = 7;
  std::vector<QImage> images;
  std::vector<std::int16_t> son;
  for (int i = 0; i < n; ++i) {
    QImage image(301, 211, QImage::Format_RGB32);
    image.fill(qRgb(0, 0, 0));
    for (int k = 0; k < 200; ++k) {
      image.setPixel((k * 37 + i * 11) % 301, (k * 13 + i * 5) % 211,
                     qRgb(k % 256, (k * 7 + i) % 256, 255 - k % 256));
    }
    images.push_back(image);
    for (int k = 0; k < echantillons; ++k) {
      // A chord, and a ramp that makes every sample different.
      const double t = (i * echantillons + k) / 2 / 48000.0;
      son.push_back(static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * t) +
                                              6000 * std::sin(2 * std::numbers::pi * 660 * t) +
                                              (k % 2 ? 1 : -1) * ((i * echantillons + k) % 4001)));
    }
  }
  for (const Forme& f : formes) {
    SCOPED_TRACE(f.extension);
    const std::string fichier = d / (std::string("v.") + f.extension);
    const auto format = Enregistrement::FormatDuNom(fichier);
    ASSERT_TRUE(format);
    {
      Enregistrement e(fichier, *format);
      for (int i = 0; i < n; ++i) {
        e.Ajouter(images[i],
                  std::span(son).subspan(static_cast<std::size_t>(i) * echantillons, echantillons));
      }
      EXPECT_THROW(e.Ajouter(images[0], std::span(son).first(echantillons - 2)),
                   std::runtime_error);
      EXPECT_THROW(e.Ajouter(images[0].copy(0, 0, 300, 211)), std::runtime_error);
      e.Terminer();
    }
    Sondage s = Sonder(fichier);
    ASSERT_EQ(s.flux.size(), 2u) << s.erreurs;
    EXPECT_EQ(s.flux[0]["nb_read_frames"], std::to_string(n));
    EXPECT_EQ(s.format["duration"], "0.350000");
    if (std::string(f.extension) == "mkv") {
      const auto decode = Son(fichier);
      ASSERT_TRUE(decode);
      EXPECT_TRUE(*decode == son) << decode->size() << " samples decoded, " << son.size()
                                  << " given";
      std::vector<int> numeros;
      for (int i = 0; i < n; ++i) numeros.push_back(i);
      const auto lues = Images(fichier, numeros, 301, 211);
      ASSERT_EQ(lues.size(), static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) EXPECT_TRUE(lues[i] == images[i]) << "picture " << i;
    }
  }
}

bool Charge(pid_t pid, const std::string& bibliotheque) {
  std::ifstream cartes("/proc/" + std::to_string(pid) + "/maps");
  for (std::string ligne; std::getline(cartes, ligne);) {
    if (ligne.find(bibliotheque) != std::string::npos) return true;
  }
  return false;
}

// FFmpeg's libraries come with the videos' module, loaded with the first
// video and not before; without the module beside it, a program says so.
TEST(Video, LeModuleVientAvecLaPremiereVideo) {
  const Dossier d("video-module");
  {
    Processus p({VORLANE_HEADLESS}, {});
    p.Envoyer("record " + (d / "a.webp") + " 1\nflags\n");
    ASSERT_TRUE(p.Ligne());
    EXPECT_FALSE(Charge(p.pid(), "vorlane-video.so"));
    EXPECT_FALSE(Charge(p.pid(), "libavcodec"));
    p.Envoyer("record " + (d / "v.mkv") + " 1\nflags\n");
    ASSERT_TRUE(p.Ligne());
    EXPECT_TRUE(Charge(p.pid(), "vorlane-video.so"));
    EXPECT_TRUE(Charge(p.pid(), "libavcodec"));
    p.FermerEntree();
    EXPECT_EQ(p.Attendre(), 0);
  }
  const std::string seul = d / "vorlane-headless";
  std::filesystem::copy_file(VORLANE_HEADLESS, seul);
  Processus::Options options;
  const std::string dossier = d.Chemin();
  options.avant_exec = [&dossier] {
    if (chdir(dossier.c_str()) != 0) _exit(127);
  };
  const Resultat r = Lancer({seul}, "record v.mp4 1\n", options);
  EXPECT_EQ(r.statut, 2);
  EXPECT_EQ(r.erreurs,
            "vorlane-headless: line 1: cannot write v.mp4: the videos' module vorlane-video.so "
            "is not installed with the program\n");
  EXPECT_FALSE(std::filesystem::exists(d / "v.mp4"));
}

}  // namespace
