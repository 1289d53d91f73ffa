#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "script/interprete.h"

class TForm1;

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

// Drives the main window from a script (script/interprete.h), with png and
// record besides. Returns the exit status: 0; 2 after the first malformed
// line or a failed read (reported on err); 1 when writing to out failed (not
// reported: the caller knows why); 128 plus the signal's number when a
// command stopped for a signal (see app/interruption.h).
int ExecuterScript(TForm1& form, SourceScript& script, std::ostream& out, std::ostream& err);
// The same for a script held in memory.
int ExecuterScript(TForm1& form, std::istream& script, std::ostream& out, std::ostream& err);
