// libFuzzer target: the command line of one of the programs (FUZZ_PROGRAMME).
// The input is the argument list, arguments separated by NUL bytes. Every
// command line must give a run, or an end with status 0 and text on standard
// output only, or status 2 and one short line of printable text on standard
// error only.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "script/options.h"

namespace {

void Echec(const char* quoi, const std::string& detail) {
  std::fprintf(stderr, "fuzz_ligne: %s: [%s]\n", quoi, detail.c_str());
  std::abort();
}

void VerifierErreur(const std::string& e) {
  if (e.empty() || e.back() != '\n' || e.size() > 300) Echec("error line", e);
  for (std::size_t i = 0; i + 1 < e.size(); ++i) {
    const auto c = static_cast<unsigned char>(e[i]);
    if (c < 0x20 || c >= 0x7f) Echec("unprintable byte in the error line", e);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  std::vector<std::string> arguments = {"programme"};
  std::string courant;
  for (std::size_t i = 0; i < taille; ++i) {
    if (donnees[i] == 0) {
      arguments.push_back(courant);
      courant.clear();
    } else {
      courant += static_cast<char>(donnees[i]);
    }
  }
  if (taille > 0) arguments.push_back(courant);
  std::vector<const char*> argv;
  for (const auto& a : arguments) argv.push_back(a.c_str());
  argv.push_back(nullptr);

  const Programme programme = Programme::FUZZ_PROGRAMME;
  const LigneDeCommande r =
      AnalyserLigneDeCommande(programme, static_cast<int>(arguments.size()), argv.data());
  const std::string nom = programme == Programme::vorlane ? "vorlane: " : "vorlane-headless: ";
  if (!r.fin) {
    if (!r.sortie.empty() || !r.erreur.empty()) Echec("a run with text", r.sortie + r.erreur);
    if (programme == Programme::vorlane && r.options.script) Echec("vorlane with a script", "");
  } else if (*r.fin == 0) {
    if (r.sortie.empty() || !r.erreur.empty()) Echec("status 0", r.sortie + r.erreur);
  } else if (*r.fin == 2) {
    if (!r.sortie.empty() || r.erreur.rfind(nom, 0) != 0) Echec("status 2", r.erreur);
    VerifierErreur(r.erreur);
  } else {
    Echec("status", std::to_string(*r.fin));
  }
  return 0;
}
