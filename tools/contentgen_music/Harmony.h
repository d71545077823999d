#pragma once
// Key, scale and chord progression of a song: the composer turns lanes into sung pitches with
// it and the instrumental plays its bass and chords from it, so both tracks agree on the key.
#include <cstdint>
#include <vector>

namespace contentgen::music {

enum class Mode { Major, Minor, Dorian, Mixolydian, HarmonicMinor };

struct Harmony {
  int tonic = 0;  // pitch class of the key, 0 = C
  Mode mode = Mode::Major;
  std::vector<int> progression;  // chord root as a scale degree, one chord per bar, repeating

  // Semitones above the tonic of scale degree `degree` (any integer; 7 = one octave up).
  int Semitones(int degree) const;
  // Chord root degree of bar `bar`, folded into -3..3 so melodies stay near the tonic.
  int ChordRoot(int bar) const;
};

// MIDI note number to frequency in Hz (A4 = 69 = 440 Hz).
double MidiToHz(double midi);

}  // namespace contentgen::music
