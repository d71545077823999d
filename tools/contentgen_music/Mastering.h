#pragma once
// Levels of a song's two tracks. The game plays both at once, so they get one common gain:
// the mix is brought to a loudness target and held below -2 dBFS peak (each track and their
// sum), which leaves room for the MP3 encoder's overshoot under -1 dBFS.
#include "Dsp.h"

namespace contentgen::music {

// Peak level that neither track nor their sum exceeds after mastering (linear, about -2 dBFS).
constexpr double kMasterPeak = 0.79;

// Scales `vocal` and `instrumental` (may be null) by one gain; answers the gain.
double MasterTracks(StereoBuffer& vocal, StereoBuffer* instrumental);
// Adds `instrumental` into `vocal` (for songs that ship a single track).
void MixInto(StereoBuffer& vocal, const StereoBuffer& instrumental);
// Scales a single effect sound to peak at `peak`.
void NormalizePeak(StereoBuffer& sound, double peak);

}  // namespace contentgen::music
