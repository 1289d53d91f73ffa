#include "app/enregistrement.h"

#include <gif_lib.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "app/ecriture.h"
#include "app/module_video.h"

namespace {

[[noreturn]] void Echec(const std::string& raison) {
  throw std::runtime_error(raison);
}

struct Rectangle {
  int x, y, largeur, hauteur;
};

// The smallest rectangle that holds every pixel where the image differs from
// avant (largeur pixels a row); empty when none does.
Rectangle Changements(const std::uint32_t* pixels, int pas, const std::vector<std::uint32_t>& avant,
                      int largeur, int hauteur) {
  int x0 = largeur, x1 = -1, y0 = hauteur, y1 = -1;
  for (int y = 0; y < hauteur; ++y) {
    const std::uint32_t* ligne = pixels + static_cast<std::size_t>(y) * pas;
    const std::uint32_t* vu = avant.data() + static_cast<std::size_t>(y) * largeur;
    if (std::equal(ligne, ligne + largeur, vu)) continue;
    int g = 0, d = largeur - 1;
    while (ligne[g] == vu[g]) ++g;
    while (ligne[d] == vu[d]) --d;
    x0 = std::min(x0, g);
    x1 = std::max(x1, d);
    y0 = std::min(y0, y);
    y1 = y;
  }
  if (x1 < 0) return {0, 0, 0, 0};
  return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Lossless animated WebP, one frame a tick. Each frame covers the rectangle
// where the image changed, its unchanged pixels transparent and blended, so
// that they leave the previous frame's pixels showing.
class EncodeurWebp : public EncodeurEnregistrement {
 public:
  explicit EncodeurWebp(Ecriture& ecriture) : ecriture_(ecriture) {}
  ~EncodeurWebp() override { WebPMuxDelete(mux_); }

  void Image(const std::uint32_t* pixels, int largeur, int hauteur, int pas,
             std::span<const std::int16_t>) override {
    if (!mux_) Ouvrir(largeur, hauteur);
    Rectangle r = precedent_.empty() ? Rectangle{0, 0, largeur, hauteur}
                                     : Changements(pixels, pas, precedent_, largeur, hauteur);
    // A frame like the one before still lasts its 50 ms: one transparent
    // pixel.
    if (r.largeur == 0) r = {0, 0, 1, 1};
    // Frames start at even offsets.
    r.largeur += r.x & 1;
    r.x &= ~1;
    r.hauteur += r.y & 1;
    r.y &= ~1;
    const bool melange = Decouper(pixels, pas, largeur, hauteur, r);
    Ajouter(r, melange);
  }

  void Fin() override {
    WebPData donnees;
    WebPDataInit(&donnees);
    const WebPMuxError e = WebPMuxAssemble(mux_, &donnees);
    if (e != WEBP_MUX_OK) {
      WebPDataClear(&donnees);
      Echec("WebP muxer: error " + std::to_string(e));
    }
    ecriture_.Ecrire(donnees.bytes, donnees.size);
    WebPDataClear(&donnees);
    ecriture_.Verifier();
  }

 private:
  void Ouvrir(int largeur, int hauteur) {
    if (!WebPConfigInit(&config_)) Echec("WebP library version mismatch");
    // Level 3 of 9: most of the size for a fraction of the time of the
    // higher levels.
    WebPConfigLosslessPreset(&config_, 3);
    mux_ = WebPMuxNew();
    if (!mux_) Echec("WebP muxer: out of memory");
    WebPMuxAnimParams animation{};
    animation.bgcolor = 0x000000ff;  // opaque black
    animation.loop_count = 0;        // forever
    if (WebPMuxSetCanvasSize(mux_, largeur, hauteur) != WEBP_MUX_OK ||
        WebPMuxSetAnimationParams(mux_, &animation) != WEBP_MUX_OK) {
      Echec("WebP muxer: bad canvas");
    }
  }

  // Copies the rectangle into morceau_: changed pixels as they are,
  // unchanged ones transparent. True when some are transparent.
  bool Decouper(const std::uint32_t* pixels, int pas, int largeur, int hauteur,
                const Rectangle& r) {
    const bool premiere = precedent_.empty();
    if (premiere) precedent_.resize(static_cast<std::size_t>(largeur) * hauteur);
    morceau_.resize(static_cast<std::size_t>(r.largeur) * r.hauteur);
    bool transparence = false;
    std::uint32_t* sortie = morceau_.data();
    for (int y = r.y; y < r.y + r.hauteur; ++y) {
      for (int x = r.x; x < r.x + r.largeur; ++x) {
        const std::uint32_t c = pixels[static_cast<std::size_t>(y) * pas + x];
        std::uint32_t& vu = precedent_[static_cast<std::size_t>(y) * largeur + x];
        if (!premiere && c == vu) {
          *sortie++ = 0;
          transparence = true;
        } else {
          *sortie++ = vu = c;
        }
      }
    }
    return transparence;
  }

  void Ajouter(const Rectangle& r, bool melange) {
    WebPPicture image;
    if (!WebPPictureInit(&image)) Echec("WebP library version mismatch");
    image.use_argb = 1;
    image.width = r.largeur;
    image.height = r.hauteur;
    image.argb = morceau_.data();
    image.argb_stride = r.largeur;
    WebPMemoryWriter code;
    WebPMemoryWriterInit(&code);
    image.writer = WebPMemoryWrite;
    image.custom_ptr = &code;
    const bool encode = WebPEncode(&config_, &image);
    const int erreur = image.error_code;
    WebPPictureFree(&image);
    WebPMuxFrameInfo trame{};
    trame.bitstream = {code.mem, code.size};
    trame.x_offset = r.x;
    trame.y_offset = r.y;
    trame.duration = Enregistrement::duree_image_ms;
    trame.id = WEBP_CHUNK_ANMF;
    trame.dispose_method = WEBP_MUX_DISPOSE_NONE;
    trame.blend_method = melange ? WEBP_MUX_BLEND : WEBP_MUX_NO_BLEND;
    const WebPMuxError e = encode ? WebPMuxPushFrame(mux_, &trame, 1) : WEBP_MUX_OK;
    WebPMemoryWriterClear(&code);
    if (!encode) Echec("WebP encoder: error " + std::to_string(erreur));
    if (e != WEBP_MUX_OK) Echec("WebP muxer: error " + std::to_string(e));
  }

  Ecriture& ecriture_;
  WebPMux* mux_ = nullptr;
  WebPConfig config_;
  // The last frame's pixels; empty before the first.
  std::vector<std::uint32_t> precedent_;
  std::vector<std::uint32_t> morceau_;
};

// GIF, one image a frame. Each image covers only the rectangle where the
// frame differs from what the previous images left on screen, with its own
// palette of the colours that changed and a transparent index for the pixels
// inside the rectangle that did not: a frame is exact whenever its changed
// pixels have at most 255 colours (256 when they fill their rectangle, as in
// the first frame). Beyond that, 255 colours are kept and the other pixels
// shown as the nearest of them; the next frames repair them, the pixels
// shown wrong the longest first, then the most frequent colours.
class EncodeurGif : public EncodeurEnregistrement {
 public:
  explicit EncodeurGif(Ecriture& ecriture) : ecriture_(ecriture) {}
  ~EncodeurGif() override {
    if (gif_) {
      int erreur = 0;
      EGifCloseFile(gif_, &erreur);
    }
  }

  void Image(const std::uint32_t* pixels, int largeur, int hauteur, int pas,
             std::span<const std::int16_t>) override {
    if (!gif_) Ouvrir(largeur, hauteur);
    Rectangle r = premiere_ ? Rectangle{0, 0, largeur_, hauteur_}
                            : Changements(pixels, pas, montre_, largeur_, hauteur_);
    // A frame like the one before is still an image, for its 50 ms: one
    // transparent pixel.
    if (r.largeur == 0) r = {0, 0, 1, 1};
    Couleurs(pixels, pas, r);
    const bool transparence = changes_ < static_cast<std::size_t>(r.largeur) * r.hauteur;
    ChoisirPalette(transparence ? 255 : 256);
    const int transparent = transparence ? static_cast<int>(palette_.size()) : -1;
    EcrireEntete(r, transparent);
    EcrireLignes(pixels, pas, r, transparent);
    premiere_ = false;
  }

  void Fin() override {
    int erreur = 0;
    const int resultat = EGifCloseFile(gif_, &erreur);
    gif_ = nullptr;
    if (resultat != GIF_OK) Verifier(GIF_ERROR, erreur);
  }

 private:
  struct Compte {
    std::uint32_t couleur, nombre;
    // The most frames that any of its pixels has been shown wrong.
    int retard;
  };

  static int Ecrire(GifFileType* gif, const GifByteType* octets, int n) {
    // No exception may cross the GIF library: a failed write is reported
    // to it, and Verifier then gives the reason.
    auto* moi = static_cast<EncodeurGif*>(gif->UserData);
    return moi->ecriture_.Ecrire(octets, static_cast<std::size_t>(n)) ? n : 0;
  }

  void Verifier(int resultat, int erreur) const {
    if (resultat == GIF_OK) return;
    ecriture_.Verifier();
    Echec(std::string("GIF encoder: ") + GifErrorString(erreur));
  }
  void Verifier(int resultat) const { Verifier(resultat, gif_->Error); }

  void Ouvrir(int largeur, int hauteur) {
    int erreur = 0;
    gif_ = EGifOpen(this, Ecrire, &erreur);
    if (!gif_) Verifier(GIF_ERROR, erreur);
    largeur_ = largeur;
    hauteur_ = hauteur;
    montre_.assign(static_cast<std::size_t>(largeur) * hauteur, 0);
    retard_.assign(montre_.size(), 0);
    EGifSetGifVersion(gif_, true);
    Verifier(EGifPutScreenDesc(gif_, largeur, hauteur, 8, 0, nullptr));
    // The usual application extension that makes browsers loop forever.
    const GifByteType netscape[] = "NETSCAPE2.0";
    const GifByteType boucle[] = {1, 0, 0};
    Verifier(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE));
    Verifier(EGifPutExtensionBlock(gif_, 11, netscape));
    Verifier(EGifPutExtensionBlock(gif_, 3, boucle));
    Verifier(EGifPutExtensionTrailer(gif_));
  }

  bool Change(const std::uint32_t* pixels, int pas, int x, int y) const {
    return premiere_ || pixels[static_cast<std::size_t>(y) * pas + x] !=
                            montre_[static_cast<std::size_t>(y) * largeur_ + x];
  }

  // The changed pixels' colours with their counts and delays, by colour.
  void Couleurs(const std::uint32_t* pixels, int pas, const Rectangle& r) {
    tri_.clear();
    for (int y = r.y; y < r.y + r.hauteur; ++y) {
      for (int x = r.x; x < r.x + r.largeur; ++x) {
        if (!Change(pixels, pas, x, y)) continue;
        const std::uint64_t c = pixels[static_cast<std::size_t>(y) * pas + x];
        tri_.push_back(c << 8 | retard_[static_cast<std::size_t>(y) * largeur_ + x]);
      }
    }
    changes_ = tri_.size();
    std::sort(tri_.begin(), tri_.end());
    comptes_.clear();
    for (std::uint64_t cle : tri_) {
      const auto c = static_cast<std::uint32_t>(cle >> 8);
      if (comptes_.empty() || comptes_.back().couleur != c) comptes_.push_back({c, 0, 0});
      ++comptes_.back().nombre;
      comptes_.back().retard = static_cast<int>(cle & 0xff);
    }
  }

  // The palette, by colour, and for every changed colour its index in it.
  void ChoisirPalette(std::size_t taille_max) {
    palette_.clear();
    if (comptes_.size() <= taille_max) {
      for (const Compte& c : comptes_) palette_.push_back(c.couleur);
      index_.resize(comptes_.size());
      for (std::size_t i = 0; i < index_.size(); ++i) index_[i] = static_cast<GifPixelType>(i);
      return;
    }
    choix_ = comptes_;
    std::partial_sort(choix_.begin(), choix_.begin() + static_cast<long>(taille_max), choix_.end(),
                      [](const Compte& a, const Compte& b) {
                        if (a.retard != b.retard) return a.retard > b.retard;
                        return a.nombre != b.nombre ? a.nombre > b.nombre : a.couleur < b.couleur;
                      });
    for (std::size_t i = 0; i < taille_max; ++i) palette_.push_back(choix_[i].couleur);
    std::sort(palette_.begin(), palette_.end());
    index_.resize(comptes_.size());
    for (std::size_t i = 0; i < comptes_.size(); ++i) index_[i] = PlusProche(comptes_[i].couleur);
  }

  GifPixelType PlusProche(std::uint32_t couleur) const {
    auto canal = [](std::uint32_t c, int decalage) {
      return static_cast<int>((c >> decalage) & 0xff);
    };
    int meilleur = 0;
    long meilleure_distance = -1;
    for (std::size_t i = 0; i < palette_.size(); ++i) {
      long d = 0;
      for (int decalage : {0, 8, 16}) {
        const long e = canal(couleur, decalage) - canal(palette_[i], decalage);
        d += e * e;
      }
      if (meilleure_distance < 0 || d < meilleure_distance) {
        meilleure_distance = d;
        meilleur = static_cast<int>(i);
      }
    }
    return static_cast<GifPixelType>(meilleur);
  }

  void EcrireEntete(const Rectangle& r, int transparent) {
    GraphicsControlBlock controle{};
    controle.DisposalMode = DISPOSE_DO_NOT;
    controle.UserInputFlag = false;
    controle.DelayTime = Enregistrement::duree_image_ms / 10;
    controle.TransparentColor = transparent < 0 ? NO_TRANSPARENT_COLOR : transparent;
    GifByteType extension[4];
    EGifGCBToExtension(&controle, extension);
    Verifier(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension));

    const int couleurs = static_cast<int>(palette_.size()) + (transparent < 0 ? 0 : 1);
    ColorMapObject* carte = GifMakeMapObject(1 << GifBitSize(std::max(couleurs, 2)), nullptr);
    if (!carte) Echec("GIF encoder: out of memory");
    for (std::size_t i = 0; i < palette_.size(); ++i) {
      carte->Colors[i] = {static_cast<GifByteType>(palette_[i] >> 16),
                          static_cast<GifByteType>(palette_[i] >> 8),
                          static_cast<GifByteType>(palette_[i])};
    }
    const int resultat = EGifPutImageDesc(gif_, r.x, r.y, r.largeur, r.hauteur, false, carte);
    GifFreeMapObject(carte);
    Verifier(resultat);
  }

  void EcrireLignes(const std::uint32_t* pixels, int pas, const Rectangle& r, int transparent) {
    ligne_.resize(static_cast<std::size_t>(r.largeur));
    for (int y = r.y; y < r.y + r.hauteur; ++y) {
      for (int x = r.x; x < r.x + r.largeur; ++x) {
        GifPixelType& sortie = ligne_[static_cast<std::size_t>(x - r.x)];
        if (!Change(pixels, pas, x, y)) {
          sortie = static_cast<GifPixelType>(transparent);
          continue;
        }
        const std::uint32_t c = pixels[static_cast<std::size_t>(y) * pas + x];
        const auto k =
            std::lower_bound(comptes_.begin(), comptes_.end(), c,
                             [](const Compte& a, std::uint32_t v) { return a.couleur < v; });
        sortie = index_[static_cast<std::size_t>(k - comptes_.begin())];
        const std::size_t i = static_cast<std::size_t>(y) * largeur_ + x;
        montre_[i] = palette_[sortie];
        retard_[i] = montre_[i] == c ? 0 : static_cast<std::uint8_t>(std::min(retard_[i] + 1, 255));
      }
      Verifier(EGifPutLine(gif_, ligne_.data(), r.largeur));
    }
  }

  Ecriture& ecriture_;
  GifFileType* gif_ = nullptr;
  int largeur_ = 0, hauteur_ = 0;
  bool premiere_ = true;
  // What the images written so far show, 0xffRRGGBB.
  std::vector<std::uint32_t> montre_;
  // For each pixel, how many frames in a row it has been shown wrong.
  std::vector<std::uint8_t> retard_;
  std::vector<std::uint64_t> tri_;
  std::size_t changes_ = 0;
  std::vector<Compte> comptes_, choix_;
  std::vector<std::uint32_t> palette_;
  std::vector<GifPixelType> index_;
  std::vector<GifPixelType> ligne_;
};

// The Ecriture as the videos' module sees it.
class SortieEcriture : public SortieVideo {
 public:
  explicit SortieEcriture(Ecriture& ecriture) : ecriture_(ecriture) {}
  bool Ecrire(const void* octets, std::size_t taille) override {
    return ecriture_.Ecrire(octets, taille);
  }
  bool Deplacable() const override { return ecriture_.Deplacable(); }
  std::int64_t Position() const override { return ecriture_.Position(); }
  bool Deplacer(std::int64_t position) override { return ecriture_.Deplacer(position); }
  std::int64_t Relire(std::int64_t position, void* octets, std::size_t taille) override {
    return ecriture_.Relire(position, octets, taille);
  }
  void Verifier() const override { ecriture_.Verifier(); }

 private:
  Ecriture& ecriture_;
};

}  // namespace

std::optional<Enregistrement::Format> Enregistrement::FormatDuNom(std::string_view fichier) {
  std::string extension = std::filesystem::path(fichier).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (extension == ".webp") return Format::webp;
  if (extension == ".gif") return Format::gif;
  if (extension == ".mp4") return Format::mp4;
  if (extension == ".webm") return Format::webm;
  if (extension == ".mkv") return Format::mkv;
  return std::nullopt;
}

Enregistrement::Enregistrement(const std::string& fichier, Format format)
    : ecriture_(std::make_unique<Ecriture>(fichier)) {
  if (format == Format::webp) {
    encodeur_ = std::make_unique<EncodeurWebp>(*ecriture_);
  } else if (format == Format::gif) {
    encodeur_ = std::make_unique<EncodeurGif>(*ecriture_);
  } else {
    sortie_video_ = std::make_unique<SortieEcriture>(*ecriture_);
    const FormatVideo video = format == Format::mp4    ? FormatVideo::mp4
                              : format == Format::webm ? FormatVideo::webm
                                                       : FormatVideo::mkv;
    encodeur_ = EncodeurVideo(*sortie_video_, video);
  }
}

Enregistrement::~Enregistrement() {
  // The encoder first: the GIF library may still write as it closes.
  encodeur_.reset();
}

void Enregistrement::Ajouter(const QImage& image) {
  silence_.resize(echantillons_par_image);
  Ajouter(image, silence_);
}

void Enregistrement::Ajouter(const QImage& image, std::span<const std::int16_t> son) {
  if (son.size() != echantillons_par_image) {
    Echec("a frame's sound has " + std::to_string(son.size()) + " samples, not " +
          std::to_string(echantillons_par_image));
  }
  if (largeur_ < 0) {
    largeur_ = image.width();
    hauteur_ = image.height();
  }
  if (image.width() != largeur_ || image.height() != hauteur_) Echec("frames of different sizes");
  QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  encodeur_->Image(reinterpret_cast<const std::uint32_t*>(rgb.constBits()), rgb.width(),
                   rgb.height(), static_cast<int>(rgb.bytesPerLine() / 4), son);
}

void Enregistrement::Terminer() {
  if (largeur_ < 0) Echec("no frame");
  encodeur_->Fin();
  encodeur_.reset();
  ecriture_->Terminer();
}
