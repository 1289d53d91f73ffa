/*
 * Decodes an animated WebP or GIF into full-canvas pictures, one duration for each, and a loop
 * count. LireWebp lets libwebp compose the frames, while LireGif paints them itself on one canvas.
 * Both return what they managed to read, so a caller must look at lisible before relying on the
 * pictures.
 */
#pragma once

#include <gif_lib.h>
#include <webp/demux.h>

#include <QImage>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// An animated image read back: each frame as a browser shows it, with its
// duration.
struct Animation {
  std::vector<QImage> images;  // Format_RGB32
  std::vector<int> durees_ms;
  // Stays -1 when no loop count was read.
  int boucles = -1;  // 0: forever
  bool lisible = false;
};

inline Animation LireWebp(const std::string& fichier) {
  Animation a;
  std::ifstream f(fichier, std::ios::binary);
  const std::string octets((std::istreambuf_iterator<char>(f)), {});
  // Points into octets without copying, so octets must outlive the decoder.
  const WebPData donnees{reinterpret_cast<const std::uint8_t*>(octets.data()), octets.size()};
  WebPAnimDecoderOptions options;
  if (!WebPAnimDecoderOptionsInit(&options)) return a;
  options.color_mode = MODE_BGRA;
  WebPAnimDecoder* lecteur = WebPAnimDecoderNew(&donnees, &options);
  if (!lecteur) return a;
  WebPAnimInfo info;
  WebPAnimDecoderGetInfo(lecteur, &info);
  a.boucles = static_cast<int>(info.loop_count);
  int avant = 0;
  while (WebPAnimDecoderHasMoreFrames(lecteur)) {
    std::uint8_t* pixels = nullptr;
    int temps = 0;
    if (!WebPAnimDecoderGetNext(lecteur, &pixels, &temps)) break;
    const int w = static_cast<int>(info.canvas_width), h = static_cast<int>(info.canvas_height);
    // The decoder owns pixels and reuses the buffer; the conversion gives the stored picture its
    // own memory.
    a.images.push_back(
        QImage(pixels, w, h, w * 4, QImage::Format_ARGB32).convertToFormat(QImage::Format_RGB32));
    // The decoder gives the time at which each frame ends: 40 then 100 become durations of 40 and
    // 60.
    a.durees_ms.push_back(temps - avant);
    avant = temps;
  }
  // False when the loop stopped on a frame that failed to decode.
  a.lisible = !WebPAnimDecoderHasMoreFrames(lecteur);
  WebPAnimDecoderDelete(lecteur);
  return a;
}

// Each image is drawn over what the ones before left (the only disposal the
// recordings use); its transparent pixels leave the canvas as it is.
inline Animation LireGif(const std::string& fichier) {
  Animation a;
  int erreur = 0;
  GifFileType* gif = DGifOpenFileName(fichier.c_str(), &erreur);
  if (!gif) return a;
  if (DGifSlurp(gif) != GIF_OK) {
    DGifCloseFile(gif, &erreur);
    return a;
  }
  a.lisible = true;
  QImage toile(gif->SWidth, gif->SHeight, QImage::Format_RGB32);
  toile.fill(Qt::magenta);  // never in a recording: a pixel left unpainted shows
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    for (int k = 0; k < image.ExtensionBlockCount; ++k) {
      const ExtensionBlock& e = image.ExtensionBlocks[k];
      if (e.Function == APPLICATION_EXT_FUNC_CODE && e.ByteCount == 11 &&
          std::string(reinterpret_cast<const char*>(e.Bytes), 11) == "NETSCAPE2.0" &&
          k + 1 < image.ExtensionBlockCount && image.ExtensionBlocks[k + 1].ByteCount == 3) {
        const GifByteType* b = image.ExtensionBlocks[k + 1].Bytes;
        // Low byte first: 44 and 1 give 44 + 256 = 300 loops.
        a.boucles = b[1] | b[2] << 8;
      }
    }
    GraphicsControlBlock controle{};
    controle.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, i, &controle);
    // A frame without a control block has no disposal set, so it clears lisible too.
    if (controle.DisposalMode != DISPOSE_DO_NOT) a.lisible = false;
    const GifImageDesc& d = image.ImageDesc;
    // A frame's own palette goes before the file's.
    const ColorMapObject* carte = d.ColorMap ? d.ColorMap : gif->SColorMap;
    for (int y = 0; y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        const int k = image.RasterBits[y * d.Width + x];
        if (k == controle.TransparentColor) continue;
        if (!carte || k >= carte->ColorCount) {
          a.lisible = false;
          continue;
        }
        const GifColorType c = carte->Colors[k];
        toile.setPixel(d.Left + x, d.Top + y, qRgb(c.Red, c.Green, c.Blue));
      }
    }
    a.images.push_back(toile.copy());
    // GIF delays are in hundredths of a second: 4 becomes 40 ms.
    a.durees_ms.push_back(controle.DelayTime * 10);
  }
  DGifCloseFile(gif, &erreur);
  return a;
}
