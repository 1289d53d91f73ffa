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
// The sink's buffer, which the server fills before it starts to play: the
// lead and a tick's frames, so that it starts with the first tick (x1/4
// writes four ticks' worth at once, which the server takes past it all the
// same).
constexpr int trames_tampon = static_cast<int>(trames_avance) + Synthetiseur::trames_par_tick;
// Past this much waiting, the sink plays slower than the show makes sound:
// the next frames are dropped, faded out and in.
constexpr int trames_trop = static_cast<int>(trames_avance) + 6 * Synthetiseur::trames_par_tick;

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

int HautParleur::EnAttente() const {
  const qsizetype libres = sortie_->bytesFree();
  return static_cast<int>(std::max<qsizetype>(0, sortie_->bufferSize() - libres)) /
         octets_par_trame;
}

void HautParleur::Ecrire(const std::int16_t* trames, std::size_t n) {
  if (n == 0) return;
  flux_->write(reinterpret_cast<const char*>(trames),
               static_cast<qint64>(n) * octets_par_trame);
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
    return;
  }
  if (n == 0 || !Ouvrir()) return;
  if (joue_) {
    const int attente = EnAttente();
    if (attente == 0) {
      // Ran dry (a wake later than the lead): the cut is heard; the sound
      // comes back after a new lead, faded in.
      ++famines_;
      joue_ = false;
      lecture_.Arreter(jouees_.data());
    } else if (attente > trames_trop) {
      // The sink takes the frames slower than the show makes them: these
      // are left out, faded out and in.
      Arreter();
      return;
    }
  }
  if (!joue_) {
    Silence(trames_avance);
    joue_ = true;
  }
  Ecrire(jouees_.data(),
         lecture_.Convertir(lues_.data(), n, show.cadence().Vitesse(), jouees_.data()));
}
