#include "app/haut_parleur.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>
#include <algorithm>

#include "son/file_son.h"

namespace {

constexpr int frequence = Synthetiseur::frequence;
constexpr int octets_par_trame = 4;
constexpr std::size_t trames_avance = frequence / 1000 * HautParleur::avance_ms;
// The server's buffer for the sink, which it fills before it starts to play,
// and which with the output's own makes its latency: the lead (a tick's
// frames, or four at x1/4, are written at once past it all the same).
constexpr int trames_tampon = static_cast<int>(trames_avance);
// How far behind its picture a tick may be heard; once past it, ticks are
// skipped until the sound is back within this of its lead.
constexpr std::int64_t retard_max_us = 100'000;
constexpr std::int64_t retard_rattrape_us = HautParleur::avance_ms * 1000 + 20'000;

}  // namespace

HautParleur::HautParleur(QObject* parent)
    : QObject(parent),
      peripheriques_(new QMediaDevices(this)),
      lues_(2 * FileSon::capacite),
      jouees_(2 * Lecture::SortieMax(FileSon::capacite)) {
  format_.setSampleRate(frequence);
  format_.setChannelCount(2);
  format_.setSampleFormat(QAudioFormat::Int16);
  // An output gone (its sink then stops, and another is opened when next
  // needed) or come: the window offers the sound or not.
  connect(peripheriques_, &QMediaDevices::audioOutputsChanged, this, [this] {
    if (changement) changement();
  });
}

HautParleur::~HautParleur() = default;

bool HautParleur::Disponible() const {
  const QAudioDevice sortie = QMediaDevices::defaultAudioOutput();
  return !sortie.isNull() && sortie.isFormatSupported(format_);
}

bool HautParleur::Ouvrir() {
  if (sortie_ && flux_ && sortie_->state() != QAudio::StoppedState) return true;
  flux_ = nullptr;
  sortie_.reset();
  const QAudioDevice peripherique = QMediaDevices::defaultAudioOutput();
  if (peripherique.isNull()) return false;
  sortie_ = std::make_unique<QAudioSink>(peripherique, format_);
  sortie_->setBufferSize(trames_tampon * octets_par_trame);
  flux_ = sortie_->start();
  return flux_ != nullptr;
}

std::int64_t HautParleur::RetardActuel() const {
  return static_cast<std::int64_t>(ecrites_) * 1'000'000 / frequence - sortie_->processedUSecs();
}

void HautParleur::Ecrire(const std::int16_t* trames, std::size_t n) {
  if (n == 0) return;
  flux_->write(reinterpret_cast<const char*>(trames), static_cast<qint64>(n) * octets_par_trame);
  ecrites_ += n;
}

void HautParleur::Silence(std::size_t n) {
  std::fill_n(jouees_.begin(), 2 * n, std::int16_t{0});
  Ecrire(jouees_.data(), n);
}

void HautParleur::Arreter() {
  if (!joue_) return;
  joue_ = false;
  Ecrire(jouees_.data(), lecture_.Arreter(jouees_.data()));
}

void HautParleur::Jouer(Representation& show) {
  const std::size_t n = show.LireSon(lues_.data(), FileSon::capacite);
  if (!show.SonActif() || show.EnPause()) {
    // The sink plays out what it holds, then the fade to silence, and idles.
    if (flux_) Arreter();
    retard_us_ = -1;
    return;
  }
  if (n == 0 || !Ouvrir()) return;
  if (joue_ && sortie_->state() == QAudio::IdleState) {
    // Ran dry (a wake later than the lead; the server said so): the cut is
    // heard; the sound comes back after a new lead, faded in.
    ++famines_;
    joue_ = false;
    lecture_.Arreter(jouees_.data());
  }
  if (!joue_) {
    Silence(trames_avance);
    joue_ = true;
    rattraper_ = false;
  }
  // Heard more than retard_max_us behind the picture (the server slow to
  // start playing, a burst of ticks, an output slower than the clock), the
  // sound skips ticks, faded out and in, until it is back to its lead.
  retard_us_ = RetardActuel();
  if (retard_us_ > retard_max_us) {
    rattraper_ = true;
  } else if (retard_us_ <= retard_rattrape_us) {
    rattraper_ = false;
  }
  if (rattraper_) {
    Ecrire(jouees_.data(), lecture_.Arreter(jouees_.data()));
    ++sautes_;
    return;
  }
  Ecrire(jouees_.data(),
         lecture_.Convertir(lues_.data(), n, show.cadence().Vitesse(), jouees_.data()));
}
