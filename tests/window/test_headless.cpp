// vorlane-headless as a separate process: a script on standard input, the
// printed lines, the error reports and the exit status.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "processus.h"

namespace {

// Starts the headless runner as a child process, feeds it a script, and checks what comes back:
// the exit status, the text on standard output and the text on standard error. Output is compared
// whole where it is short, or cut into lines and then words where a test needs positions or
// counts. Pictures go to files whose names carry the process id; tests read them back as bytes or
// as images, then delete them. A run starts from a fresh process, so the tests share no scene
// state, and an expected value follows from the script and options alone.
Resultat Executer(const std::string& script) {
  return Lancer({VORLANE_HEADLESS}, script);
}

// A final newline adds no empty line, so "a\nb\n" gives two entries, while a blank line in the
// middle does count. The tests that count printed lines or error reports depend on this.
std::vector<std::string> Lignes(const std::string& texte) {
  std::vector<std::string> lignes;
  std::istringstream flux(texte);
  for (std::string l; std::getline(flux, l);) lignes.push_back(l);
  return lignes;
}

// Runs of blanks count as one separator and line ends are blanks too, so no word is ever empty.
std::vector<std::string> Mots(const std::string& ligne) {
  std::vector<std::string> mots;
  std::istringstream flux(ligne);
  for (std::string m; flux >> m;) mots.push_back(m);
  return mots;
}

// A real written as the shortest text that reads back to the same double.
bool ReelLePlusCourt(const std::string& mot) {
  // from_chars ignores the locale and stops at the first character it cannot use. Comparing fin
  // with the end of the word is what rejects text such as "1.5x".
  double v = 0;
  const auto [fin, e] = std::from_chars(mot.data(), mot.data() + mot.size(), v);
  if (e != std::errc() || fin != mot.data() + mot.size()) return false;
  // The shortest form of a double takes at most 24 characters, so to_chars cannot run out of room
  // here.
  char buf[40];
  // Writing the value back and comparing catches needless digits: "1.50" reads as 1.5, is written
  // "1.5", and so fails.
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr) == mot;
}

bool Entier(const std::string& mot) {
  int v = 0;
  const auto [fin, e] = std::from_chars(mot.data(), mot.data() + mot.size(), v);
  // The whole word must be used and the value must fit an int: "12a", "1.0", "+5" and an
  // out-of-range number all fail.
  return e == std::errc() && fin == mot.data() + mot.size();
}

std::filesystem::path Temporaire(const std::string& nom) {
  // The process id keeps test processes running at the same time apart. Nothing is created here,
  // and the same nom gives the same path again within one process, so the caller picks distinct
  // names and removes the file.
  return std::filesystem::temp_directory_path() /
         ("vorlane-test-" + std::to_string(getpid()) + "-" + nom);
}

TEST(Headless, StatusApresUnTop) {
  const Resultat r = Executer("status\ntick\nstatus\n");
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.erreurs, "");
  // Before the first tick the value panels are empty, yet the blank after the panel number is
  // still printed.
  const std::string avant =
      "panel 0 X3D=\npanel 1 \npanel 2 Y3D=\npanel 3 \npanel 4 Z3D=\npanel 5 \npanel 6 \n"
      "panel 7 X2D=\npanel 8 \npanel 9 Y2D=\npanel 10 \npanel 11 \npanel 12 Scroll X=\n"
      "panel 13 \npanel 14 Scroll Y=\npanel 15 \npanel 16 Scroll Z=\npanel 17 \npanel 18 \n";
  const std::string apres =
      "panel 0 X3D=\npanel 1 580\npanel 2 Y3D=\npanel 3 421\npanel 4 Z3D=\npanel 5 150\n"
      "panel 6 \npanel 7 X2D=\npanel 8 505\npanel 9 Y2D=\npanel 10 471\npanel 11 \n"
      "panel 12 Scroll X=\npanel 13 10\npanel 14 Scroll Y=\npanel 15 10\n"
      "panel 16 Scroll Z=\npanel 17 10\npanel 18 \n";
  // Nothing may stand between the two status blocks, so this also checks that tick prints nothing.
  EXPECT_EQ(r.sortie, avant + apres);
}

TEST(Headless, OriginesDrapeauxEtCentres) {
  const Resultat r = Executer(
      "origins\nflags\ncentres\n"
      "press F11\norigins\npress F10\nresize 1000 700\norigins\n"
      "press F1\nflags\nclick bt_volcan\nflags\npress F3\nflags\nclick tornade_menu\nflags\n"
      "scroll x 3\nscroll z 99\nstatus\n");
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.erreurs, "");
  // The values after F11 are quarters of 1160 x 842: 290 and 870 across, 210.5 and 631.5 down,
  // expected as 210 and 632, the even neighbours. After the resize the 3D origin is the middle of
  // 1000 x 700.
  const std::vector<std::string> attendu = {
      "origine_3D 580 421 0",
      "origine_XY 0 0 0",
      "origine_XZ 0 0 0",
      "origine_YZ 0 0 0",
      "flags anim_jeteau=0 anim_volcan=0 anim_feux=0 anim_tornade=0",
      "centre_boule 0 0 0",
      "centre_saule 0 0 0",
      "origine_3D 290 210 0",
      "origine_XY 870 632 0",
      "origine_XZ 290 632 0",
      "origine_YZ 870 210 0",
      // Back to one view, then resized: only the 3D origin moves.
      "origine_3D 500 350 0",
      "origine_XY 870 632 0",
      "origine_XZ 290 632 0",
      "origine_YZ 870 210 0",
      "flags anim_jeteau=1 anim_volcan=0 anim_feux=0 anim_tornade=0",
      "flags anim_jeteau=0 anim_volcan=1 anim_feux=0 anim_tornade=0",
      "flags anim_jeteau=0 anim_volcan=0 anim_feux=1 anim_tornade=0",
      "flags anim_jeteau=0 anim_volcan=0 anim_feux=0 anim_tornade=1",
  };
  const auto lignes = Lignes(r.sortie);
  // The final status adds 19 lines, panels 0 to 18. This has to be an ASSERT because the checks
  // below index into lignes.
  ASSERT_EQ(lignes.size(), attendu.size() + 19);
  for (std::size_t i = 0; i < attendu.size(); ++i) EXPECT_EQ(lignes[i], attendu[i]) << i;
  // After the tornado's preset (0, 0, 0): x moved to 3, z clamped to 25.
  EXPECT_EQ(lignes[attendu.size() + 13], "panel 13 -3");
  // The scroll panels show the position with its sign turned: 3 reads -3 and 25 reads -25. No
  // scroll command touched y, and its zero must print without a minus sign.
  EXPECT_EQ(lignes[attendu.size() + 15], "panel 15 0");
  EXPECT_EQ(lignes[attendu.size() + 17], "panel 17 -25");
}

TEST(Headless, Dump) {
  const Resultat r = Executer(
      "press F1\ntick 60\ndump tab_jeteau\ndump tab_volcan 5\ndump tab_saule 98 99\n"
      "dump tab_boule 0 0\ndump tab_tornade 4999\n");
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.erreurs, "");
  const auto lignes = Lignes(r.sortie);
  // Without a range the whole table of 1000 rows is printed; one index gives one row; two indexes
  // give a range with both ends included, so 98 99 gives two rows and 0 0 gives one.
  ASSERT_EQ(lignes.size(), 1000u + 1 + 2 + 1 + 1);
  const std::set<std::string> libelles = {"attente",   "vol",     "refroidissement", "lancement",
                                          "Explosion", "sechage", "destruction"};
  std::vector<std::pair<std::string, std::string>> entetes;
  bool en_vol = false;
  for (const std::string& ligne : lignes) {
    const auto mots = Mots(ligne);
    // A row is the table name, the index, a state word, five integers and nine reals: 3 + 5 + 9 =
    // 17. The loops below read these positions without checking again.
    ASSERT_EQ(mots.size(), 17u) << ligne;
    entetes.emplace_back(mots[0], mots[1]);
    EXPECT_TRUE(libelles.count(mots[2])) << ligne;
    for (int i = 3; i < 8; ++i) EXPECT_TRUE(Entier(mots[i])) << ligne;
    for (int i = 8; i < 17; ++i)
      EXPECT_TRUE(ReelLePlusCourt(mots[i])) << mots[i] << " in " << ligne;
    en_vol = en_vol || mots[2] == "vol";
  }
  // Without this, a run in which nothing was ever launched would still pass the format checks
  // above.
  EXPECT_TRUE(en_vol);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_EQ(entetes[i], std::pair(std::string("tab_jeteau"), std::to_string(i)));
  }
  EXPECT_EQ(entetes[1000], std::pair(std::string("tab_volcan"), std::string("5")));
  EXPECT_EQ(entetes[1001], std::pair(std::string("tab_saule"), std::string("98")));
  EXPECT_EQ(entetes[1002], std::pair(std::string("tab_saule"), std::string("99")));
  EXPECT_EQ(entetes[1003], std::pair(std::string("tab_boule"), std::string("0")));
  EXPECT_EQ(entetes[1004], std::pair(std::string("tab_tornade"), std::string("4999")));
}

TEST(Headless, AproposEtQuiter) {
  // The lines after Quiter1 must not be run: the second flags prints nothing, and the unknown
  // command bogus causes neither a message nor a failing status.
  const Resultat r = Executer("click Apropos_menu\nflags\nclick Quiter1\nflags\nbogus\n");
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.erreurs, "");
  EXPECT_EQ(r.sortie,
            "about-title A propos. Vorlane - www.vorlane.example\n"
            "about-text www.vorlane.example           Merci Camille Berthier.\n"
            "flags anim_jeteau=0 anim_volcan=0 anim_feux=0 anim_tornade=0\n");
}

// Every name the error message lists is a control that click reaches.
TEST(Headless, ChaqueControleSeClique) {
  const Resultat inconnu = Executer("click Timer1\n");
  const auto liste = inconnu.erreurs.find("(one of ");
  ASSERT_NE(liste, std::string::npos) << inconnu.erreurs;
  // The 8 is the length of "(one of ", so the words start at the first name. The newline that ends
  // the message is dropped by the split.
  auto noms = Mots(inconnu.erreurs.substr(liste + 8));
  ASSERT_FALSE(noms.empty());
  // This comes before the search below: if Quiter1 is listed last, it would otherwise still read
  // "Quiter1)" and not be found.
  noms.back().pop_back();  // the closing parenthesis
  // Quiter1, which ends the run, comes last.
  const auto quiter = std::find(noms.begin(), noms.end(), "Quiter1");
  ASSERT_NE(quiter, noms.end());
  noms.erase(quiter);
  std::string script;
  // The flags line after a click shows that the run is still going.
  for (const std::string& nom : noms) script += "click " + nom + "\nflags\n";
  const Resultat r = Executer(script + "click Quiter1\nflags\n");
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.erreurs, "");
  const auto lignes = Lignes(r.sortie);
  // Clicks may print lines of their own, as Apropos_menu does, so only the flags lines are
  // counted. The flags after Quiter1 must be missing, which makes the total equal to the number of
  // other controls.
  EXPECT_EQ(std::count_if(lignes.begin(), lignes.end(),
                          [](const std::string& l) { return l.starts_with("flags "); }),
            static_cast<long>(noms.size()));
}

TEST(Headless, DeuxExecutionsImprimentLesMemesOctets) {
  const auto png1 = Temporaire("1.png"), png2 = Temporaire("2.png");
  const std::string script =
      "# every animation in turn, both layouts\n"
      "press F3\ntick 40\nfeux\ntick 30\ncentres\ndump tab_boule 0 9\n"
      "press F11\npress F4\ntick 25\nstatus\ndump tab_tornade 0 49\n"
      "press F10\nclick bt_volcan\ntick 40\ndump tab_volcan 0 19\n"
      "click bt_jeteau\nscroll y -20\ntick 50\nstatus\ndump tab_jeteau 0 49\npng ";
  // The script ends in "png " and each run completes it with its own path, so the second picture
  // cannot overwrite the first.
  const Resultat a = Executer(script + png1.string() + "\n");
  const Resultat b = Executer(script + png2.string() + "\n");
  EXPECT_EQ(a.statut, 0);
  EXPECT_EQ(a.erreurs, "");
  // Two empty outputs would also be equal, hence the minimum size.
  EXPECT_GT(a.sortie.size(), 1000u);
  EXPECT_EQ(a.sortie, b.sortie);
  // A file that cannot be opened reads as an empty string, which the size check on p1 then
  // rejects.
  auto octets = [](const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  const std::string p1 = octets(png1);
  EXPECT_GT(p1.size(), 1000u);
  EXPECT_EQ(p1, octets(png2));
  std::filesystem::remove(png1);
  std::filesystem::remove(png2);
}

// --cycle 30: every 600 ticks the next show, as a script pressing those keys
// after those ticks would have it, to the byte; and the same bytes every run.
TEST(Headless, LeCycleEstLesTouchesAuxMemesTicks) {
  const auto png_cycle = Temporaire("cycle.png"), png_touches = Temporaire("touches.png"),
             png_encore = Temporaire("encore.png");
  // Nine changes: the eight shows, then the first again. The layout key comes before the show key
  // at the fifth and ninth changes.
  const char* touches[] = {"F1", "F2", "F3", "F4",           "F11\npress F1",
                           "F2", "F3", "F4", "F10\npress F1"};
  std::string cycle, clavier;
  for (const char* t : touches) {
    const std::string apres = "flags\norigins\nstatus\ncentres\n";
    cycle += "tick 600\n" + apres;
    // The key is pressed after the 600th tick and before the queries, so the cycle must already
    // have changed the show when its own tick 600 returns.
    clavier += "tick 600\npress " + std::string(t) + "\n" + apres;
  }
  // These 320 ticks bring the total to 9 x 600 + 320 = 5720, short of the next change at 6000,
  // which the keyboard script does not press.
  const std::string fin = "tick 300\nfeux\ntick 20\ndump tab_jeteau 0 49\npng ";
  const Resultat a = Lancer({VORLANE_HEADLESS, "--cycle", "30", "--seed", "5"},
                            cycle + fin + png_cycle.string() + "\n");
  const Resultat b =
      Lancer({VORLANE_HEADLESS, "--seed", "5"}, clavier + fin + png_touches.string() + "\n");
  // The options written with an equals sign must mean the same as the separate words used for the
  // first run.
  const Resultat c = Lancer({VORLANE_HEADLESS, "--cycle=30", "--seed=5"},
                            cycle + fin + png_encore.string() + "\n");
  EXPECT_EQ(a.statut, 0);
  EXPECT_EQ(a.erreurs, "");
  EXPECT_EQ(a.sortie, b.sortie);
  EXPECT_EQ(a.sortie, c.sortie);
  // Each change is there: the check marks move through the eight shows.
  EXPECT_NE(a.sortie.find("anim_tornade=1"), std::string::npos) << a.sortie.substr(0, 400);
  auto octets = [](const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  const std::string p = octets(png_cycle);
  EXPECT_GT(p.size(), 1000u);
  EXPECT_EQ(p, octets(png_touches));
  EXPECT_EQ(p, octets(png_encore));
  for (const auto& f : {png_cycle, png_touches, png_encore}) std::filesystem::remove(f);
}

// A resize lays the scene out afresh, to the size the window already has
// too: the picture is the one a resize away and back gives (a wiped scene).
TEST(Headless, UnRedimensionnementALaMemeTailleEffaceLaScene) {
  const auto meme = Temporaire("meme.png"), aller_retour = Temporaire("aller-retour.png");
  // The 30 ticks put something in the picture for the resize to wipe.
  const std::string debut = "press F1\ntick 30\n";
  const Resultat a = Executer(debut + "resize 1160 842\npng " + meme.string() + "\n");
  const Resultat b =
      Executer(debut + "resize 1000 700\nresize 1160 842\npng " + aller_retour.string() + "\n");
  EXPECT_EQ(a.statut, 0) << a.erreurs;
  EXPECT_EQ(b.statut, 0) << b.erreurs;
  QImage image_a(QString::fromStdString(meme.string()));
  QImage image_b(QString::fromStdString(aller_retour.string()));
  // The images are already loaded in memory, so the files can go now, before an ASSERT could leave
  // the test early.
  std::filesystem::remove(meme);
  std::filesystem::remove(aller_retour);
  ASSERT_FALSE(image_a.isNull());
  // Equal sizes keep the pixel reads on image_b within bounds; if image_b failed to load, its size
  // differs and the test stops here.
  ASSERT_EQ(image_b.size(), image_a.size());
  int differents = 0;
  for (int y = 0; y < image_a.height(); ++y) {
    for (int x = 0; x < image_a.width(); ++x)
      differents += image_a.pixel(x, y) != image_b.pixel(x, y);
  }
  EXPECT_EQ(differents, 0) << "pixels of the last ticks left after resize 1160 842";
}

TEST(Headless, LaCaptureMontreLesAxes) {
  const auto png = Temporaire("axes.png");
  const Resultat r = Executer("tick\npng " + png.string() + "\n");
  ASSERT_EQ(r.statut, 0) << r.erreurs;
  QImage image(QString::fromStdString(png.string()));
  std::filesystem::remove(png);
  ASSERT_FALSE(image.isNull());
  // The search below reads up to column 730.
  EXPECT_GE(image.width(), 1150);
  // The X axis is the one grey row of 150 pixels from x = 580; where it lies
  // tells how far below the top the scene starts.
  const QRgb gris = qRgb(100, 100, 100);
  int rangee = -1;
  for (int y = 0; y < image.height() && rangee < 0; ++y) {
    int n = 0;
    while (n < 150 && image.pixel(580 + n, y) == gris) ++n;
    // The row must be grey from 580 to 729 exactly, so the pixels on both sides, 579 and 730, must
    // differ. A longer grey line does not match.
    if (n == 150 && image.pixel(579, y) != gris && image.pixel(730, y) != gris) rangee = y;
  }
  ASSERT_GE(rangee, 421);  // the scene lies below the menu bar, if any
  for (int i = 1; i < 130; ++i) EXPECT_EQ(image.pixel(580, rangee - i), gris) << i;
  // The third axis runs three pixels left for two down: k = 24 checks the point 72 left of the
  // origin and 48 below it.
  for (int k = 1; k < 25; ++k) EXPECT_EQ(image.pixel(580 - 3 * k, rangee + 2 * k), gris) << k;
}

TEST(Headless, ScriptDansUnFichier) {
  const auto fichier = Temporaire("script.txt");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the runner opens it.
  std::ofstream(fichier) << "tick\nstatus\n";
  const Resultat r = Lancer({VORLANE_HEADLESS, fichier.string()}, "");
  std::filesystem::remove(fichier);
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.sortie, Executer("tick\nstatus\n").sortie);
  // The file is gone by now: a script that cannot be opened gives status 2, like a malformed line.
  EXPECT_EQ(Lancer({VORLANE_HEADLESS, fichier.string()}, "").statut, 2);
}

TEST(Headless, LignesMalFormees) {
  struct Cas {
    std::string script;
    int ligne;
    std::string sortie;  // what the lines before it printed
  };
  const std::string drapeaux = "flags anim_jeteau=0 anim_volcan=0 anim_feux=0 anim_tornade=0\n";
  // In the first two cases a valid flags follows the bad line, and its output must not appear.
  const Cas cas[] = {
      {"flags\nbogus\nflags\n", 2, drapeaux},
      {"flags\n\n# comment\ntick 1 2\nflags\n", 4, drapeaux},
      {"tick x\n", 1, ""},
      {"tick 1.5\n", 1, ""},
      {"feux -\n", 1, ""},
      {"press F5\n", 1, ""},
      {"press\n", 1, ""},
      {"press F1 F2\n", 1, ""},
      {"click nothing\n", 1, ""},
      {"click\n", 1, ""},
      {"dump tab_nope\n", 1, ""},
      {"dump tab_jeteau x\n", 1, ""},
      {"scroll w 3\n", 1, ""},
      {"scroll x 2.5\n", 1, ""},
      {"scroll x\n", 1, ""},
      {"resize 100\n", 1, ""},
      {"resize 100 abc\n", 1, ""},
      {"status now\n", 1, ""},
      {"origins 1\n", 1, ""},
      {"png\n", 1, ""},
      {"Tick\n", 1, ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.script);
    const Resultat r = Executer(c.script);
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.sortie, c.sortie);
    const std::string prefixe = "vorlane-headless: line " + std::to_string(c.ligne) + ": ";
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // report begins with the prefix.
    EXPECT_EQ(r.erreurs.rfind(prefixe, 0), 0u) << r.erreurs;
    EXPECT_EQ(Lignes(r.erreurs).size(), 1u) << r.erreurs;
  }
}

// Comments, a byte-order mark, double quotes and plus signs change how a line
// is written, not what it does.
TEST(Headless, LesFormesDUneMemeLigne) {
  struct Cas {
    std::string ecrit, simple;
  };
  // A '#' starts a comment even when it touches the word before it, as in "3#three". The
  // byte-order mark is followed by 'p' or '#' here: a letter from a to f right after \xbf would be
  // read as part of the escape.
  const Cas cas[] = {
      {"press F1 # the water jet\ntick 3#three\n# alone\n  # indented\nstatus\n",
       "press F1\ntick 3\nstatus\n"},
      {"\xef\xbb\xbfpress F2\ntick 2\ndump tab_volcan 0 3\n",
       "press F2\ntick 2\ndump tab_volcan 0 3\n"},
      {"\xef\xbb\xbf# a comment first\r\nflags\r\n", "flags\n"},
      {"\"press\"\t\"F4\"\n\"tick\" \"4\"#\n\"dump\" tab_tornade \"0\" \"9\"\n",
       "press F4\ntick 4\ndump tab_tornade 0 9\n"},
      {"press F1\ntick +5\nscroll x +3\nscroll y -0\ndump tab_jeteau +0 +20\nstatus\n",
       "press F1\ntick 5\nscroll x 3\nscroll y 0\ndump tab_jeteau 0 20\nstatus\n"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.ecrit);
    const Resultat ecrit = Executer(c.ecrit), simple = Executer(c.simple);
    EXPECT_EQ(ecrit.statut, 0);
    EXPECT_EQ(ecrit.erreurs, "");
    // Guards against a pair that agrees only because neither run printed anything.
    EXPECT_FALSE(ecrit.sortie.empty());
    EXPECT_EQ(ecrit.sortie, simple.sortie);
  }
}

// A double-quoted name keeps its blanks and its '#'.
TEST(Headless, UnNomEntreGuillemets) {
  const auto dossier = Temporaire("guillemets");
  std::filesystem::create_directory(dossier);
  // The name begins with a blank and has others around its '#'. In the script, the '#' after the
  // closing quote does start a comment.
  const std::string nom = (dossier / " une vue # 1 .png").string();
  const Resultat r = Executer("tick\npng \"" + nom + "\" # the window\npng " +
                              (dossier / "simple.png").string() + "\n");
  EXPECT_EQ(r.statut, 0) << r.erreurs;
  EXPECT_EQ(r.erreurs, "");
  auto octets = [](const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  const std::string png = octets(nom);
  EXPECT_GT(png.size(), 1000u);
  EXPECT_EQ(png, octets(dossier / "simple.png"));
  // Exactly two entries: a name cut at a blank or at the '#', or a leftover temporary file, would
  // change the count.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dossier), {}), 2);
  std::filesystem::remove_all(dossier);
}

TEST(Headless, RienNeTourneApresUneErreur) {
  const auto png = Temporaire("apres.png");
  const Resultat r = Executer("press F1\nbogus\npng " + png.string() + "\nflags\n");
  EXPECT_EQ(r.statut, 2);
  EXPECT_EQ(r.sortie, "");
  EXPECT_FALSE(std::filesystem::exists(png));
}

}  // namespace
