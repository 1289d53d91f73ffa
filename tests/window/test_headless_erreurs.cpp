// vorlane-headless's errors, word for word: every malformed line or script
// ends the run with one clear message on standard error and exit status 2,
// never with a crash.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "processus.h"

namespace {

// The system's reasons, in the messages, in English.
Resultat LancerEnAnglais(const std::vector<std::string>& arguments, const std::string& entree) {
  Resultat r;
  // LC_ALL is set in the child just before it becomes the runner, so the test's own environment
  // stays as it was. The expected messages hold system texts such as "No such file or directory",
  // which another locale could translate.
  Processus p(arguments, {.fichier_erreurs = "",
                          .avant_exec = [] { setenv("LC_ALL", "C", 1); },
                          .fichier_sortie = ""});
  // Both streams are collected before the wait: a child that filled a pipe nobody reads would
  // block, and Attendre would wait for it forever.
  p.Echanger(entree, r.sortie, r.erreurs);
  const int statut = p.Attendre();
  // A run that does not end by a normal exit gets -1, which no test here expects, so a crash
  // cannot pass for status 2.
  r.statut = p.SortieNormale() ? statut : -1;
  return r;
}

// The end of each "unknown control" message. It is compared word for word, so a control added,
// renamed or moved in the runner's list must change here too, in the same place.
const std::string controles =
    " (one of bt_jeteau bt_volcan bt_feux bt_tornade Animations1 Quiter1 Jetdeau1 Jetdeau_menu "
    "Volcan_menu Feuxdartifice_menu tornade_menu Afficher1 ChoixdesVues_menu vue3d_seule_menu "
    "Vues2D_menu Afficherlesaxes_menu Apropos_menu)";

// The string constructor repeats a single character; this repeats a whole text. Repeter("\\x01",
// 40) gives 160 characters, the escaped form of 40 bytes. A count of zero or less gives an empty
// string.
std::string Repeter(const std::string& texte, int fois) {
  std::string r;
  for (int i = 0; i < fois; ++i) r += texte;
  return r;
}

TEST(HeadlessErreurs, UnMessageClairEtLeStatut2) {
  // A folder that exists, for two uses: the record cases with a bad tick count name a file in it,
  // so the count is what is refused, and the folder itself, given as the script, gives "Is a
  // directory".
  const std::string dossier = std::filesystem::temp_directory_path().string();
  // The default value of fichier lets most rows give only a script and its message. The rows that
  // name a file leave the script empty.
  struct Cas {
    std::string script;  // on standard input, or the file named by fichier
    std::string message;
    std::string fichier = "";
  };
  const Cas cas[] = {
      // Commands and their words.
      {"jump\n", "line 1: unknown command: jump"},
      {"tick\n\n# skipped\nTick\n", "line 4: unknown command: Tick"},
      {"press\n", "line 1: missing argument for press"},
      {"scroll x\n", "line 1: missing argument for scroll"},
      {"resize 10 20 30\n", "line 1: too many arguments for resize"},
      {"dump tab_jeteau 1 2 3\n", "line 1: too many arguments for dump"},
      {"flags now\n", "line 1: too many arguments for flags"},
      // Numbers.
      {"tick 2.5\n", "line 1: not an integer: 2.5"},
      {"scroll x +-5\n", "line 1: not an integer: +-5"},
      {"scroll y 0x10\n", "line 1: not an integer: 0x10"},
      {"feux +\n", "line 1: not an integer: +"},
      {"resize a b\n", "line 1: not an integer: a"},
      {"scroll z 99999999999999999999\n",
       "line 1: number out of range: 99999999999999999999 (-2147483648..2147483647)"},
      {"scroll x 2147483648\n",
       "line 1: number out of range: 2147483648 (-2147483648..2147483647)"},
      {"scroll y -2147483649\n",
       "line 1: number out of range: -2147483649 (-2147483648..2147483647)"},
      {"tick 100000001\n", "line 1: number out of range: 100000001 (0..100000000)"},
      {"tick " + std::string(100'000, '9') + "\n",
       "line 1: number out of range: " + std::string(40, '9') + "... (0..100000000)"},
      {"feux 1" + std::string(100'000, '0') + "x\n",
       "line 1: not an integer: 1" + std::string(39, '0') + "..."},
      {"resize -1 10\n", "line 1: number out of range: -1 (0..1000000)"},
      {"resize 10 1000001\n", "line 1: number out of range: 1000001 (0..1000000)"},
      {"record " + dossier + "/x.gif 0\n", "line 1: number out of range: 0 (1..12000)"},
      {"record " + dossier + "/x.webp 12001\n", "line 1: number out of range: 12001 (1..12000)"},
      {"record " + dossier + "/x.webp\n", "line 1: missing argument for record"},
      {"record " + dossier + "/x.wav 0\n", "line 1: number out of range: 0 (1..12000)"},
      // Names.
      {"press F5\n", "line 1: unknown key: F5"},
      {"press f1\n", "line 1: unknown key: f1"},
      {"click Timer1\n", "line 1: unknown control: Timer1" + controles},
      {"click Scroll_x\n", "line 1: unknown control: Scroll_x" + controles},
      // The window's other actions are not controls a script clicks.
      {"click pause\n", "line 1: unknown control: pause" + controles},
      {"scroll w 1\n", "line 1: unknown scroll bar: w"},
      {"dump tab_feux\n", "line 1: unknown pool: tab_feux"},
      {"record x.png 5\n",
       "line 1: unknown recording format: x.png (.webp, .gif, .mp4, .webm, .mkv or .wav)"},
      {"record webp 5\n",
       "line 1: unknown recording format: webp (.webp, .gif, .mp4, .webm, .mkv or .wav)"},
      {"record x.wave 5\n",
       "line 1: unknown recording format: x.wave (.webp, .gif, .mp4, .webm, .mkv or .wav)"},
      // Quoted words: at most 40 bytes, the unprintable ones escaped.
      {std::string(40, 'a') + "\n", "line 1: unknown command: " + std::string(40, 'a')},
      {std::string(41, 'a') + "\n", "line 1: unknown command: " + std::string(40, 'a') + "..."},
      {"press \x1b[2J\x7f\xc3\xa9\n", "line 1: unknown key: \\x1b[2J\\x7f\\xc3\\xa9"},
      {"click a\\b\n", "line 1: unknown control: a\\\\b" + controles},
      {std::string("press F\0\n", 9), "line 1: unknown key: F\\x00"},
      {"scroll " + std::string(60, '\x01') + " 1\n",
       "line 1: unknown scroll bar: " + Repeter("\\x01", 40) + "..."},
      {"record " + std::string(50, 'x') + ".png 5\n",
       "line 1: unknown recording format: " + std::string(40, 'x') +
           "... (.webp, .gif, .mp4, .webm, .mkv or .wav)"},
      // Double quotes: a whole word, closed before the end of the line.
      {"png \"a b.png\n", "line 1: unterminated double quote: \"a b.png"},
      {"png \"a b.png # no end\n", "line 1: unterminated double quote: \"a b.png # no end"},
      {"tick 1\n\"\n", "line 2: unterminated double quote: \""},
      {"png a\"b.png\"\n", "line 1: misplaced double quote: a\"b.png\""},
      {"png \"a b\".png\n", "line 1: misplaced double quote: \"a b\".png"},
      {"png \"a\"\"b\" x\n", "line 1: misplaced double quote: \"a\"\"b\""},
      {"flags\"\n", "line 1: misplaced double quote: flags\""},
      {"\"\"\n", "line 1: unknown command: "},
      {"\"tick 1\"\n", "line 1: unknown command: tick 1"},
      {"png \"a b.png\" \"c\"\n", "line 1: too many arguments for png"},
      // A comment ends the line wherever it starts; a byte-order mark is skipped
      // at the start of the script only.
      {"tick 1#2\ntick # 3\ntick #\n#\nscroll x 3#4\nbogus # x\n",
       "line 6: unknown command: bogus"},
      {"\xef\xbb\xbf\xef\xbb\xbftick\n", "line 1: unknown command: \\xef\\xbb\\xbftick"},
      {"tick\n\xef\xbb\xbftick\n", "line 2: unknown command: \\xef\\xbb\\xbftick"},
      {"\xef\xbb\xbf\n\xef\xbb\xbf\n", "line 2: unknown command: \\xef\\xbb\\xbf"},
      // Dump indices.
      {"dump tab_saule 100\n", "line 1: number out of range: 100 (0..99)"},
      {"dump tab_volcan -1\n", "line 1: number out of range: -1 (0..299)"},
      {"dump tab_jeteau 10 9\n", "line 1: number out of range: 9 (10..999)"},
      // Files.
      {"png /nonexistent-dir/x.png\n",
       "line 1: cannot write /nonexistent-dir/x.png: No such file or directory"},
      {"png /nonexistent-dir/" + std::string(50, 'x') + ".png\n",
       "line 1: cannot write /nonexistent-dir/" + std::string(23, 'x') +
           "...: No such file or directory"},
      {"record /nonexistent-dir/x.gif 3\n",
       "line 1: cannot write /nonexistent-dir/x.gif: No such file or directory"},
      {"record /etc/passwd/x.webp 3\n", "line 1: cannot write /etc/passwd/x.webp: Not a directory"},
      {"record /nonexistent-dir/x.wav 3\n",
       "line 1: cannot write /nonexistent-dir/x.wav: No such file or directory"},
      {"", "cannot read /nonexistent-dir/script.txt: No such file or directory",
       "/nonexistent-dir/script.txt"},
      {"", "cannot read " + dossier + ": Is a directory", dossier},
      {"", "cannot read /etc/passwd/x: Not a directory", "/etc/passwd/x"},
  };
  // Each row runs in a new process, so nothing a script did carries over to the next one.
  for (const Cas& c : cas) {
    // The failing row is named by its script, or by its path when the script is empty.
    SCOPED_TRACE(c.fichier.empty() ? c.script : c.fichier);
    std::vector<std::string> arguments = {VORLANE_HEADLESS};
    // Without this argument the runner reads its script from standard input.
    if (!c.fichier.empty()) arguments.push_back(c.fichier);
    const Resultat r = LancerEnAnglais(arguments, c.script);
    EXPECT_EQ(r.statut, 2);
    // Equality, not a search: a second line, a missing newline or a warning from a library would
    // fail the row.
    EXPECT_EQ(r.erreurs, "vorlane-headless: " + c.message + "\n");
    // Also for scripts whose first lines are good, such as "tick 1" before a lone quote.
    EXPECT_EQ(r.sortie, "");
  }
}

// Standard input that cannot be read: refused before the window is built,
// or when the first read fails.
TEST(HeadlessErreurs, UneEntreeIllisible) {
  struct Cas {
    std::string redirection, message;
  };
  const Cas cas[] = {
      {"<&-", "cannot read standard input: Bad file descriptor"},
      {"< \"$1\"", "cannot read standard input: Is a directory"},
      {"0>/dev/null", "line 1: cannot read standard input: Bad file descriptor"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.redirection);
    // After sh -c, the word that follows the command is $0, here the runner, and the next is $1,
    // the folder. The quotes keep paths with spaces whole. With exec the runner takes the shell's
    // place, so the status and the messages are its own.
    const Resultat r =
        LancerEnAnglais({"/bin/sh", "-c", "exec \"$0\" " + c.redirection, VORLANE_HEADLESS,
                         std::filesystem::temp_directory_path().string()},
                        "flags\n");
    EXPECT_EQ(r.statut, 2);
    EXPECT_EQ(r.erreurs, "vorlane-headless: " + c.message + "\n");
    // The script sent, "flags", would print a line if it were read, so an empty output shows that
    // it was not run.
    EXPECT_EQ(r.sortie, "");
  }
}

// Every int is a scroll position; the bar clamps it to its -25..25.
TEST(HeadlessErreurs, ToutEntierEstUnePositionDeBarre) {
  // The two ends of int are accepted here, while one step beyond either is out of range in the
  // table above. A single plus sign is accepted as well, unlike "+-5".
  const Resultat r = Lancer({VORLANE_HEADLESS},
                            "scroll x -2147483648\nscroll y 2147483647\nscroll z +7\nstatus\n");
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.erreurs, "");
  // The panels show the position with its sign turned: x is clamped to -25 and shows 25, y is
  // clamped to 25 and shows -25. One search over three lines also checks that they follow each
  // other.
  EXPECT_NE(r.sortie.find("panel 13 25\npanel 14 Scroll Y=\npanel 15 -25\n"), std::string::npos);
  // Within the bounds nothing is clamped: +7 shows as -7.
  EXPECT_NE(r.sortie.find("panel 17 -7\n"), std::string::npos);
}

}  // namespace
