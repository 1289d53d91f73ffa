#include "app/video.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace {

[[noreturn]] void Echec(const std::string& raison) {
  throw std::runtime_error(raison);
}

std::string TexteErreur(int code) {
  char texte[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, texte, sizeof texte);
  return texte;
}

// What each format is made of, and the encoders' settings. The pictures are
// thin lines and single dots on black: the lossy encoders are set for a crisp
// picture rather than a small file.
struct Reglages {
  const char* conteneur;  // FFmpeg's muxer
  const char* nom;        // in messages
  const char* video;      // the video encoder
  AVPixelFormat pixels;
  // The video encoder's own options, "name=value" separated by spaces.
  const char* options_video;
  const char* son;         // the sound encoder
  std::int64_t debit_son;  // bit/s; 0: lossless
};

const Reglages& ReglagesDe(FormatVideo format) {
  // H.264 at constant quality 20, where the dots keep their edges and most
  // of their colour (at 26 a haze of blocks shows around them), the in-loop
  // filter that smooths block edges softened (-2): at full strength it blurs
  // one-pixel lines and dots into their neighbours. The medium preset, a key
  // frame every 5 s for seeking. AAC at 160 kb/s: FFmpeg's own encoder
  // needs more than the best ones for the same sound.
  static const Reglages mp4 = {"mp4",
                               "MP4",
                               "libx264",
                               AV_PIX_FMT_YUV420P,
                               "preset=medium crf=20 profile=high g=100 x264-params=deblock=-2,-2",
                               "aac",
                               160'000};
  // VP9 at constant quality 30 (no bitrate target), which gives these
  // pictures H.264's fidelity; the real-time mode at speed 5, rows encoded in
  // parallel: on dots scattered afresh every tick, the look-ahead and the
  // hidden reference frames of the good-quality mode win nothing and take
  // five times as long. Opus at 128 kb/s.
  static const Reglages webm = {"webm",
                                "WebM",
                                "libvpx-vp9",
                                AV_PIX_FMT_YUV420P,
                                "crf=30 b=0 deadline=realtime cpu-used=5 row-mt=1 g=100",
                                "libopus",
                                128'000};
  // FFV1 version 3 in RGB (bgr0 is Qt's RGB32 as it lies in memory). The
  // Golomb-Rice coder, whose run mode takes the long runs of black in few
  // bits: on these pictures smaller (by an eighth) and faster than the range
  // coder. Four slices encoded in parallel, each with its checksum; a key
  // frame every second. FLAC as it comes.
  static const Reglages mkv = {"matroska",
                               "Matroska",
                               "ffv1",
                               AV_PIX_FMT_BGR0,
                               "level=3 coder=rice context=1 slices=4 slicecrc=1 g=20",
                               "flac",
                               0};
  switch (format) {
    case FormatVideo::mp4:
      return mp4;
    case FormatVideo::webm:
      return webm;
    default:
      return mkv;
  }
}

// The largest frame of a video: VP9's level 5, within H.264's level 5.2.
constexpr long pixels_max = 4096 * 2176;

struct LibererCodec {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct LibererImage {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct LibererPaquet {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct LibererSws {
  void operator()(SwsContext* s) const { sws_freeContext(s); }
};
struct LibererSwr {
  void operator()(SwrContext* s) const { swr_free(&s); }
};
struct LibererEntreeSortie {
  void operator()(AVIOContext* io) const {
    av_freep(&io->buffer);
    avio_context_free(&io);
  }
};
struct LibererConteneur {
  void operator()(AVFormatContext* f) const { avformat_free_context(f); }
};

// An encoder and the stream it feeds.
struct Flux {
  std::unique_ptr<AVCodecContext, LibererCodec> codec;
  AVStream* stream = nullptr;
};

class EncodeurVideo : public EncodeurEnregistrement {
 public:
  EncodeurVideo(SortieVideo& sortie, FormatVideo format)
      : fichier_(sortie), reglages_(ReglagesDe(format)) {
    // The libraries would tell standard error about their work; a failure
    // comes back as an error code, and becomes the message.
    av_log_set_level(AV_LOG_QUIET);
  }

  void Image(const std::uint32_t* pixels, int largeur, int hauteur, int pas,
             std::span<const std::int16_t> son) override {
    Entrer();
    if (!conteneur_) Ouvrir(largeur, hauteur);
    AjouterImage(pixels, largeur, hauteur, pas);
    AjouterSon(son);
    en_echec_ = false;
  }

  void Fin() override {
    Entrer();
    if (!conteneur_) Echec("no frame");
    Encoder(video_, nullptr);
    fin_son_ = decalage_son_ > 0;
    EncoderLeSon(true);
    Encoder(son_, nullptr);
    Verifier(av_write_trailer(conteneur_.get()), "muxer");
    avio_flush(sortie_.get());
    Verifier(sortie_->error, "muxer");
    fichier_.Verifier();
  }

 private:
  // A call that failed leaves the encoder halfway: it takes no more.
  void Entrer() {
    if (en_echec_) Echec("the recording failed");
    en_echec_ = true;
  }

  // Throws when code is an error: the file's own reason when writing it
  // failed, else the library's.
  void Verifier(int code, const char* quoi) const {
    if (code >= 0) return;
    fichier_.Verifier();
    Echec(std::string(reglages_.nom) + " " + quoi + ": " + TexteErreur(code));
  }

  bool Mp4() const { return std::strcmp(reglages_.conteneur, "mp4") == 0; }

  void Ouvrir(int largeur, int hauteur) {
    AVFormatContext* conteneur = nullptr;
    Verifier(avformat_alloc_output_context2(&conteneur, nullptr, reglages_.conteneur, nullptr),
             "muxer");
    conteneur_.reset(conteneur);
    OuvrirSortie();
    // H.264 and VP9 in 4:2:0 take even sizes: an odd side gets one more
    // column or row, a copy of the last one.
    const bool pair = reglages_.pixels == AV_PIX_FMT_YUV420P;
    largeur_ = pair ? (largeur + 1) & ~1 : largeur;
    hauteur_ = pair ? (hauteur + 1) & ~1 : hauteur;
    // Past 4K (VP9's level 5, within H.264's 5.2), phones and browsers play
    // no video, and the encoders take gigabytes: 1.5 GB at 4K already, 8 GB
    // for VP9 in the largest window, 8188 x 8188.
    if (static_cast<long>(largeur_) * hauteur_ > pixels_max) {
      Echec(std::string(reglages_.nom) + " frames are at most 4096 x 2176 pixels: this window is " +
            std::to_string(largeur) + " x " + std::to_string(hauteur) +
            " (an animated WebP takes any size)");
    }
    OuvrirVideo();
    OuvrirSon();
    AVDictionary* options = nullptr;
    // MP4: the index (moov) at the front, where a player reading the file
    // as it arrives needs it, moved there once the rest is written.
    if (Mp4()) {
      av_dict_set(&options, "movflags", "+faststart", 0);
    }
    const int code = avformat_write_header(conteneur_.get(), &options);
    av_dict_free(&options);
    Verifier(code, "muxer");
  }

  // The muxer writes into the recording's file.
  void OuvrirSortie() {
    if (Mp4() && !fichier_.Deplacable()) {
      Echec("an MP4 needs a regular file (its index is written last, at its front)");
    }
    constexpr int taille = 1 << 16;
    auto* tampon = static_cast<unsigned char*>(av_malloc(taille));
    if (!tampon) Echec("out of memory");
    sortie_.reset(avio_alloc_context(tampon, taille, 1, this, nullptr, Ecrire,
                                     fichier_.Deplacable() ? Deplacer : nullptr));
    if (!sortie_) {
      av_free(tampon);
      Echec("out of memory");
    }
    sortie_->seekable = fichier_.Deplacable() ? AVIO_SEEKABLE_NORMAL : 0;
    conteneur_->pb = sortie_.get();
    conteneur_->flags |= AVFMT_FLAG_CUSTOM_IO;
    conteneur_->opaque = this;
    conteneur_->io_open = OuvrirEnLecture;
    conteneur_->io_close2 = FermerLecture;
  }

  AVCodecContext* NouveauCodec(Flux& flux, const char* nom) {
    const AVCodec* codec = avcodec_find_encoder_by_name(nom);
    if (!codec) Echec(std::string("FFmpeg's libraries have no encoder ") + nom);
    flux.codec.reset(avcodec_alloc_context3(codec));
    if (!flux.codec) Echec("out of memory");
    flux.stream = avformat_new_stream(conteneur_.get(), nullptr);
    if (!flux.stream) Echec("out of memory");
    if (conteneur_->oformat->flags & AVFMT_GLOBALHEADER) {
      flux.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    return flux.codec.get();
  }

  void OuvrirCodec(Flux& flux, const char* options_texte, const char* quoi) {
    AVDictionary* options = nullptr;
    av_dict_parse_string(&options, options_texte, "=", " ", 0);
    int code = avcodec_open2(flux.codec.get(), flux.codec->codec, &options);
    // An option the encoder did not take is a mistake in the settings.
    if (code >= 0 && av_dict_count(options) > 0) {
      const std::string option = av_dict_get(options, "", nullptr, AV_DICT_IGNORE_SUFFIX)->key;
      av_dict_free(&options);
      Echec(std::string(quoi) + ": unknown option " + option);
    }
    av_dict_free(&options);
    Verifier(code, quoi);
    code = avcodec_parameters_from_context(flux.stream->codecpar, flux.codec.get());
    Verifier(code, quoi);
    flux.stream->time_base = flux.codec->time_base;
  }

  void OuvrirVideo() {
    AVCodecContext* c = NouveauCodec(video_, reglages_.video);
    c->width = largeur_;
    c->height = hauteur_;
    c->pix_fmt = reglages_.pixels;
    c->time_base = {duree_image_ms, 1000};
    c->framerate = {1000, duree_image_ms};
    c->thread_count = 0;
    if (reglages_.pixels == AV_PIX_FMT_YUV420P) {
      // What the conversion below gives: BT.709 in the video range.
      c->color_range = AVCOL_RANGE_MPEG;
      c->colorspace = AVCOL_SPC_BT709;
      c->color_primaries = AVCOL_PRI_BT709;
      c->color_trc = AVCOL_TRC_BT709;
      c->chroma_sample_location = AVCHROMA_LOC_LEFT;
    } else {
      c->color_range = AVCOL_RANGE_JPEG;
      c->colorspace = AVCOL_SPC_RGB;
      c->color_primaries = AVCOL_PRI_BT709;
      c->color_trc = AVCOL_TRC_IEC61966_2_1;
    }
    OuvrirCodec(video_, reglages_.options_video, "video encoder");

    image_.reset(av_frame_alloc());
    if (!image_) Echec("out of memory");
    image_->format = c->pix_fmt;
    image_->width = largeur_;
    image_->height = hauteur_;
    Verifier(av_frame_get_buffer(image_.get(), 0), "video encoder");
    if (reglages_.pixels == AV_PIX_FMT_YUV420P) {
      // The chroma of two pixels across is their mean, of two rows a cubic
      // filter's: the other filters come within 0.05 dB on these pictures.
      conversion_.reset(sws_getContext(largeur_, hauteur_, AV_PIX_FMT_BGR0, largeur_, hauteur_,
                                       AV_PIX_FMT_YUV420P, SWS_BICUBIC | SWS_ACCURATE_RND, nullptr,
                                       nullptr, nullptr));
      if (!conversion_) Echec("no conversion to YUV 4:2:0");
      sws_setColorspaceDetails(conversion_.get(), sws_getCoefficients(SWS_CS_DEFAULT), 1,
                               sws_getCoefficients(SWS_CS_ITU709), 0, 0, 1 << 16, 1 << 16);
    }
    paquet_.reset(av_packet_alloc());
    if (!paquet_) Echec("out of memory");
  }

  void OuvrirSon() {
    AVCodecContext* c = NouveauCodec(son_, reglages_.son);
    c->sample_fmt = c->codec->sample_fmts ? c->codec->sample_fmts[0] : AV_SAMPLE_FMT_S16;
    c->sample_rate = frequence_son;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    Verifier(av_channel_layout_copy(&c->ch_layout, &stereo), "sound encoder");
    c->time_base = {1, frequence_son};
    if (reglages_.debit_son > 0) c->bit_rate = reglages_.debit_son;
    OuvrirCodec(son_, "", "sound encoder");

    // The encoder takes frames of its own size (any size when it has none),
    // the last one shorter.
    taille_trame_ = c->frame_size > 0 ? c->frame_size : trames_son_par_image;
    // Opus's first 6.5 ms are the encoder's own, which a decoder drops. An
    // MP4 says so in its edit list. In Matroska the track's CodecDelay says
    // so, and the times written for the sound are that much ahead of the
    // sound's own, so that they start at 0 with the pictures' (a player
    // subtracts it). Were they left to start below 0, the muxer would delay
    // the whole file to make them positive: the pictures 7 ms behind the
    // sound, the file that much longer.
    if (!Mp4()) decalage_son_ = c->initial_padding;
    // The sound's last packets are shortened at the end (see Encoder), to
    // nothing for some: a packet of no duration is taken as it is only when
    // the muxer has no frame size to guess one from.
    if (decalage_son_ > 0) son_.stream->codecpar->frame_size = 0;
    SwrContext* swr = nullptr;
    Verifier(swr_alloc_set_opts2(&swr, &c->ch_layout, c->sample_fmt, c->sample_rate, &stereo,
                                 AV_SAMPLE_FMT_S16, c->sample_rate, 0, nullptr),
             "sound conversion");
    conversion_son_.reset(swr);
    Verifier(swr_init(swr), "sound conversion");
    trame_.reset(av_frame_alloc());
    if (!trame_) Echec("out of memory");
    trame_->nb_samples = taille_trame_;
    trame_->format = c->sample_fmt;
    trame_->sample_rate = c->sample_rate;
    Verifier(av_channel_layout_copy(&trame_->ch_layout, &c->ch_layout), "sound encoder");
    Verifier(av_frame_get_buffer(trame_.get(), 0), "sound encoder");
  }

  void AjouterImage(const std::uint32_t* pixels, int largeur, int hauteur, int pas) {
    Verifier(av_frame_make_writable(image_.get()), "video encoder");
    if (!conversion_) {
      for (int y = 0; y < hauteur; ++y) {
        std::memcpy(image_->data[0] + static_cast<std::ptrdiff_t>(y) * image_->linesize[0],
                    pixels + static_cast<std::ptrdiff_t>(y) * pas,
                    static_cast<std::size_t>(largeur) * 4);
      }
    } else {
      if (largeur != largeur_ || hauteur != hauteur_) {
        // The last column and row repeated to the even size.
        complete_.resize(static_cast<std::size_t>(largeur_) * hauteur_);
        for (int y = 0; y < hauteur_; ++y) {
          const std::uint32_t* ligne =
              pixels + static_cast<std::ptrdiff_t>(std::min(y, hauteur - 1)) * pas;
          std::uint32_t* sortie = complete_.data() + static_cast<std::ptrdiff_t>(y) * largeur_;
          std::copy(ligne, ligne + largeur, sortie);
          if (largeur_ > largeur) sortie[largeur] = ligne[largeur - 1];
        }
        pixels = complete_.data();
        pas = largeur_;
      }
      const auto* source = reinterpret_cast<const std::uint8_t*>(pixels);
      const int pas_octets = pas * 4;
      sws_scale(conversion_.get(), &source, &pas_octets, 0, hauteur_, image_->data,
                image_->linesize);
    }
    image_->pts = images_++;
    Encoder(video_, image_.get());
  }

  void AjouterSon(std::span<const std::int16_t> son) {
    attente_son_.insert(attente_son_.end(), son.begin(), son.end());
    EncoderLeSon(false);
  }

  // The waiting sound in frames of the encoder's size; at the end, what is
  // left as a last, shorter frame.
  void EncoderLeSon(bool fin) {
    std::size_t lu = 0;
    for (;;) {
      const std::size_t reste = (attente_son_.size() - lu) / 2;
      const int n = static_cast<int>(std::min<std::size_t>(reste, taille_trame_));
      if (n == 0 || (n < taille_trame_ && !fin)) break;
      AVFrame* t = trame_.get();
      Verifier(av_frame_make_writable(t), "sound encoder");
      t->nb_samples = n;
      const auto* entree = reinterpret_cast<const std::uint8_t*>(attente_son_.data() + lu);
      const int converties = swr_convert(conversion_son_.get(), t->data, n, &entree, n);
      Verifier(converties, "sound conversion");
      if (converties != n) Echec("sound conversion: samples lost");
      t->pts = trames_son_ + decalage_son_;
      trames_son_ += n;
      lu += static_cast<std::size_t>(n) * 2;
      Encoder(son_, t);
    }
    attente_son_.erase(attente_son_.begin(),
                       attente_son_.begin() + static_cast<std::ptrdiff_t>(lu));
  }

  // Sends the frame (nullptr: the end) and writes the packets that come out.
  void Encoder(Flux& flux, const AVFrame* image) {
    const char* quoi = &flux == &video_ ? "video encoder" : "sound encoder";
    Verifier(avcodec_send_frame(flux.codec.get(), image), quoi);
    for (;;) {
      const int code = avcodec_receive_packet(flux.codec.get(), paquet_.get());
      if (code == AVERROR(EAGAIN) || code == AVERROR_EOF) return;
      Verifier(code, quoi);
      // Every picture lasts a tick, the last one too.
      if (&flux == &video_ && paquet_->duration == 0) paquet_->duration = 1;
      // The Matroska muxer gives the file the duration where the last packet
      // ends in the times it writes, which for the sound run the delay
      // ahead (see decalage_son_): the last packets end where the sound
      // given ends.
      if (&flux == &son_ && fin_son_) {
        paquet_->duration =
            std::clamp<std::int64_t>(trames_son_ - paquet_->pts, 0, paquet_->duration);
      }
      av_packet_rescale_ts(paquet_.get(), flux.codec->time_base, flux.stream->time_base);
      paquet_->stream_index = flux.stream->index;
      Verifier(av_interleaved_write_frame(conteneur_.get(), paquet_.get()), "muxer");
    }
  }

  static int Ecrire(void* opaque, std::uint8_t* octets, int taille) {
    auto* moi = static_cast<EncodeurVideo*>(opaque);
    return moi->fichier_.Ecrire(octets, static_cast<std::size_t>(taille)) ? taille : AVERROR(EIO);
  }

  static std::int64_t Deplacer(void* opaque, std::int64_t position, int origine) {
    auto* moi = static_cast<EncodeurVideo*>(opaque);
    if (origine & AVSEEK_SIZE) return AVERROR(ENOSYS);
    origine &= ~AVSEEK_FORCE;
    if (origine == SEEK_CUR)
      position += moi->fichier_.Position();
    else if (origine != SEEK_SET)
      return AVERROR(ENOSYS);
    return moi->fichier_.Deplacer(position) ? position : AVERROR(EIO);
  }

  // The file read back, for the MP4 muxer's second pass (faststart), which
  // moves what it wrote to make room for the index at the front.
  // Allocated by FFmpeg's allocator, as the buffer beside it, in FFmpeg's
  // callbacks.
  struct Relecture {
    SortieVideo* fichier;
    std::int64_t position;
  };

  static int Lire(void* opaque, std::uint8_t* octets, int taille) {
    auto* r = static_cast<Relecture*>(opaque);
    const std::int64_t n =
        r->fichier->Relire(r->position, octets, static_cast<std::size_t>(taille));
    if (n < 0) return AVERROR(EIO);
    if (n == 0) return AVERROR_EOF;
    r->position += n;
    return static_cast<int>(n);
  }

  static std::int64_t DeplacerLecture(void* opaque, std::int64_t position, int origine) {
    auto* r = static_cast<Relecture*>(opaque);
    if (origine & AVSEEK_SIZE) return AVERROR(ENOSYS);
    origine &= ~AVSEEK_FORCE;
    if (origine == SEEK_CUR)
      position += r->position;
    else if (origine != SEEK_SET)
      return AVERROR(ENOSYS);
    r->position = position;
    return position;
  }

  static int OuvrirEnLecture(AVFormatContext* conteneur, AVIOContext** io, const char*,
                             int drapeaux, AVDictionary**) {
    if ((drapeaux & AVIO_FLAG_WRITE) || !(drapeaux & AVIO_FLAG_READ)) return AVERROR(ENOSYS);
    auto* moi = static_cast<EncodeurVideo*>(conteneur->opaque);
    constexpr int taille = 1 << 16;
    auto* tampon = static_cast<unsigned char*>(av_malloc(taille));
    if (!tampon) return AVERROR(ENOMEM);
    auto* relecture = static_cast<Relecture*>(av_malloc(sizeof(Relecture)));
    if (relecture) *relecture = {&moi->fichier_, 0};
    *io = relecture
              ? avio_alloc_context(tampon, taille, 0, relecture, Lire, nullptr, DeplacerLecture)
              : nullptr;
    if (!*io) {
      av_free(relecture);
      av_free(tampon);
      return AVERROR(ENOMEM);
    }
    return 0;
  }

  static int FermerLecture(AVFormatContext*, AVIOContext* io) {
    av_free(io->opaque);
    LibererEntreeSortie()(io);
    return 0;
  }

  SortieVideo& fichier_;
  const Reglages& reglages_;
  // The muxer is freed before its output and the encoders after it.
  Flux video_, son_;
  std::unique_ptr<AVIOContext, LibererEntreeSortie> sortie_;
  std::unique_ptr<AVFormatContext, LibererConteneur> conteneur_;
  std::unique_ptr<AVFrame, LibererImage> image_, trame_;
  std::unique_ptr<AVPacket, LibererPaquet> paquet_;
  std::unique_ptr<SwsContext, LibererSws> conversion_;
  std::unique_ptr<SwrContext, LibererSwr> conversion_son_;
  int largeur_ = 0, hauteur_ = 0;
  std::int64_t images_ = 0, trames_son_ = 0, decalage_son_ = 0;
  int taille_trame_ = 0;
  bool fin_son_ = false;
  bool en_echec_ = false;
  // Sound not yet encoded, L R interleaved.
  std::vector<std::int16_t> attente_son_;
  // A frame of odd size made even.
  std::vector<std::uint32_t> complete_;
};

}  // namespace

// The module's entry point (NouvelEncodeurVideo), the one name it shows.
extern "C" __attribute__((visibility("default"))) EncodeurEnregistrement*
vorlane_nouvel_encodeur_video(SortieVideo* sortie, int format) {
  return new EncodeurVideo(*sortie, static_cast<FormatVideo>(format));
}
static_assert(std::is_same_v<decltype(&vorlane_nouvel_encodeur_video), NouvelEncodeurVideo>);
