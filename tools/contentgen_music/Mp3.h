#pragma once
// MP3 through libsndfile (LAME): 44.1 kHz stereo, constant bit rate, with the LAME/Xing tag
// that makes decoders drop the encoder delay, so decoded audio starts on sample 0 and seeking
// is sample-accurate. Encoding and decoding work on memory buffers.
#include <string>

#include "Dsp.h"

namespace contentgen::music {

// Encodes at `kbps` (a standard MPEG-1 layer III rate); answers false with `error` set on failure.
bool EncodeMp3(const StereoBuffer& audio, int kbps, std::string& out, std::string& error);
// Decodes any file libsndfile reads (MP3 included) into stereo; mono is copied to both sides.
bool DecodeAudio(const std::string& bytes, StereoBuffer& out, std::string& error);

}  // namespace contentgen::music
