// The command line of both programs, read with no process: an unknown
// option, a missing or bad value, an extra argument: status 2, one line on
// standard error naming it, nothing on standard output. (The window tests run
// a few of these as processes, for the streams and the exit status.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/options.h"

namespace {

LigneDeCommande Analyser(Programme programme, const std::vector<std::string>& arguments) {
  std::vector<const char*> argv{programme == Programme::vorlane ? "vorlane" : "vorlane-headless"};
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  return AnalyserLigneDeCommande(programme, static_cast<int>(argv.size()), argv.data());
}

TEST(Options, UneLigneDErreurEtLeStatut2) {
  struct Cas {
    Programme programme;
    std::vector<std::string> arguments;
    std::string message;
  };
  constexpr Programme vorlane = Programme::vorlane, headless = Programme::headless;
  const std::string voir_v = " (see vorlane --help)", voir_h = " (see vorlane-headless --help)";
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
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.message);
    const LigneDeCommande l = Analyser(c.programme, c.arguments);
    ASSERT_TRUE(l.fin);
    EXPECT_EQ(*l.fin, 2);
    EXPECT_EQ(l.erreur, c.message + "\n");
    EXPECT_EQ(l.sortie, "");
  }
}

}  // namespace
