#pragma once
// The vocal track: every chart note sung by its character's voice, starting on the note's
// exact sample. A note is one syllable: a glottal source (band-limited sawtooth with breath and
// roughness) through three vowel formants, a consonant at its head, a 1 ms attack, vibrato on
// long holds, and a release that ends before the singer's next note so each note starts clean.
#include <cstdint>
#include <vector>

#include "Composer.h"
#include "Dsp.h"
#include "VoiceProfile.h"

namespace contentgen::music {

// Attack of every sung note: the note reaches full level this long after its chart time.
constexpr double kAttackMs = 0.8;

// One syllable: `holdMs` of singing then a short release, cut to at most `maxMs` in total.
std::vector<float> SingSyllable(const VoiceProfile& voice, Syllable syllable, double midi, double holdMs, double maxMs,
                                uint64_t noiseSeed);

// Every note of the song into a buffer of the song's length; opponents left, player right.
StereoBuffer RenderVocals(const Song& song);

}  // namespace contentgen::music
