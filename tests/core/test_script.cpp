// The script language on the Qt-free show: what the runner's own window
// prints for the same scripts (checked against it byte for byte by the web
// test on tests/scripts), here the commands, the window's sizes and the
// errors the interpreter owns.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "fenetre_memoire.h"
#include "script/execution.h"
#include "script/fenetre_hors_ecran.h"
#include "script/interprete.h"
#include "son/wav.h"
#include "views/toile.h"

namespace {

class ToileVide : public Toile {
 public:
  void Pen(int, std::int32_t) override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override {}
  void TextOut(int, int, std::string_view) override {}
  void Repaint() override {}
};

struct Resultat {
  std::string sortie;
  std::string erreur;
  int statut;
};

Resultat Executer(const std::string& texte) {
  ToileVide toile;
  FenetreHorsEcran fenetre(0, toile);
  std::istringstream script(texte);
  std::ostringstream sortie, erreur;
  const int statut = ExecuterScript(fenetre, script, sortie, erreur);
  return {sortie.str(), erreur.str(), statut};
}

struct Cas {
  const char* script;
  const char* sortie;
};

TEST(Script, CommandesEtTailles) {
  // Sizes as the runner's window takes them: a frame of 2, a client area of
  // at least 20 x 37 and at most 8192 a side; full screen lays the views out
  // in the client area; zoomed, in 1/zoom of the size.
  const Cas cas[] = {
      {"origins\n", "origine_3D 580 421 0\norigine_XY 0 0 0\norigine_XZ 0 0 0\norigine_YZ 0 0 0\n"},
      {"resize 0 0\norigins",
       "origine_3D 12 20 0\norigine_XY 0 0 0\norigine_XZ 0 0 0\norigine_YZ 0 0 0\n"},
      {"resize 1000000 1000000\norigins",
       "origine_3D 4098 4098 0\norigine_XY 0 0 0\norigine_XZ 0 0 0\norigine_YZ 0 0 0\n"},
      {"press F12\norigins",
       "origine_3D 578 419 0\norigine_XY 0 0 0\norigine_XZ 0 0 0\norigine_YZ 0 0 0\n"},
      {"press F12\npress Escape\norigins",
       "origine_3D 580 421 0\norigine_XY 0 0 0\norigine_XZ 0 0 0\norigine_YZ 0 0 0\n"},
      {"press Ctrl++\npress F12\norigins",
       "origine_3D 289 210 0\norigine_XY 0 0 0\norigine_XZ 0 0 0\norigine_YZ 0 0 0\n"},
      {"press Ctrl++\nresize 101 51\norigins",
       "origine_3D 25 12 0\norigine_XY 0 0 0\norigine_XZ 0 0 0\norigine_YZ 0 0 0\n"},
      {"\xef\xbb\xbf"
       "click bt_volcan\r\nflags # comment\n",
       "flags anim_jeteau=0 anim_volcan=1 anim_feux=0 anim_tornade=0\n"},
      {"click Jetdeau1\nclick Afficher1\nflags\n",
       "flags anim_jeteau=0 anim_volcan=0 anim_feux=0 anim_tornade=0\n"},
      {"click Apropos_menu\n",
       "about-title A propos. Vorlane - www.vorlane.example\n"
       "about-text www.vorlane.example           Merci Camille Berthier.\n"},
      {"click Quiter1\nflags\n", ""},
      {"press F3\ncentres\n", "centre_boule 0 0 0\ncentre_saule 0 0 0\n"},
  };
  for (const Cas& c : cas) {
    const Resultat r = Executer(c.script);
    EXPECT_EQ(r.sortie, c.sortie) << c.script;
    EXPECT_EQ(r.erreur, "") << c.script;
    EXPECT_EQ(r.statut, 0) << c.script;
  }
}

// A resize lays the scene out afresh, as the desktop window's handler does,
// even to the size the window already has: the last ticks' dots are wiped.
TEST(Script, UnRedimensionnementEffaceLaScene) {
  for (const char* taille : {"resize 1160 842\n", "resize 1000 700\n"}) {
    FenetreMemoire toile;
    FenetreHorsEcran fenetre(0, toile);
    std::ostringstream sortie, erreur;
    std::istringstream jet("press F1\ntick 30\n"), redimensionner(taille);
    ASSERT_EQ(ExecuterScript(fenetre, jet, sortie, erreur), 0) << erreur.str();
    ASSERT_GT(toile.Allumes(), 0);
    ASSERT_EQ(ExecuterScript(fenetre, redimensionner, sortie, erreur), 0) << erreur.str();
    EXPECT_EQ(toile.Allumes(), 0) << taille;
  }
}

TEST(Script, PanneauxDEtat) {
  const Resultat r = Executer("press Space\npress +\npress Ctrl++\nstatus\n");
  EXPECT_NE(r.sortie.find("panel 0 "), std::string::npos);
  // The state panels, as the status bar writes them.
  for (const char* ligne : {"pause\n", "x2\n", "zoom x2\n"}) {
    EXPECT_NE(r.sortie.find(ligne), std::string::npos) << ligne;
  }
  EXPECT_EQ(std::count(r.sortie.begin(), r.sortie.end(), '\n'), 19);
}

TEST(Script, PauseEtPas) {
  // Paused, tick moves nothing and "." steps one tick; running, "." does
  // nothing.
  const std::string avant = Executer("press F4\ntick 3\ndump tab_tornade 0 0\n").sortie;
  EXPECT_EQ(Executer("press F4\ntick 2\npress Space\ntick 9\npress .\npress Space\n"
                     "dump tab_tornade 0 0\n")
                .sortie,
            avant);
  EXPECT_EQ(Executer("press F4\ntick 2\npress .\ntick 1\ndump tab_tornade 0 0\n").sortie, avant);
}

TEST(Script, Erreurs) {
  const Cas cas[] = {
      {"foo", "line 1: unknown command: foo"},
      {"flags\npress F13", "line 2: unknown key: F13"},
      {"press", "line 1: missing argument for press"},
      {"status 1", "line 1: too many arguments for status"},
      {"tick -1", "line 1: number out of range: -1 (0..100000000)"},
      {"tick 1.5", "line 1: not an integer: 1.5"},
      {"scroll w 1", "line 1: unknown scroll bar: w"},
      {"scroll x 2147483648", "line 1: number out of range: 2147483648 (-2147483648..2147483647)"},
      {"resize 1000001 5", "line 1: number out of range: 1000001 (0..1000000)"},
      {"dump tab_x", "line 1: unknown pool: tab_x"},
      {"dump tab_jeteau 3 2", "line 1: number out of range: 2 (3..999)"},
      {"png a.png", "line 1: unknown command: png"},
      {"press \"F1", "line 1: unterminated double quote: \"F1"},
      {"press F1\"x", "line 1: misplaced double quote: F1\"x"},
      {"press \"\x1b\t\\\"", "line 1: unknown key: \\x1b\\t\\\\"},
      {"click Timer1",
       "line 1: unknown control: Timer1 (one of bt_jeteau bt_volcan bt_feux bt_tornade "
       "Animations1 Quiter1 Jetdeau1 Jetdeau_menu Volcan_menu Feuxdartifice_menu tornade_menu "
       "Afficher1 ChoixdesVues_menu vue3d_seule_menu Vues2D_menu Afficherlesaxes_menu "
       "Apropos_menu)"},
      {"press 12345678901234567890123456789012345678901",
       "line 1: unknown key: 1234567890123456789012345678901234567890..."},
  };
  for (const Cas& c : cas) {
    const Resultat r = Executer(c.script);
    EXPECT_EQ(r.erreur, std::string("vorlane-headless: ") + c.sortie + "\n") << c.script;
    EXPECT_EQ(r.statut, 2) << c.script;
  }
}

// record NAME.wav N on the window model: the file, kept in memory, is the
// header and the samples the show makes for those ticks, from the world as it
// stands, whether the sound was on before or not, which it stays.
TEST(Script, LEnregistrementDuSon) {
  ToileVide toile;
  const auto octets = [&toile](const std::string& texte, bool* son_apres = nullptr) {
    FenetreHorsEcran fenetre(7, toile);
    std::istringstream script(texte);
    std::ostringstream sortie;
    EXPECT_EQ(ExecuterScript(fenetre, script, sortie, sortie), 0) << sortie.str();
    if (son_apres) *son_apres = fenetre.representation().SonActif();
    EXPECT_EQ(fenetre.Fichiers().size(), 1u);
    return fenetre.Fichiers().empty() ? std::vector<std::uint8_t>() : fenetre.Fichiers()[0].second;
  };
  // The same ticks through the show's queue.
  std::vector<std::uint8_t> attendu;
  {
    FenetreHorsEcran fenetre(7, toile);
    fenetre.Commander(Commande::feux);
    fenetre.spectacle().SetSon(true);
    const auto entete = wav::Entete(30 * Synthetiseur::trames_par_tick);
    attendu.assign(entete.begin(), entete.end());
    std::array<std::int16_t, Synthetiseur::echantillons_par_tick> tick{};
    std::array<std::uint8_t, 2 * tick.size()> b{};
    for (int i = 0; i < 30; ++i) {
      fenetre.Tick();
      ASSERT_EQ(fenetre.spectacle().LireSon(tick.data(), Synthetiseur::trames_par_tick),
                std::size_t{Synthetiseur::trames_par_tick});
      wav::Octets(tick.data(), tick.size(), b.data());
      attendu.insert(attendu.end(), b.begin(), b.end());
    }
  }
  bool son = true;
  EXPECT_EQ(octets("press F3\nrecord feux.wav 30\n", &son), attendu);
  EXPECT_FALSE(son);
  EXPECT_EQ(octets("press F3\npress M\nrecord \"feux.WAV\" 30\n", &son), attendu);
  EXPECT_TRUE(son);
  // Recorded again under the same name, the file holds the last recording.
  EXPECT_EQ(octets("press F3\nrecord a.wav 1\npress Space\nrecord a.wav 30\n").size(),
            attendu.size());
  // Paused: silence.
  const auto pause = octets("press F3\ntick 40\npress Space\nrecord a.wav 3\n");
  ASSERT_EQ(pause.size(), wav::taille_entete + 3 * 2400 * 4u);
  EXPECT_TRUE(std::all_of(pause.begin() + wav::taille_entete, pause.end(),
                          [](std::uint8_t o) { return o == 0; }));

  const Cas erreurs[] = {
      {"record a.gif 5", "line 1: unknown recording format: a.gif (.wav)"},
      {"record a.wav 0", "line 1: number out of range: 0 (1..12000)"},
      {"record a.wav", "line 1: missing argument for record"},
      {"record .wav 5", "line 1: unknown recording format: .wav (.wav)"},
  };
  for (const Cas& c : erreurs) {
    const Resultat r = Executer(c.script);
    EXPECT_EQ(r.erreur, std::string("vorlane-headless: ") + c.sortie + "\n") << c.script;
    EXPECT_EQ(r.statut, 2) << c.script;
  }
}

// The scripts of tests/scripts on the runner's window model, with their
// options: the very bytes the native runner printed for them (their .attendu,
// written by tools/script-attendus.sh and checked against the runner by
// scripts_natifs), standard output, the error line, then "status N".
TEST(Script, LesScriptsAttendusSurLeModeleDeLaFenetre) {
  namespace fs = std::filesystem;
  const fs::path dossier = VORLANE_SCRIPTS;
  std::error_code erreur;
  if (!fs::is_directory(dossier, erreur)) GTEST_SKIP() << dossier << " cannot be read here";
  auto lire = [](const fs::path& chemin) {
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  int n = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(dossier)) {
    if (e.path().extension() != ".txt") continue;
    fs::path chemin = e.path();
    SCOPED_TRACE(chemin.filename().string());
    const std::string options =
        fs::exists(chemin.replace_extension(".options")) ? lire(chemin) : std::string();
    ToileVide toile;
    std::unique_ptr<FenetreHorsEcran> fenetre;
    int statut = 0;
    const std::string sortie = ExecuterLeScript(
        lire(e.path()), options, statut, fenetre,
        [&toile](const Options& o) { return std::make_unique<FenetreHorsEcran>(o.graine, toile); });
    EXPECT_EQ(sortie + "status " + std::to_string(statut) + "\n",
              lire(chemin.replace_extension(".attendu")));
    ++n;
  }
  EXPECT_GT(n, 0);
}

}  // namespace
