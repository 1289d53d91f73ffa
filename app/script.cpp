/*
 * Runs a script against the real window. Each ExecuterScript wraps the form in a HoteFenetre and
 * hands it to the interpreter, which drives the form through it; Autre adds png and record, both
 * fed by grabs of the form. The script's bytes may come through SourceScript, a stream buffer that
 * keeps the errno of a failure, since the stream itself shows only an end of file. A recording
 * alternates ticks and grabs, and looks for a signal before each tick.
 */
#include "app/script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>

#include "app/TForm1.h"
#include "app/ecriture.h"
#include "app/enregistrement.h"
#include "app/interruption.h"
#include "app/progression.h"
#include "script/citer.h"

namespace {

using Erreur = ErreurScript;

// The script's front end: the real main window off screen, and the runner's
// own commands, png and the record of pictures, which need its pixels.
class HoteFenetre : public HoteScript {
 public:
  HoteFenetre(TForm1& form, const SourceScript* source) : form_(form), source_(source) {
    form_.messageHorsEcran = [this](const std::string& titre, const std::string& texte) {
      Annoncer(titre, texte);
    };
  }
  // The callback holds this host's address and the form outlives the host: left in place, a later
  // message would call into a destroyed object.
  ~HoteFenetre() override { form_.messageHorsEcran = nullptr; }

  const Monde& monde() const override { return form_.monde(); }
  Representation& spectacle() override { return form_.representation(); }
  std::unique_ptr<FichierScript> Creer(const std::string& nom, std::size_t taille) override;
  void Commander(Commande commande) override { form_.Commander(commande); }
  void Tick() override { form_.Tick(); }
  void Feux() override { form_.Feux(); }
  void Scroll(Barre barre, int position) override { form_.DeplacerBarre(barre, position); }
  void Redimensionner(int largeur, int hauteur) override;
  void Cliquer(const Controle& controle) override;
  bool Autre(const std::vector<std::string>& mots) override;

  void DebutCommande() override { commande_.emplace(); }
  void FinCommande() override { commande_.reset(); }
  // Stops by exception, so that the locals of a long command such as Record are destroyed on the
  // way out.
  void Pas() override {
    if (SignalRecu() != 0) throw ArretScript{};
  }
  int Statut() override {
    const int signal = SignalRecu();
    // The shell's convention: SIGINT, number 2, gives 130.
    return signal ? 128 + signal : 0;
  }
  // Empty when nothing failed, and also for a script held in memory, which has no source_ to ask.
  std::string ErreurDeLecture() const override {
    return source_ && source_->erreur() != 0 ? source_->Message() : std::string();
  }

 private:
  void Png(const std::string& fichier);
  void Record(const std::vector<std::string>& mots);
  std::span<const std::int16_t> SonDuTick();

  TForm1& form_;
  const SourceScript* source_;
  std::optional<PendantUneCommande> commande_;
  // The sound of the tick a recording just ran.
  std::array<std::int16_t, Enregistrement::echantillons_par_image> son_{};
};

// A file through Ecriture: written whole or not at all.
class FichierEcrit : public FichierScript {
 public:
  explicit FichierEcrit(const std::string& nom) : ecriture_(nom) {}
  void Ecrire(const std::uint8_t* octets, std::size_t n) override {
    if (!ecriture_.Ecrire(octets, n)) ecriture_.Verifier();
  }
  void Terminer() override { ecriture_.Terminer(); }

 private:
  Ecriture ecriture_;
};

std::unique_ptr<FichierScript> HoteFenetre::Creer(const std::string& nom, std::size_t) {
  return std::make_unique<FichierEcrit>(nom);
}

void HoteFenetre::Redimensionner(int largeur, int hauteur) {
  const QSize avant = form_.frameGeometry().size();
  form_.TailleExterieure(largeur, hauteur);
  // Lets a resize that arrives through the event queue reach the form before the sizes are
  // compared.
  QApplication::processEvents();
  // Giving the window the size it already has still runs its handler.
  if (form_.frameGeometry().size() == avant) form_.FormResize();
}

// The name must be that of a button or of an action in the form: buttons are searched first, and
// the action found otherwise is used without a check.
void HoteFenetre::Cliquer(const Controle& controle) {
  const QString n =
      QString::fromUtf8(controle.nom.data(), static_cast<qsizetype>(controle.nom.size()));
  if (auto* bouton = form_.findChild<QAbstractButton*>(n)) {
    bouton->click();
  } else {
    form_.findChild<QAction*>(n)->trigger();
  }
}

// False means that the word is not one of this host's commands. mots must hold at least that word.
bool HoteFenetre::Autre(const std::vector<std::string>& mots) {
  const std::string& c = mots[0];
  if (c == "png") {
    CompterMots(mots, 1, 1);
    Png(mots[1]);
  } else if (c == "record") {
    CompterMots(mots, 2, 2);
    Record(mots);
  } else {
    return false;
  }
  return true;
}

void HoteFenetre::Png(const std::string& fichier) {
  QByteArray png;
  // The picture is encoded in memory first, so the file is opened only once its bytes are ready.
  QBuffer tampon(&png);
  tampon.open(QIODevice::WriteOnly);
  form_.grab().toImage().save(&tampon, "PNG");
  try {
    Ecriture ecriture(fichier);
    ecriture.Ecrire(png.constData(), static_cast<std::size_t>(png.size()));
    ecriture.Terminer();
  } catch (const std::runtime_error& e) {
    throw Erreur("cannot write " + Citer(fichier) + ": " + e.what());
  }
}

// The show's sound on while a recording takes it, as it was after.
class SonAllume {
 public:
  SonAllume(Representation& show, bool allumer) : show_(show), avant_(show.SonActif()) {
    if (allumer && !avant_) show_.SetSon(true);
  }
  // Runs on an exception too, so a recording cut short still gives the show its earlier setting
  // back. With the sound already on at the start and still on at the end, SetSon is not called at
  // all.
  ~SonAllume() {
    if (show_.SonActif() != avant_) show_.SetSon(avant_);
  }
  SonAllume(const SonAllume&) = delete;
  SonAllume& operator=(const SonAllume&) = delete;

 private:
  Representation& show_;
  bool avant_;
};

// The show's sound during the tick just run, as a recording takes it
// (Enregistrement::Ajouter); silence for a tick a paused show did not run.
std::span<const std::int16_t> HoteFenetre::SonDuTick() {
  const std::size_t faites =
      form_.representation().LireSon(son_.data(), Synthetiseur::trames_par_tick);
  // LireSon counts in frames of two samples, the array in samples: after 100 frames, silence
  // starts at index 200. After 0 frames the whole array is cleared, or the previous tick's sound
  // would be heard again.
  std::fill(son_.begin() + static_cast<std::ptrdiff_t>(2 * faites), son_.end(), 0);
  // A view of son_, good until the next call overwrites it.
  return son_;
}

void HoteFenetre::Record(const std::vector<std::string>& mots) {
  const std::string& fichier = mots[1];
  // Settled before anything is created: a name with an unknown ending leaves no file behind.
  const auto format = Enregistrement::FormatDuNom(fichier);
  if (!format) {
    throw Erreur("unknown recording format: " + Citer(fichier) +
                 " (.webp, .gif, .mp4, .webm, .mkv or .wav)");
  }
  const int n = EntierBorne(mots[2], 1, ticks_enregistres_max);
  // A video carries the show's sound, made from the world as it stands.
  SonAllume son_allume(form_.representation(), Enregistrement::AvecSon(*format));
  try {
    Enregistrement enregistrement(fichier, *format);
    Progression progression("record " + Citer(fichier), n);
    for (int i = 0; i < n; ++i) {
      Pas();
      // The tick comes before the grab, so n ticks give n frames and the picture from before the
      // command is not among them.
      form_.Tick();
      // The frame is what png would write.
      enregistrement.Ajouter(form_.grab().toImage(), SonDuTick());
      progression.Avancer(i + 1);
    }
    // Reached only after all n frames; an exception in the loop skips it.
    enregistrement.Terminer();
  } catch (const std::runtime_error& e) {
    throw Erreur("cannot write " + Citer(fichier) + ": " + e.what());
  }
}

}  // namespace

SourceScript::SourceScript(const std::optional<std::string>& nom)
    : nom_(nom.value_or("standard input")) {
  // fd_ starts at 0, standard input, and changes only for a named file or when descriptor 0 is
  // closed.
  if (nom) {
    fd_ = open(nom->c_str(), O_RDONLY | O_CLOEXEC);
  } else if (fcntl(0, F_GETFD) < 0) {
    // Closed: refused now, or the next file the program opens would take its
    // number and be read as the script.
    fd_ = -1;
  }
  struct stat etat;
  if (fd_ < 0) {
    // errno is still that of the failed open or fcntl, as no other call has come between.
    erreur_ = errno;
  } else if (fstat(fd_, &etat) != 0) {
    erreur_ = errno;
  } else if (S_ISDIR(etat.st_mode)) {
    erreur_ = EISDIR;
  }
}

SourceScript::~SourceScript() {
  // Descriptor 0 belongs to the process and stays open; a negative one was never opened.
  if (fd_ > 0) close(fd_);
}

std::string SourceScript::Message() const {
  return "cannot read " + Citer(nom_) + ": " + std::strerror(erreur_);
}

SourceScript::int_type SourceScript::underflow() {
  // A failure is final: later calls do not read again, and a descriptor that failed to open is
  // never read.
  if (erreur_ != 0) return traits_type::eof();
  ssize_t n = 0;
  do {
    n = read(fd_, tampon_, sizeof tampon_);
  } while (n < 0 && errno == EINTR);
  // 0 bytes is the normal end and leaves erreur_ at 0; only a negative count records a reason.
  if (n <= 0) {
    if (n < 0) erreur_ = errno;
    return traits_type::eof();
  }
  setg(tampon_, tampon_, tampon_ + n);
  // The conversion goes through unsigned char: a byte 0xFF comes back as 255, not as the end of
  // file.
  return traits_type::to_int_type(tampon_[0]);
}

// The same object serves twice, as the stream's buffer and as the host's source of the read error.
int ExecuterScript(TForm1& form, SourceScript& script, std::ostream& out, std::ostream& err) {
  std::istream flux(&script);
  HoteFenetre hote(form, &script);
  return ExecuterScript(hote, flux, out, err);
}

int ExecuterScript(TForm1& form, std::istream& script, std::ostream& out, std::ostream& err) {
  HoteFenetre hote(form, nullptr);
  // The host as first argument selects the interpreter's own overload, so this is no recursion.
  return ExecuterScript(hote, script, out, err);
}
