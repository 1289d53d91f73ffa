// libFuzzer target: the headless runner's script interpreter. Each input is a
// script run against a fresh main window off screen, as vorlane-headless runs
// it; an input may run at most a bounded number of ticks and write at most a
// few small PNGs, into a private temporary folder. Beyond what the sanitizers
// catch, a run must end with status 0 and nothing on standard error, or with
// status 2 and one short line of printable text naming the line.
#include <stdlib.h>

#include <QApplication>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/TForm1.h"
#include "app/enregistrement.h"
#include "app/script.h"
#include "script/nombre.h"
#include "son/wav.h"

namespace {

std::string dossier;  // this process's temporary folder, for its PNGs

constexpr long long ticks_max = 150;  // of the 50 ms timer, per input
constexpr long long feux_max = 4;     // of the fireworks timer, per input
constexpr long long cote_max = 2000;  // window sides beyond this cost seconds a tick
constexpr int png_max = 2;            // each costs tens of milliseconds
constexpr long long images_max = 4;   // recorded frames, a grab each, per input

void Echec(const char* quoi, const std::string& detail) {
  std::fprintf(stderr, "fuzz_script: %s: [%s]\n", quoi, detail.c_str());
  std::abort();
}

// The number the interpreter would read from this word, when it reads one.
bool Nombre(const std::string& mot, long long& v) {
  return LireEntier(mot, v) == std::errc();
}

// Rewrites the script so that one input stays fast and writes only here:
// tick and feux counts are cut to what is left of the input's budget, window
// sides to cote_max, PNG names to a file of this folder, a missing folder or a
// full device, and PNGs past png_max are dropped; recordings likewise, their
// frames counted as ticks and cut to images_max. The lines are split into
// words as the interpreter splits them; they keep their numbers, and every
// malformed line or word is left as it was.
class Budget {
 public:
  std::string Ligne(std::string ligne) {
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    std::vector<std::string> mots;
    try {
      mots = DecouperLigne(ligne);
    } catch (const ErreurScript&) {
      return ligne;
    }
    if (mots.empty()) return ligne;
    const std::string c = mots[0];  // Compte may reallocate mots
    if (c == "tick" || c == "feux") Compte(mots, c == "tick" ? ticks_ : feux_);
    if (c == "resize") {
      for (std::size_t i = 1; i < mots.size() && i < 3; ++i) Cote(mots[i]);
    }
    if (c == "png" && mots.size() == 2) {
      if (++png_ > png_max) return "";
      const std::string& nom = mots[1];
      mots[1] = nom.find("full") != std::string::npos ? "/dev/full"
                : nom.find('/') != std::string::npos  ? dossier + "/absent/f.png"
                                                      : dossier + "/f.png";
    }
    if (c == "record" && mots.size() == 3 && !Record(mots)) return "";
    std::string texte;
    for (const auto& mot : mots) texte += (texte.empty() ? "" : " ") + Ecrire(mot);
    return texte;
  }

 private:
  // False when the recording must be dropped: no frame left in the budget.
  bool Record(std::vector<std::string>& mots) {
    long long n = 0;
    if (Nombre(mots[2], n) && n >= 1 && n <= 12'000) {
      n = std::min({n, images_, ticks_});
      if (n == 0) return false;
      images_ -= n;
      ticks_ -= n;
      mots[2] = std::to_string(n);
    }
    // A name of no known format is refused before anything is written.
    const char* extension = nullptr;
    if (const auto format = Enregistrement::FormatDuNom(mots[1])) {
      using F = Enregistrement::Format;
      extension = *format == F::gif    ? ".gif"
                  : *format == F::mp4  ? ".mp4"
                  : *format == F::webm ? ".webm"
                  : *format == F::mkv  ? ".mkv"
                                       : ".webp";
    } else if (wav::Nomme(mots[1])) {
      extension = ".wav";
    }
    if (extension) {
      mots[1] = dossier + (mots[1].find('/') != std::string::npos ? "/absent/f" : "/f") + extension;
    }
    return true;
  }
  // A word as a script writes it: in double quotes when it is empty or holds
  // a blank or a '#' (it holds no double quote).
  static std::string Ecrire(const std::string& mot) {
    const bool simple = !mot.empty() && mot.find_first_of(" \t\n\v\f\r#") == std::string::npos;
    return simple ? mot : '"' + mot + '"';
  }
  static void Compte(std::vector<std::string>& mots, long long& reste) {
    long long n = 1;
    // Numbers the interpreter refuses stay as they are.
    if (mots.size() > 2 || (mots.size() == 2 && !Nombre(mots[1], n)) || n < 0 || n > 100'000'000) {
      return;
    }
    n = std::min(n, reste);
    reste -= n;
    if (mots.size() == 1 && n == 1) return;
    mots.resize(2);
    mots[1] = std::to_string(n);
  }
  static void Cote(std::string& mot) {
    long long v = 0;
    if (Nombre(mot, v) && v > cote_max && v <= 1'000'000) mot = std::to_string(cote_max);
  }

  long long ticks_ = ticks_max;
  long long feux_ = feux_max;
  long long images_ = images_max;
  int png_ = 0;
};

std::string Borner(std::string_view entree) {
  Budget budget;
  std::string script;
  std::size_t debut = 0;
  // The interpreter skips a byte-order mark before the first line.
  if (entree.starts_with("\xef\xbb\xbf")) {
    script = entree.substr(0, 3);
    debut = 3;
  }
  while (debut < entree.size()) {
    std::size_t fin = entree.find('\n', debut);
    if (fin == std::string_view::npos) fin = entree.size();
    script += budget.Ligne(std::string(entree.substr(debut, fin - debut)));
    script += '\n';
    debut = fin + 1;
  }
  return script;
}

void Verifier(int statut, const std::string& erreurs) {
  if (statut == 0) {
    if (!erreurs.empty()) Echec("status 0 with errors", erreurs);
    return;
  }
  if (statut != 2) Echec("status", std::to_string(statut));
  const std::string_view debut = "vorlane-headless: line ";
  if (erreurs.rfind(debut, 0) != 0 || erreurs.back() != '\n') Echec("error line", erreurs);
  // The longest: an unknown control, quoted (40 bytes at most, each up to
  // four characters as \xHH, then "..."), then the list of the known ones:
  // some 500 characters with a ten-digit line number.
  if (erreurs.size() > 512) Echec("error line too long", erreurs);
  for (std::size_t i = 0; i + 1 < erreurs.size(); ++i) {
    const auto c = static_cast<unsigned char>(erreurs[i]);
    if (c < 0x20 || c >= 0x7f) Echec("unprintable byte in the error line", erreurs);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  static int qt_argc = 1;
  static char nom[] = "fuzz_script";
  static char* qt_argv[] = {nom, nullptr};
  // Never destroyed: Qt's own teardown at exit would come after that of the
  // libraries it uses.
  new QApplication(qt_argc, qt_argv);
  // PNGs and recordings land in a folder of their own, removed at exit; the
  // working folder stays where libFuzzer's relative paths point.
  char modele[] = "/tmp/vorlane-fuzz-XXXXXX";
  if (!mkdtemp(modele)) Echec("temporary folder", modele);
  dossier = modele;
  std::atexit([] { std::filesystem::remove_all(dossier); });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
  const std::string script =
      Borner(std::string_view(reinterpret_cast<const char*>(donnees), taille));
  // A fresh run of the program: a new window and its world.
  TForm1 form(TForm1::Mode::hors_ecran);
  form.show();
  QApplication::processEvents();
  std::istringstream entree(script);
  std::ostringstream sortie, erreurs;
  // Two statements: the arguments of one call may be read in any order.
  const int statut = ExecuterScript(form, entree, sortie, erreurs);
  Verifier(statut, erreurs.str());
  return 0;
}
