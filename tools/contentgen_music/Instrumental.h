#pragma once
// The instrumental track of a song: drums (kick, snare, hats, crashes and fills), bass and
// chords on the chart's tempo grid and in the song's key, with the intro bars before the first
// note, a lighter verse and a fuller chorus in turns of eight bars, and a final chord that
// rings out after the last section.
#include "Composer.h"
#include "Dsp.h"

namespace contentgen::music {

// The backing music of the song, as long as the vocal track.
StereoBuffer RenderInstrumental(const Song& song);

}  // namespace contentgen::music
