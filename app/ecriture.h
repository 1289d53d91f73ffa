#pragma once

#include <QFile>
#include <QSaveFile>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A file written whole or not at all. The bytes go to a temporary file beside
// the one named; once every write has succeeded, Terminer flushes it to disk
// and gives it the name, replacing what was there. Until then, and whatever
// fails, the file named is left exactly as it was, and a writing that fails
// or is dropped (destroyed before Terminer) leaves nothing behind. A name
// that is not a regular file or a folder (/dev/stdout, a pipe) is written in
// place: it cannot be replaced.
class Ecriture {
 public:
  // Throws std::runtime_error with the reason when the file cannot be
  // written.
  explicit Ecriture(const std::string& fichier);
  ~Ecriture();
  Ecriture(const Ecriture&) = delete;
  Ecriture& operator=(const Ecriture&) = delete;

  // Writes the bytes; false when this write, or one before, failed
  // (Verifier and Terminer then throw with the reason).
  bool Ecrire(const void* octets, std::size_t taille);
  // Throws std::runtime_error with the reason when a write failed.
  void Verifier() const;

  // For a file not written in order (a video whose index goes at its front
  // once the rest is written): whether the next writes can be sent to
  // another place, which only a file written beside and renamed allows;
  // where the next write goes; sending it elsewhere (false on failure, as
  // Ecrire); and reading back taille bytes already written from position
  // (the number read, fewer at the end; -1 on failure).
  bool Deplacable() const { return sauvegarde_ != nullptr; }
  std::int64_t Position() const;
  bool Deplacer(std::int64_t position);
  std::int64_t Relire(std::int64_t position, void* octets, std::size_t taille);
  // Throws std::runtime_error with the reason.
  void Terminer();

 private:
  [[noreturn]] void Echec() const;
  bool Vider();
  bool EcrireTout(const char* octets, std::size_t taille);

  // Small writes are gathered into blocks of this size.
  static constexpr std::size_t capacite = 65536;
  std::vector<char> tampon_;

  // One or the other.
  std::unique_ptr<QSaveFile> sauvegarde_;
  std::unique_ptr<QFile> direct_;
  QFileDevice* fichier_ = nullptr;
  bool echec_ = false;
  // The reason of a failure outside Qt (reading back), or 0.
  int erreur_systeme_ = 0;
  // The temporary file opened again for reading back; -1 until needed.
  int relecture_ = -1;
};
