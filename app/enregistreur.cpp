/*
 * Encodes the frames on a thread of its own, behind a bounded queue. Ajouter fits each frame and
 * its sound to the expected sizes and queues them, Encoder takes them out in order, and
 * changement_ wakes the side that waits. The first encoding error ends the thread and stays in
 * echec_, which Terminer throws.
 */
#include "app/enregistreur.h"

#include <algorithm>
#include <stdexcept>

namespace {

// A second of show.
constexpr std::size_t images_en_attente_max = 20;

}  // namespace

// fil_ is declared last, so the queue, the mutex and the flags exist before Encoder starts using
// them.
EnregistreurFenetre::EnregistreurFenetre(const std::string& fichier, Enregistrement::Format format)
    : enregistrement_(fichier, format), fil_([this] { Encoder(); }) {}

EnregistreurFenetre::~EnregistreurFenetre() {
  Arreter(true);
}

void EnregistreurFenetre::Arreter(bool abandonner) {
  {
    const std::lock_guard verrou(mutex_);
    if (abandonner) file_.clear();
    fin_ = true;
  }
  changement_.notify_all();
  if (fil_.joinable()) fil_.join();
}

void EnregistreurFenetre::Ajouter(const QImage& image, std::span<const std::int16_t> son) {
  if (taille_.isEmpty()) taille_ = image.size();
  Image suivante{image.size() == taille_ ? image : image.copy(QRect(QPoint(0, 0), taille_)),
                 std::vector<std::int16_t>(Enregistrement::echantillons_par_image)};
  std::copy_n(son.begin(), std::min(son.size(), suivante.son.size()), suivante.son.begin());
  std::unique_lock verrou(mutex_);
  changement_.wait(verrou,
                   [this] { return file_.size() < images_en_attente_max || !echec_.empty(); });
  // After a failure the frame is dropped silently; the caller learns of it from EnEchec or
  // Terminer.
  if (!echec_.empty()) return;
  file_.push_back(std::move(suivante));
  ++images_;
  verrou.unlock();
  changement_.notify_all();
}

void EnregistreurFenetre::Encoder() {
  std::unique_lock verrou(mutex_);
  for (;;) {
    changement_.wait(verrou, [this] { return !file_.empty() || fin_; });
    // Testing the queue rather than fin_ lets the frames still waiting be encoded before the
    // thread ends.
    if (file_.empty()) return;
    Image image = std::move(file_.front());
    file_.pop_front();
    verrou.unlock();
    changement_.notify_all();
    std::string echec;
    try {
      enregistrement_.Ajouter(image.image, image.son);
    } catch (const std::runtime_error& e) {
      echec = e.what();
    }
    verrou.lock();
    if (!echec.empty()) {
      echec_ = echec;
      file_.clear();
      changement_.notify_all();
      return;
    }
    changement_.notify_all();
  }
}

bool EnregistreurFenetre::EnEchec() {
  const std::lock_guard verrou(mutex_);
  return !echec_.empty();
}

std::string EnregistreurFenetre::Echec() {
  const std::lock_guard verrou(mutex_);
  return echec_;
}

void EnregistreurFenetre::Terminer() {
  Arreter(false);
  // Read without the lock, since Arreter has joined the thread that writes it.
  if (!echec_.empty()) throw std::runtime_error(echec_);
  enregistrement_.Terminer();
}
