// The command line of both programs, read with no process: an unknown
// option, a missing or bad value, an extra argument: status 2, one line on
// standard error naming it, nothing on standard output. (The window tests run
// a few of these as processes, for the streams and the exit status.)
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "script/options.h"

namespace {

// Builds an argv with the program's name first, as main would get it. The pointers lead into
// arguments, which has to live until the call returns. No null pointer follows the last one, so
// the length is given by the count alone.
LigneDeCommande Analyser(Programme programme, const std::vector<std::string>& arguments) {
  std::vector<const char*> argv{programme == Programme::vorlane ? "vorlane" : "vorlane-headless"};
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  return AnalyserLigneDeCommande(programme, static_cast<int>(argv.size()), argv.data());
}

// Each case stops at its first error, with the whole message compared, the hint at the end
// included. The same option can be known to one program and not to the other: --root without a
// value is accepted by vorlane, while the headless program calls it unknown.
TEST(Options, UneLigneDErreurEtLeStatut2) {
  struct Cas {
    Programme programme;
    std::vector<std::string> arguments;
    std::string message;
  };
  constexpr Programme vorlane = Programme::vorlane, headless = Programme::headless;
  const std::string voir_v = " (see vorlane --help)", voir_h = " (see vorlane-headless --help)";
  // The table also fixes the less obvious rules. Option names are not completed from a prefix, and
  // after a bare -- even --help is a plain argument. A lone - counts as a script. A quoted value
  // is cut to 40 characters followed by dots, and control characters are written as escapes, so
  // the message stays on one line. 4294967296 is 2^32, the first seed out of range.
  const Cas cas[] = {
      {vorlane, {"--bogus"}, "vorlane: unknown option '--bogus'" + voir_v},
      {vorlane, {"-h"}, "vorlane: unknown option '-h'" + voir_v},
      {vorlane, {"--hel"}, "vorlane: unknown option '--hel'" + voir_v},
      {vorlane, {"script.txt"}, "vorlane: unexpected argument 'script.txt'" + voir_v},
      {vorlane, {"--", "--help"}, "vorlane: unexpected argument '--help'" + voir_v},
      {vorlane, {"--help=yes"}, "vorlane: option --help takes no value" + voir_v},
      {vorlane, {"--seed"}, "vorlane: option --seed needs a value" + voir_v},
      {headless,
       {"--seed", "4294967296"},
       "vorlane-headless: --seed takes a number from 0 to 4294967295, not '4294967296'" + voir_h},
      {headless,
       {"--seed", "-1"},
       "vorlane-headless: --seed takes a number from 0 to 4294967295, not '-1'" + voir_h},
      {headless,
       {"--seed=+-5"},
       "vorlane-headless: --seed takes a number from 0 to 4294967295, not '+-5'" + voir_h},
      {headless,
       {"--seed", "+"},
       "vorlane-headless: --seed takes a number from 0 to 4294967295, not '+'" + voir_h},
      {vorlane,
       {"--seed", "-"},
       "vorlane: --seed takes a number from 0 to 4294967295, not '-'" + voir_v},
      {headless,
       {"--seed", " 5"},
       "vorlane-headless: --seed takes a number from 0 to 4294967295, not ' 5'" + voir_h},
      {headless,
       {"--seed="},
       "vorlane-headless: --seed takes a number from 0 to 4294967295, not ''" + voir_h},
      {headless,
       {"--seed", "0x10"},
       "vorlane-headless: --seed takes a number from 0 to 4294967295, not '0x10'" + voir_h},
      {headless,
       {"--seed", std::string(1000, '7')},
       "vorlane-headless: --seed takes a number from 0 to 4294967295, not '" +
           std::string(40, '7') + "...'" + voir_h},
      {headless, {"--\x1b[31m\t"}, "vorlane-headless: unknown option '--\\x1b[31m\\t'" + voir_h},
      {headless, {"a.txt", "b.txt"}, "vorlane-headless: more than one script: 'b.txt'" + voir_h},
      {headless, {"-", "-"}, "vorlane-headless: more than one script: '-'" + voir_h},
      {vorlane,
       {"--animation", "Jet"},
       "vorlane: --animation takes jet, volcano, fireworks or tornado, not 'Jet'" + voir_v},
      {headless, {"--animation"}, "vorlane-headless: option --animation needs a value" + voir_h},
      {headless, {"--views=2"}, "vorlane-headless: --views takes 1 or 4, not '2'" + voir_h},
      {vorlane, {"--zoom", "5"}, "vorlane: --zoom takes 1, 2, 3 or 4, not '5'" + voir_v},
      {headless, {"--zoom=0"}, "vorlane-headless: --zoom takes 1, 2, 3 or 4, not '0'" + voir_h},
      {vorlane, {"--speed", "3"}, "vorlane: --speed takes 1/4, 1/2, 1, 2 or 4, not '3'" + voir_v},
      {headless,
       {"--speed=0.5"},
       "vorlane-headless: --speed takes 1/4, 1/2, 1, 2 or 4, not '0.5'" + voir_h},
      {vorlane, {"--paused=yes"}, "vorlane: option --paused takes no value" + voir_v},
      {headless, {"--no-axes=1"}, "vorlane-headless: option --no-axes takes no value" + voir_h},
      {headless, {"--full-screen"}, "vorlane-headless: unknown option '--full-screen'" + voir_h},
      {headless, {"--root"}, "vorlane-headless: unknown option '--root'" + voir_h},
      {headless, {"--window-id=5"}, "vorlane-headless: unknown option '--window-id=5'" + voir_h},
      {vorlane, {"--root=1"}, "vorlane: option --root takes no value" + voir_v},
      {vorlane, {"--window-id"}, "vorlane: option --window-id needs a value" + voir_v},
      {headless, {"--cycle"}, "vorlane-headless: option --cycle needs a value" + voir_h},
      {headless, {"--sound"}, "vorlane-headless: unknown option '--sound'" + voir_h},
      {vorlane, {"--sound=yes"}, "vorlane: option --sound takes no value" + voir_v},
  };
  for (const Cas& c : cas) {
    // The expected message names the failing case in the test's output.
    SCOPED_TRACE(c.message);
    const LigneDeCommande l = Analyser(c.programme, c.arguments);
    // fin holds the exit status when the program must stop at once. It is asserted before being
    // read, since it is empty for a command line that lets the program run.
    ASSERT_TRUE(l.fin);
    EXPECT_EQ(*l.fin, 2);
    EXPECT_EQ(l.erreur, c.message + "\n");
    EXPECT_EQ(l.sortie, "");
  }
}

// --sound is its key pressed last, after the pause: the sound starts from
// the show the other start options made.
TEST(Options, LeSonEstSaToucheEnDernier) {
  // The options come in the reverse of the order expected below, so the result cannot simply
  // follow the command line.
  const LigneDeCommande l =
      Analyser(Programme::vorlane, {"--sound", "--paused", "--animation", "fireworks"});
  ASSERT_FALSE(l.fin) << l.erreur;
  EXPECT_EQ(l.options.depart,
            (std::vector<Commande>{Commande::feux, Commande::pause, Commande::son}));
  EXPECT_TRUE(Analyser(Programme::vorlane, {}).options.depart.empty());
  // The line break, the indent and the space after the name match the option's own line in the
  // help, not a mention of it elsewhere. For the headless program the bare name is searched, so
  // that no mention at all gets through.
  EXPECT_NE(Analyser(Programme::vorlane, {"--help"}).sortie.find("\n      --sound "),
            std::string::npos);
  EXPECT_EQ(Analyser(Programme::headless, {"--help"}).sortie.find("--sound"), std::string::npos);
}

TEST(Options, LeCycleEtLaFenetreDonnee) {
  // What the options must hold after a valid command line: a cycle of 0 when none is given, and no
  // window unless --window-id is the one that counts.
  struct Cas {
    Programme programme;
    std::vector<std::string> arguments;
    int cycle;
    bool racine;
    std::optional<std::uint32_t> fenetre;
  };
  constexpr Programme vorlane = Programme::vorlane, headless = Programme::headless;
  // Both ends of the cycle's range are used, 1 with a leading plus and 86400, and the later of two
  // --cycle options wins. A window's ID is read in decimal or in hexadecimal with a small or
  // capital x, up to 0x1fffffff.
  const Cas cas[] = {
      {headless, {}, 0, false, std::nullopt},
      {headless, {"--cycle", "30"}, 30, false, std::nullopt},
      {vorlane, {"--cycle=+1", "--cycle", "86400"}, 86400, false, std::nullopt},
      {vorlane, {"--root"}, 0, true, std::nullopt},
      {vorlane, {"--window-id", "4194313"}, 0, false, 4194313},
      {vorlane, {"--window-id=0x400009"}, 0, false, 0x400009},
      {vorlane, {"--window-id", "0X1fffffff"}, 0, false, 0x1fffffff},
      // The last of the two counts.
      {vorlane, {"--root", "--window-id", "7"}, 0, false, 7},
      {vorlane, {"--window-id", "7", "--root"}, 0, true, std::nullopt},
  };
  for (const Cas& c : cas) {
    const LigneDeCommande l = Analyser(c.programme, c.arguments);
    // The streamed error text shows why a valid line was refused.
    ASSERT_FALSE(l.fin) << l.erreur;
    EXPECT_EQ(l.options.cycle, c.cycle);
    EXPECT_EQ(l.options.racine, c.racine);
    EXPECT_EQ(l.options.fenetre_donnee, c.fenetre);
  }
  // Out of range or malformed: status 2 and the values the option takes.
  for (const char* cycle : {"0", "86401", "-5", "1.5", "", "30s"}) {
    // 0 and 86401 lie just outside the two ends of the range; the others are negative, not whole,
    // empty or followed by a unit.
    const LigneDeCommande l = Analyser(headless, {"--cycle", cycle});
    ASSERT_TRUE(l.fin) << cycle;
    EXPECT_EQ(l.erreur,
              "vorlane-headless: --cycle takes a number of seconds from 1 to 86400, not '" +
                  std::string(cycle) + "' (see vorlane-headless --help)\n");
  }
  // 0x20000000 and 536870912 are the same number, one above the largest ID accepted. 0x alone has
  // no digits, and 0x00000000001 is refused although it amounts to 1, so the length of the text
  // counts as well as the value.
  for (const char* id : {"0", "0x", "0x0", "0x20000000", "536870912", "-1", "0x-1", "12ab", "0xg",
                         "0x00000000001", " 1"}) {
    const LigneDeCommande l = Analyser(vorlane, {"--window-id", id});
    ASSERT_TRUE(l.fin) << id;
    EXPECT_EQ(*l.fin, 2);
    // The refused text is quoted as it was typed, with its leading space or its 0x, and not as a
    // converted number.
    EXPECT_EQ(l.erreur,
              "vorlane: --window-id takes an X11 window's ID (decimal or 0x hexadecimal), not '" +
                  std::string(id) + "' (see vorlane --help)\n");
  }
}

}  // namespace
