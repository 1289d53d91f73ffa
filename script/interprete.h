#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "monde/fenetre.h"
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

// What click reaches: the four buttons, then the menu items in the menus'
// order. A menu's own name opens nothing off screen: clicking it does nothing.
struct ControleDuScript {
  enum class Genre { commande, menu, quitter, apropos };
  std::string_view nom;
  Genre genre;
  Commande commande;  // for Genre::commande
};

inline constexpr ControleDuScript controles_du_script[] = {
    {"bt_jeteau", ControleDuScript::Genre::commande, Commande::jet_d_eau},
    {"bt_volcan", ControleDuScript::Genre::commande, Commande::volcan},
    {"bt_feux", ControleDuScript::Genre::commande, Commande::feux},
    {"bt_tornade", ControleDuScript::Genre::commande, Commande::tornade},
    {"Animations1", ControleDuScript::Genre::menu, {}},
    {"Quiter1", ControleDuScript::Genre::quitter, {}},
    {"Jetdeau1", ControleDuScript::Genre::menu, {}},
    {"Jetdeau_menu", ControleDuScript::Genre::commande, Commande::jet_d_eau},
    {"Volcan_menu", ControleDuScript::Genre::commande, Commande::volcan},
    {"Feuxdartifice_menu", ControleDuScript::Genre::commande, Commande::feux},
    {"tornade_menu", ControleDuScript::Genre::commande, Commande::tornade},
    {"Afficher1", ControleDuScript::Genre::menu, {}},
    {"ChoixdesVues_menu", ControleDuScript::Genre::menu, {}},
    {"vue3d_seule_menu", ControleDuScript::Genre::commande, Commande::vue_3d},
    {"Vues2D_menu", ControleDuScript::Genre::commande, Commande::vues_2d},
    {"Afficherlesaxes_menu", ControleDuScript::Genre::commande, Commande::axes},
    {"Apropos_menu", ControleDuScript::Genre::apropos, {}},
};

// The front end a script runs on: its show, and what the script's commands
// ask of its window. Every command acts as the user's action would.
class HoteScript {
 public:
  virtual ~HoteScript() = default;

  virtual const Monde& monde() const = 0;
  // A key of the show, a button or a menu item with a command.
  virtual void Commander(Commande commande) = 0;
  // One tick of the 50 ms timer, unless the show is paused.
  virtual void Tick() = 0;
  // One tick of the fireworks' timer.
  virtual void Feux() = 0;
  // A scroll bar moved by the user to this position (any int: the bar clamps).
  virtual void Scroll(Barre barre, int position) = 0;
  // The window given this outer size, frame included.
  virtual void Redimensionner(int largeur, int hauteur) = 0;
  // A control of controles_du_script clicked. The About box is told through
  // Annoncer.
  virtual void Cliquer(const ControleDuScript& controle) = 0;

  // A command the interpreter does not own, its name mots[0]: false when the
  // front end has none by that name. Throws ErreurScript as the interpreter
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
  friend int ExecuterScript(HoteScript&, std::istream&, std::ostream&, std::ostream&);
  std::ostream* sortie_ = nullptr;
};

// Runs a script on the front end, one command a line; time advances only when
// the script says so. A UTF-8 byte-order mark before the first line is
// skipped. Output goes to out, a malformed line's message (one line,
// "vorlane-headless: line N: WHAT") to err. Returns the exit status: 0; 2
// after the first malformed line or a failed read; 1 when writing to out
// failed (not reported: the caller knows why); or what HoteScript::Statut
// gave.
int ExecuterScript(HoteScript& hote, std::istream& script, std::ostream& out, std::ostream& err);

// The main window off screen, on the show alone: what a front end with no
// window of its own runs scripts on (the page also runs its live show on it). It behaves as the runner's window does:
// a frame of cadre pixels on each side, a client area of at least
// largeur_min x hauteur_min and at most cote_max a side; full screen keeps
// the client area and lays the views out in it; zoomed, the views are laid
// out in 1/zoom of the size.
class FenetreHorsEcran : public HoteScript, public Fenetre {
 public:
  static constexpr int cadre = 2;
  static constexpr int largeur_min = 20;
  static constexpr int hauteur_min = 37;
  static constexpr int cote_max = 8192;
  static constexpr int largeur_depart = 1160;
  static constexpr int hauteur_depart = 842;

  // The show starts from graine, drawing on toile; the pools are filled.
  FenetreHorsEcran(std::uint32_t graine, Toile& toile);
  ~FenetreHorsEcran() override;
  FenetreHorsEcran(const FenetreHorsEcran&) = delete;
  FenetreHorsEcran& operator=(const FenetreHorsEcran&) = delete;

  Representation& spectacle() { return spectacle_; }
  // The client area, frame excluded.
  int Largeur() const { return largeur_; }
  int Hauteur() const { return hauteur_; }
  bool Fermee() const { return fermee_; }

  // After a script, the show can go on with the wall clock from maintenant
  // (a page does): then commands take the wall time they come at, and
  // Horloge runs what fell due by it.
  void PrendreLHorloge(Cadence::Mur maintenant) { spectacle_.PrendreLHorloge(maintenant); }
  void Commander(Commande commande, Cadence::Mur maintenant);
  void Cliquer(const ControleDuScript& controle, Cadence::Mur maintenant);
  // The ticks run (re-arms aside).
  int Horloge(Cadence::Mur maintenant);

  // HoteScript
  const Monde& monde() const override { return spectacle_.monde(); }
  void Commander(Commande commande) override { Commander(commande, Cadence::Mur(0)); }
  void Tick() override;
  void Feux() override;
  void Scroll(Barre barre, int position) override;
  void Redimensionner(int largeur, int hauteur) override;
  void Cliquer(const ControleDuScript& controle) override { Cliquer(controle, Cadence::Mur(0)); }

  // Fenetre
  void Changement() override {}
  void ShowMessage(std::string_view titre, std::string_view texte) override;
  void Close() override { fermee_ = true; }

 protected:
  // The client area took its new size (Largeur() x Hauteur()); the views are
  // laid out in it next.
  virtual void NouvelleTaille() {}

 private:
  // The show's views laid out again in the window's present size.
  void FormResize();
  // Runs the events that fell due; the ticks run.
  int Echeances();

  Representation spectacle_;
  int largeur_ = largeur_depart - 2 * cadre;
  int hauteur_ = hauteur_depart - 2 * cadre;
  bool fermee_ = false;
};
