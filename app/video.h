#pragma once

#include <memory>

#include "app/enregistrement.h"

class Ecriture;

// A recording as a video with its sound, through FFmpeg's libraries: H.264
// and AAC in MP4, VP9 and Opus in WebM, FFV1 and FLAC in Matroska (format
// mp4, webm or mkv), written into ecriture.
std::unique_ptr<Enregistrement::Encodeur> NouvelEncodeurVideo(Ecriture& ecriture,
                                                              Enregistrement::Format format);
