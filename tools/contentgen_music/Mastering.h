#pragma once
// Levels of a song's two tracks. The game plays both at once, so they are treated as one mix:
// one gain brings the mix to a loudness target and one limiter, applied to both tracks alike,
// holds each track and their sum below -2.5 dBFS, which leaves room for the MP3 encoder's
// overshoot under -1 dBFS.
#include "Dsp.h"

namespace contentgen::music {

// Peak level that neither track nor their sum exceeds after mastering (linear, -2.5 dBFS).
constexpr double kMasterPeak = 0.75;
// Loudness of the mix (RMS over the whole song, linear, about -16 dBFS).
constexpr double kTargetRms = 0.158;

// Levels `vocal` and `instrumental` (may be null) together; answers the loudness gain.
double MasterTracks(StereoBuffer& vocal, StereoBuffer* instrumental);
// Adds `instrumental` into `vocal` (for songs that ship a single track).
void MixInto(StereoBuffer& vocal, const StereoBuffer& instrumental);
// Scales a single effect sound to peak at `peak`.
void NormalizePeak(StereoBuffer& sound, double peak);

}  // namespace contentgen::music
