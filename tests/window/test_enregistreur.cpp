// The window's recording item: the file chosen in its dialog gets what the
// window showed at each tick, with the show's sound; a recording that cannot
// be made says why and leaves no file.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/barreetat.h"
#include "app/enregistrement.h"
#include "dossier.h"
#include "form_hors_ecran.h"
#include "lecture_video.h"
#include "views/panneaux.h"

namespace {

class EnregistrementDeLaFenetre : public FormHorsEcran {
 protected:
  void SetUp() override {
    FormHorsEcran::SetUp();
    form->messageHorsEcran = [this](const std::string& titre, const std::string& texte) {
      messages.push_back(titre + ": " + texte);
    };
  }
  QAction* Item() const { return form->findChild<QAction*>("enregistrer_menu"); }
  // The item, then the file typed in its dialog.
  void Enregistrer(const std::string& fichier) {
    Item()->trigger();
    auto* dialogue = form->findChild<QFileDialog*>("enregistrer_dialogue");
    ASSERT_NE(dialogue, nullptr);
    dialogue->selectFile(QString::fromStdString(fichier));
    QMetaObject::invokeMethod(dialogue, "accept");
    QApplication::processEvents();
  }
  QString Etat() const { return form->barreEtat()->Texte(Panneaux::etat_pause); }

  std::vector<std::string> messages;
};

// Matroska keeps every pixel and sample: the frames are the window's, tick
// for tick, and the sound is the show's.
TEST_F(EnregistrementDeLaFenetre, LeFichierTientCeQueMontraitLaFenetreEtSonSon) {
  if (Outil("ffprobe").empty() || Outil("ffmpeg").empty()) {
    GTEST_SKIP() << "ffmpeg and ffprobe are not installed (tools/setup.sh)";
  }
  Dossier d("enregistreur");
  form->Commander(Commande::feux);
  form->Commander(Commande::son);
  ASSERT_NE(Item(), nullptr);
  Item()->trigger();
  auto* dialogue = form->findChild<QFileDialog*>("enregistrer_dialogue");
  ASSERT_NE(dialogue, nullptr);
  EXPECT_EQ(dialogue->defaultSuffix(), "mp4");
  EXPECT_EQ(dialogue->acceptMode(), QFileDialog::AcceptSave);
  dialogue->reject();
  QApplication::processEvents();
  EXPECT_FALSE(form->Enregistre());

  const std::string fichier = d / "spectacle.mkv";
  Enregistrer(fichier);
  ASSERT_TRUE(form->Enregistre()) << (messages.empty() ? "" : messages.back());
  EXPECT_TRUE(Item()->isChecked());
  EXPECT_EQ(Etat(), "● enr.");
  constexpr int ticks = 24;
  std::vector<QImage> vues;
  for (int i = 0; i < ticks; ++i) {
    form->Tick();
    vues.push_back(form->grab().toImage().convertToFormat(QImage::Format_RGB32));
  }
  Item()->trigger();
  EXPECT_FALSE(form->Enregistre());
  EXPECT_FALSE(Item()->isChecked());
  EXPECT_EQ(Etat(), "");
  EXPECT_TRUE(messages.empty()) << messages.front();

  const Sondage s = Sonder(fichier);
  ASSERT_EQ(s.statut, 0) << s.erreurs;
  ASSERT_EQ(s.flux.size(), 2u);
  EXPECT_EQ(s.flux[0].at("codec_name"), "ffv1");
  EXPECT_EQ(s.flux[0].at("nb_read_frames"), std::to_string(ticks));
  EXPECT_EQ(s.flux[1].at("codec_name"), "flac");
  const std::vector<QImage> images =
      Images(fichier, {0, ticks - 1}, vues[0].width(), vues[0].height());
  ASSERT_EQ(images.size(), 2u);
  EXPECT_TRUE(images[0] == vues[0]);
  EXPECT_TRUE(images[1] == vues[ticks - 1]);
  const auto son = Son(fichier);
  ASSERT_TRUE(son.has_value());
  EXPECT_EQ(son->size(), static_cast<std::size_t>(ticks) * Enregistrement::echantillons_par_image);
  int crete = 0;
  for (std::int16_t e : *son) crete = std::max(crete, std::abs(static_cast<int>(e)));
  EXPECT_GT(crete, 1000);
  EXPECT_EQ(d.Contenu(), std::set<std::string>{"spectacle.mkv"});
}

// What cannot be recorded (the file as typed in the dialog) is said, in a
// box in the window's language; the
// show goes on, not recording, and no file is left.
TEST_F(EnregistrementDeLaFenetre, UnEnregistrementImpossibleLeDitEtNeLaisseRien) {
  Dossier d("enregistreur-echec");
  d.Ecrire("fichier", "");
  std::string plein = DispositifPlein(d);
  if (!plein.empty()) {
    std::filesystem::rename(plein, d / "plein.mp4");
    plein = d / "plein.mp4";
  }
  struct Cas {
    std::string fichier;
    int ticks;
    const char* raison;
  };
  const std::vector<Cas> cas = {
      {d / "fichier/film.mp4", 5, "a folder that is not one"},
      {d / "film.avi", 5, "a format it does not write"},
      {d / "pause.mp4", 0, "nothing shown: the show stayed paused"},
      {plein, 30, "a disk that fills"},
  };
  for (const Cas& c : cas) {
    if (c.fichier.empty()) continue;  // no full device here
    SCOPED_TRACE(c.raison);
    messages.clear();
    form->EnregistrerDans(QString::fromStdString(c.fichier));
    for (int i = 0; i < c.ticks; ++i) form->Tick();
    if (form->Enregistre()) Item()->trigger();
    EXPECT_FALSE(form->Enregistre());
    EXPECT_EQ(Etat(), "");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Impossible d'enregistrer"), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find("le spectacle continue"), std::string::npos) << messages[0];
  }
  // The full device is still a device, and nothing else was written.
  if (!plein.empty()) {
    struct stat etat {};
    ASSERT_EQ(lstat(plein.c_str(), &etat), 0);
    EXPECT_TRUE(S_ISCHR(etat.st_mode) || S_ISLNK(etat.st_mode));
  }
  const std::set<std::string> restes = plein.empty()
                                           ? std::set<std::string>{"fichier"}
                                           : std::set<std::string>{"fichier", "plein.mp4"};
  EXPECT_EQ(d.Contenu(), restes);
  // The show went on.
  form->Commander(Commande::jet_d_eau);
  const int avant = form->representation().monde().tab_jeteau[0].compteur;
  for (int i = 0; i < 3; ++i) form->Tick();
  EXPECT_NE(form->representation().monde().tab_jeteau[0].compteur, avant);
}

}  // namespace
