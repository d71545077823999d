/*
 * Converts scale degrees, bars and MIDI notes into semitones, chord roots and frequencies by table
 * lookup and plain arithmetic.
 */
#include "Harmony.h"

#include <cmath>

namespace contentgen::music {
namespace {
// Rows follow the order of Mode, whose value is the row index.
const int kScales[][7] = {
    {0, 2, 4, 5, 7, 9, 11},  // major
    {0, 2, 3, 5, 7, 8, 10},  // natural minor
    {0, 2, 3, 5, 7, 9, 10},  // dorian
    {0, 2, 4, 5, 7, 9, 10},  // mixolydian
    {0, 2, 3, 5, 7, 8, 11},  // harmonic minor
};
}  // namespace

int Harmony::Semitones(int degree) const {
  // Rounds down for negative degrees, keeping index in 0..6: in major, degree -1 gives octave -1
  // and index 6, so -12 + 11 = -1.
  const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
  const int index = degree - octave * 7;
  return octave * 12 + kScales[static_cast<int>(mode)][index];
}

int Harmony::ChordRoot(int bar) const {
  if (progression.empty()) return 0;
  // Degree 4 folds to -3 and 5 to -2; an empty progression stays on the tonic.
  int root = progression[static_cast<size_t>(bar) % progression.size()] % 7;
  if (root > 3) root -= 7;
  return root;
}

double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

}  // namespace contentgen::music
