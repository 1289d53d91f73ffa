#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "monde/controles.h"
#include "monde/representation.h"

// The script language of the headless runner, on the show alone: the words of
// a line, the commands that read or move the show, and their messages. A
// front end runs it through a HoteScript, which carries out what touches its
// window (a key, a click, a new size) and may own more commands (the runner's
// png and record).

// A malformed line of a script: what is wrong, as the message says it.
struct ErreurScript : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Thrown by a front end's HoteScript::Pas to stop the command under way (a
// signal came): the run goes on to HoteScript::Statut.
struct ArretScript {};

// The most ticks one record command runs: ten minutes of show.
inline constexpr int ticks_enregistres_max = 12'000;

// One line of a script split into its words. Blanks (space, tab, CR, LF,
// vertical tab, form feed) separate the words; a word in double quotes is the
// bytes between them, blanks and '#' included, with no escapes (so a word
// cannot hold a double quote); outside quotes, '#' starts a comment that runs
// to the end of the line. Throws ErreurScript for a quote left open or one
// that neither starts nor ends a word.
std::vector<std::string> DecouperLigne(std::string_view ligne);

// A command (mots[0]) given min to max arguments; throws ErreurScript
// otherwise.
void CompterMots(const std::vector<std::string>& mots, std::size_t min, std::size_t max);

// A whole number in min..max as a script writes it (script/nombre.h); throws
// ErreurScript naming the word otherwise.
int EntierBorne(const std::string& mot, long long min, long long max);

// A file a script writes (record NAME.wav): its bytes in order, then
// Terminer; a file dropped before Terminer is not written at all. Each
// throws std::runtime_error with the reason when the file cannot be written.
class FichierScript {
 public:
  virtual ~FichierScript() = default;
  virtual void Ecrire(const std::uint8_t* octets, std::size_t n) = 0;
  virtual void Terminer() = 0;
};

// The front end a script runs on: its show, and what the script's commands
// ask of its window. Every command acts as the user's action would.
class HoteScript {
 public:
  virtual ~HoteScript() = default;

  virtual const Monde& monde() const = 0;
  // The show itself: a recording of its sound turns the sound on for its
  // ticks.
  virtual Representation& spectacle() = 0;
  // The file nom opened for writing, of taille bytes. Throws
  // std::runtime_error with the reason when it cannot be.
  virtual std::unique_ptr<FichierScript> Creer(const std::string& nom, std::size_t taille) = 0;
  // A key of the show.
  virtual void Commander(Commande commande) = 0;
  // One tick of the 50 ms timer, unless the show is paused.
  virtual void Tick() = 0;
  // One tick of the fireworks' timer.
  virtual void Feux() = 0;
  // A scroll bar moved by the user to this position (any int: the bar clamps).
  virtual void Scroll(Barre barre, int position) = 0;
  // The window given this outer size, frame included.
  virtual void Redimensionner(int largeur, int hauteur) = 0;
  // A control of the window clicked (a button, a menu or a menu item of
  // the table controles). The About box is told through Annoncer.
  virtual void Cliquer(const Controle& controle) = 0;

  // A command the interpreter does not own, its name mots[0] (or a record
  // of another format than .wav): false when the front end has none by that
  // name. Throws ErreurScript as the interpreter
  // does.
  virtual bool Autre(const std::vector<std::string>& mots) {
    (void)mots;
    return false;
  }
  // Around each command, and at each step of a long one (ticks): Pas may throw
  // ArretScript to stop the command there.
  virtual void DebutCommande() {}
  virtual void FinCommande() {}
  virtual void Pas() {}
  // After each command: 0, or the status that ends the run now.
  virtual int Statut() { return 0; }
  // After the last line: why the script could not be read further, or empty.
  virtual std::string ErreurDeLecture() const { return {}; }

  // The About box, written as the script's output.
  void Annoncer(std::string_view titre, std::string_view texte);

 private:
  friend int ExecuterScript(HoteScript&, std::istream&, std::ostream&, std::ostream&, int);
  std::ostream* sortie_ = nullptr;
};

// Runs a script on the front end, one command a line; time advances only when
// the script says so. A UTF-8 byte-order mark before the first line is
// skipped. Output goes to out, a malformed line's message (one line,
// "vorlane-headless: line N: WHAT") to err. Returns the exit status: 0; 2
// after the first malformed line or a failed read; 1 when writing to out
// failed (not reported: the caller knows why); or what HoteScript::Statut
// gave. The script's first line is line premiere of a longer one (the page
// runs a long script in parts).
int ExecuterScript(HoteScript& hote, std::istream& script, std::ostream& out, std::ostream& err,
                   int premiere = 1);
