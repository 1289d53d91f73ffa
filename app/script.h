#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

class TForm1;

// A malformed line of a script: what is wrong, as the message says it.
struct ErreurScript : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A script's bytes, from a file or from standard input, read with the
// system's own calls so that a failed open or read keeps its reason.
class SourceScript : public std::streambuf {
 public:
  // The file named nom (a folder is refused: it has no lines to read);
  // without nom, standard input.
  explicit SourceScript(const std::optional<std::string>& nom);
  ~SourceScript() override;
  SourceScript(const SourceScript&) = delete;
  SourceScript& operator=(const SourceScript&) = delete;

  // 0, or the errno of the failed open or of the failed read.
  int erreur() const { return erreur_; }
  // "cannot read NAME: REASON", NAME "standard input" for standard input.
  std::string Message() const;

 protected:
  int_type underflow() override;

 private:
  std::string nom_;
  int fd_ = 0;
  int erreur_ = 0;
  char tampon_[4096];
};

// One line of a script split into its words. Blanks (space, tab, CR, LF,
// vertical tab, form feed) separate the words; a word in double quotes is the
// bytes between them, blanks and '#' included, with no escapes (so a word
// cannot hold a double quote); outside quotes, '#' starts a comment that runs
// to the end of the line. Throws ErreurScript for a quote left open or one
// that neither starts nor ends a word.
std::vector<std::string> DecouperLigne(std::string_view ligne);

// Drives the main window from a script, one command a line; time advances
// only when the script says so. A UTF-8 byte-order mark before the first line
// is skipped. Returns the exit status: 0; 2 after the first malformed line or
// a failed read (reported on err); 1 when writing to out failed (not
// reported: the caller knows why); 128 plus the signal's number when a
// command stopped for a signal (see app/interruption.h).
int ExecuterScript(TForm1& form, SourceScript& script, std::ostream& out, std::ostream& err);
// The same for a script held in memory.
int ExecuterScript(TForm1& form, std::istream& script, std::ostream& out, std::ostream& err);
