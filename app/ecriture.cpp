#include "app/ecriture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace {

[[noreturn]] void Lever(const std::string& raison) {
  throw std::runtime_error(raison);
}

}  // namespace

Ecriture::Ecriture(const std::string& fichier) {
  const QByteArray octets(fichier.data(), static_cast<qsizetype>(fichier.size()));
  const QString nom = QFile::decodeName(octets);
  // Qt names files in UTF-8: another name would be written under another one.
  if (QFile::encodeName(nom) != octets) Lever("the name is not valid UTF-8");
  struct stat etat;
  if (::stat(fichier.c_str(), &etat) == 0) {
    if (S_ISDIR(etat.st_mode)) Lever(std::strerror(EISDIR));
    if (!S_ISREG(etat.st_mode)) {
      direct_ = std::make_unique<QFile>(nom);
      fichier_ = direct_.get();
    }
  }
  if (!fichier_) {
    sauvegarde_ = std::make_unique<QSaveFile>(nom);
    fichier_ = sauvegarde_.get();
  }
  // Unbuffered, so that every write's failure is seen: QSaveFile 6.4 would
  // commit a file whose last buffered bytes failed to go out.
  if (!fichier_->open(QIODevice::WriteOnly | QIODevice::Unbuffered)) Echec();
  tampon_.reserve(capacite);
}

Ecriture::~Ecriture() {
  if (relecture_ >= 0) ::close(relecture_);
  // A QSaveFile not committed removes its temporary file.
  if (sauvegarde_) sauvegarde_->cancelWriting();
}

bool Ecriture::Ecrire(const void* octets, std::size_t taille) {
  const auto* p = static_cast<const char*>(octets);
  if (tampon_.size() + taille > capacite && !Vider()) return false;
  if (taille >= capacite) return EcrireTout(p, taille);
  tampon_.insert(tampon_.end(), p, p + taille);
  return !echec_;
}

bool Ecriture::Vider() {
  const bool ecrit = EcrireTout(tampon_.data(), tampon_.size());
  tampon_.clear();
  return ecrit;
}

bool Ecriture::EcrireTout(const char* octets, std::size_t taille) {
  auto reste = static_cast<qint64>(taille);
  // A short write (the file-size limit reached, say) is tried again for the
  // rest, which fails with the reason.
  while (reste > 0 && !echec_) {
    const qint64 n = fichier_->write(octets, reste);
    echec_ = n <= 0;
    octets += std::max<qint64>(n, 0);
    reste -= std::max<qint64>(n, 0);
  }
  return !echec_;
}

std::int64_t Ecriture::Position() const {
  return fichier_->pos() + static_cast<std::int64_t>(tampon_.size());
}

bool Ecriture::Deplacer(std::int64_t position) {
  if (!Vider()) return false;
  // QSaveFile writes its temporary file, which can be sought in.
  if (!Deplacable() || !fichier_->seek(position)) echec_ = true;
  return !echec_;
}

std::int64_t Ecriture::Relire(std::int64_t position, void* octets, std::size_t taille) {
  if (!Deplacable() || !Vider()) return -1;
  if (relecture_ < 0) {
    // QSaveFile only writes: its temporary file, which has no name of its
    // own to open, is opened again through its descriptor.
    const std::string chemin = "/proc/self/fd/" + std::to_string(fichier_->handle());
    relecture_ = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
    if (relecture_ < 0) {
      erreur_systeme_ = errno;
      echec_ = true;
      return -1;
    }
  }
  auto* p = static_cast<char*>(octets);
  std::size_t lu = 0;
  while (lu < taille) {
    const ssize_t n = ::pread(relecture_, p + lu, taille - lu, position + static_cast<off_t>(lu));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      erreur_systeme_ = errno;
      echec_ = true;
      return -1;
    }
    if (n == 0) break;
    lu += static_cast<std::size_t>(n);
  }
  return static_cast<std::int64_t>(lu);
}

void Ecriture::Verifier() const {
  if (echec_) Echec();
}

void Ecriture::Terminer() {
  Vider();
  Verifier();
  if (sauvegarde_) {
    if (!sauvegarde_->commit()) Echec();
  } else {
    if (!direct_->flush()) Echec();
    direct_->close();
    if (direct_->error() != QFileDevice::NoError) Echec();
  }
}

void Ecriture::Echec() const {
  if (erreur_systeme_ != 0) Lever(std::strerror(erreur_systeme_));
  Lever(fichier_->errorString().toStdString());
}
