/*
 * Builds a song's backing track in one stereo buffer, bar by bar. RenderInstrumental draws a Style
 * from a generator seeded with the content name, then PlayBar adds drums, bass and chords for each
 * 16-step bar, and a final hit follows the last step. Each sound is synthesized sample by sample
 * into its own short buffer and then added at the frame of its step. Ctx carries the song, the
 * output and one noise generator that the drum hits draw from in turn, so adding, dropping or
 * reordering hits changes the noise of those that follow.
 */
#include "Instrumental.h"

#include <algorithm>
#include <cmath>

#include "Rng.h"

namespace contentgen::music {
namespace {

enum class Drum { Kick, Snare, ClosedHat, OpenHat, Crash };

// The length is chosen per drum to fit its decay: a closed hat has fallen to about 2 % of its
// level after its 50 ms.
std::vector<float> RenderDrum(Drum drum, double velocity, Rng& noise) {
  double seconds = 0.3;
  switch (drum) {
    case Drum::Kick:
      seconds = 0.3;
      break;
    case Drum::Snare:
      seconds = 0.2;
      break;
    case Drum::ClosedHat:
      seconds = 0.05;
      break;
    case Drum::OpenHat:
      seconds = 0.25;
      break;
    case Drum::Crash:
      seconds = 1.6;
      break;
  }
  std::vector<float> out(static_cast<size_t>(seconds * kSampleRate));
  double phase = 0;
  OnePole snareHigh;
  snareHigh.SetCutoff(1500);
  Biquad hatFilter;
  hatFilter.HighPass(drum == Drum::Crash ? 5000 : 7500, 0.9);
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double v = 0;
    switch (drum) {
      case Drum::Kick: {
        // The pitch drops from 165 Hz towards 45 Hz and is near 89 Hz after 25 ms. Summing the
        // phase frame by frame keeps the sine continuous while its frequency moves.
        const double hz = 45.0 + 120.0 * std::exp(-t / 0.025);
        phase += hz / kSampleRate;
        v = std::sin(2.0 * kPi * phase) * std::exp(-t / 0.16);
        if (t < 0.002) v += 0.5 * noise.Noise() * (1.0 - t / 0.002);
        v *= 0.95;
        break;
      }
      case Drum::Snare: {
        phase += 190.0 / kSampleRate;
        v = 0.45 * std::sin(2.0 * kPi * phase) * std::exp(-t / 0.045) +
            0.6 * snareHigh.High(noise.Noise()) * std::exp(-t / 0.065);
        break;
      }
      case Drum::ClosedHat:
        v = 0.5 * hatFilter.Process(noise.Noise()) * std::exp(-t / 0.012);
        break;
      case Drum::OpenHat:
        v = 0.4 * hatFilter.Process(noise.Noise()) * std::exp(-t / 0.07);
        break;
      case Drum::Crash:
        v = 0.35 * hatFilter.Process(noise.Noise()) * std::exp(-t / 0.45);
        break;
    }
    // 1 ms fade-in against clicks, except the kick whose click is its attack.
    if (drum != Drum::Kick && t < 0.001) v *= t / 0.001;
    out[i] = static_cast<float>(v * velocity);
  }
  return out;
}

struct Style {
  int drums = 0;   // 0 backbeat, 1 four on the floor, 2 half time, 3 breakbeat
  int bass = 0;    // 0 eighths, 1 octave bounce, 2 syncopated
  int chords = 0;  // 0 pad, 1 off-beat stabs, 2 arpeggio
  bool sixteenthHats = false;
  double chordCutoff = 1800;
};

// Holds references only, so the song, buffer and noise generator must outlive it.
struct Ctx {
  const Song& song;
  StereoBuffer& out;
  Rng& noise;
  long long StepFrame(int step) const { return MsToFrame(song.StepTimeMs(step)); }
  double StepSeconds() const { return song.stepMs / 1000.0; }
};

// Renders the hit afresh instead of reusing a sample, so repeated hits differ in their noise.
void AddDrum(Ctx& c, Drum drum, int step, double velocity, double pan = 0.0) {
  float l, r;
  PanGains(pan, l, r);
  c.out.Add(RenderDrum(drum, velocity, c.noise), c.StepFrame(step), l, r);
}

// Chord tones (MIDI) of bar `bar` near middle C, voiced from the chord root upwards.
std::vector<double> ChordNotes(const Song& song, int bar) {
  const int root = song.harmony.ChordRoot(bar);
  std::vector<double> notes;
  for (int k = 0; k < 3; ++k) {
    // Every second scale degree from the root makes a triad, and whole octaves then move each note
    // into 55..67. In C major the root chord starts as 48, 52, 55 and becomes 60, 64, 55.
    double midi = song.harmony.tonic + song.harmony.Semitones(root + 2 * k) + 48.0;
    while (midi < 55.0) midi += 12.0;
    while (midi > 67.0) midi -= 12.0;
    notes.push_back(midi);
  }
  // Folding can put the fifth below the root, as in 55, 60, 64. The arpeggio in PlayBar indexes
  // these three notes from lowest to highest, so they must be in pitch order.
  std::sort(notes.begin(), notes.end());
  return notes;
}

// `degreeAbove` counts scale degrees, so 4 is the fifth. The result is folded into 31..43, which
// may put the fifth under the root: in C major the root chord gives 36 for the root and 31 for the
// fifth.
double BassNote(const Song& song, int bar, int degreeAbove) {
  double midi = song.harmony.tonic + song.harmony.Semitones(song.harmony.ChordRoot(bar) + degreeAbove) + 24.0;
  while (midi < 31.0) midi += 12.0;
  while (midi > 43.0) midi -= 12.0;
  return midi;
}

void AddBass(Ctx& c, double midi, int step, double steps, double velocity) {
  const double seconds = steps * c.StepSeconds();
  // The extra 30 ms hold the release, which fades to zero just as the buffer ends.
  std::vector<float> tone(static_cast<size_t>((seconds + 0.03) * kSampleRate));
  SawOsc saw;
  double subPhase = 0;
  OnePole lp1, lp2;
  const double hz = MidiToHz(midi);
  for (size_t i = 0; i < tone.size(); ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    // The filter closes from 1350 Hz towards 250 Hz, giving each note a bright pluck. The sine at
    // the same pitch bypasses the filter and keeps the low end steady.
    const double cutoff = 250.0 + 1100.0 * std::exp(-t / 0.09);
    lp1.SetCutoff(cutoff);
    lp2.SetCutoff(cutoff);
    subPhase += hz / kSampleRate;
    double v = 0.55 * lp2.Low(lp1.Low(saw.Next(hz))) + 0.5 * std::sin(2.0 * kPi * subPhase);
    double env = std::min(1.0, t / 0.003);
    if (t > seconds) env *= std::max(0.0, 1.0 - (t - seconds) / 0.03);
    tone[i] = static_cast<float>(v * env * velocity);
  }
  c.out.Add(tone, c.StepFrame(step), 0.7071f, 0.7071f);
}

// One chord voice: two detuned saws spread left and right through a low-pass.
void AddChordVoice(Ctx& c, double midi, int step, double steps, double attack, double release, double decayTo,
                   double level, double cutoff, bool square) {
  const double seconds = steps * c.StepSeconds();
  const size_t frames = static_cast<size_t>((seconds + release) * kSampleRate);
  std::vector<float> left(frames), right(frames);
  SawOsc sawA, sawB;
  SquareOsc sqA, sqB;
  // Different starting phases keep the two oscillators from beginning as one doubled wave.
  sawB.phase = 0.37;
  sqB.phase = 0.37;
  OnePole lpA, lpB;
  lpA.SetCutoff(cutoff);
  lpB.SetCutoff(cutoff);
  const double hz = MidiToHz(midi);
  // Six cents up for one oscillator and six down for the other, 12 cents apart in total.
  const double detune = std::pow(2.0, 6.0 / 1200.0);
  for (size_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double env = std::min(1.0, t / attack);
    // After the attack the level sinks towards `decayTo` with a 250 ms time constant: 0.8 holds
    // like a pad, 0.2 sounds plucked.
    env *= decayTo + (1.0 - decayTo) * std::exp(-t / 0.25);
    if (t > seconds) env *= std::max(0.0, 1.0 - (t - seconds) / release);
    const double a = square ? sqA.Next(hz * detune) : sawA.Next(hz * detune);
    const double b = square ? sqB.Next(hz / detune) : sawB.Next(hz / detune);
    left[i] = static_cast<float>(lpA.Low(a) * env * level);
    right[i] = static_cast<float>(lpB.Low(b) * env * level);
  }
  const long long start = c.StepFrame(step);
  c.out.Add(left, start, 0.9f, 0.25f);
  c.out.Add(right, start, 0.25f, 0.9f);
}

// Adds one bar to the mix. The first intro bar has only hats and a pad; later intro bars add kick
// and bass, and snares wait until the intro is over.
void PlayBar(Ctx& c, const Style& style, int bar, bool intro, bool chorus, bool fill, bool lastBar) {
  const int s0 = bar * 16;
  const Song& song = c.song;
  // Drums.
  const bool lightIntro = intro && bar == 0;
  if (!lightIntro) {
    static const std::vector<int> kKicks[4] = {{0, 8, 10}, {0, 4, 8, 12}, {0, 6}, {0, 6, 10}};
    static const std::vector<int> kSnares[4] = {{4, 12}, {4, 12}, {8}, {4, 12}};
    for (int k : kKicks[style.drums]) {
      // The backbeat's extra kick on step 10 is kept for the chorus.
      if (k == 10 && style.drums == 0 && !chorus) continue;
      AddDrum(c, Drum::Kick, s0 + k, 0.9);
    }
    if (!intro) {
      for (int s : kSnares[style.drums]) {
        // The fill's roll takes over steps 12 to 15, so the regular snare there is left out.
        if (fill && s >= 12) continue;
        AddDrum(c, Drum::Snare, s0 + s, 0.8);
      }
      if (style.drums == 3) AddDrum(c, Drum::Snare, s0 + 15, 0.3);
    }
  }
  // Sixteenth hats need the style flag and either a chorus or the breakbeat; otherwise hats play
  // eighths.
  const int hatStep = (style.sixteenthHats && (chorus || style.drums == 3)) ? 1 : 2;
  for (int s = 0; s < 16; s += hatStep) {
    const bool open = style.drums == 1 && s % 4 == 2 && !intro;
    const double velocity = (s % 4 == 0) ? 0.7 : (s % 2 == 0 ? 0.5 : 0.35);
    AddDrum(c, open ? Drum::OpenHat : Drum::ClosedHat, s0 + s, velocity, 0.3);
  }
  if (fill)
    for (int s = 12; s < 16; ++s) AddDrum(c, Drum::Snare, s0 + s, 0.45 + 0.12 * (s - 12));
  if (chorus && bar % 8 == 0) AddDrum(c, Drum::Crash, s0, 0.8, -0.3);

  // Bass.
  if (!lightIntro) {
    static const int kSyncopated[] = {0, 3, 6, 8, 11, 14};
    switch (style.bass) {
      case 0:
        // Notes last 1.6 of the 2 steps between them, which leaves room for the release.
        for (int s = 0; s < 16; s += 2) AddBass(c, BassNote(song, bar, 0), s0 + s, 1.6, 0.5);
        break;
      case 1:
        for (int s = 0; s < 16; s += 2) AddBass(c, BassNote(song, bar, 0) + (s % 4 == 2 ? 12 : 0), s0 + s, 1.6, 0.5);
        break;
      default:
        for (int i = 0; i < 6; ++i)
          AddBass(c, BassNote(song, bar, i == 2 || i == 5 ? 4 : 0), s0 + kSyncopated[i], 2.2, 0.5);
        break;
    }
  }

  // Chords.
  const std::vector<double> notes = ChordNotes(song, bar);
  const double cutoff = chorus ? style.chordCutoff * 1.4 : style.chordCutoff;
  // The intro and the last bar get the pad whatever the chord style; in the last bar it sounds
  // together with the stabs or arpeggio.
  if (style.chords == 0 || intro || lastBar) {
    for (double n : notes) AddChordVoice(c, n, s0, 16, 0.04, 0.15, 0.8, 0.07, cutoff, false);
  }
  if (!intro && style.chords == 1) {
    for (int s = 2; s < 16; s += 4)
      for (double n : notes) AddChordVoice(c, n, s0 + s, 1.5, 0.004, 0.05, 0.3, 0.09, cutoff * 1.3, true);
  }
  if (!intro && style.chords == 2) {
    static const int kOrder[] = {0, 1, 2, 1};
    for (int s = 0; s < 16; ++s)
      AddChordVoice(c, notes[static_cast<size_t>(kOrder[s % 4])] + (s >= 8 && chorus ? 12 : 0), s0 + s, 1.0, 0.003,
                    0.08, 0.2, 0.1, cutoff * 1.5, false);
    // A quiet, darker pad an octave down holds the harmony under the short arpeggio notes.
    for (double n : notes) AddChordVoice(c, n - 12, s0, 16, 0.08, 0.2, 0.9, 0.035, cutoff * 0.6, false);
  }
}

}  // namespace

StereoBuffer RenderInstrumental(const Song& song) {
  // The size must match RenderVocals, because MasterTracks reads an instrumental frame for each
  // vocal frame.
  StereoBuffer out(static_cast<size_t>(std::ceil(song.LengthSeconds() * kSampleRate)));
  Rng rng(Hash(song.design.contentName, 0x696e7374));
  // Drum noise gets its own generator, so the number of hits has no effect on the style choices
  // below.
  Rng noise(rng.Next());
  Style style;
  // The order of these draws is part of the result: a new draw in between changes the later
  // choices for existing songs, which calls for a new kGeneratorVersion.
  style.drums = rng.Int(0, 3);
  style.bass = rng.Int(0, 2);
  style.chords = rng.Int(0, 2);
  style.sixteenthHats = song.design.bpm < 140 && rng.Chance(0.6);
  style.chordCutoff = rng.Range(1400, 2600);
  Ctx c{song, out, noise};

  const int introSteps = song.design.introSections * song.design.stepsPerSection;
  const int introBars = introSteps / 16;
  // Rounds up, so 33 steps make 3 bars.
  const int bars = (song.totalSteps + 15) / 16;
  for (int bar = 0; bar < bars; ++bar) {
    const int musicBar = bar - introBars;
    const bool intro = musicBar < 0;
    // Counted from the end of the intro: bars 0 to 7 are verse, 8 to 15 chorus, 16 to 23 verse
    // again.
    const bool chorus = !intro && (musicBar / 8) % 2 == 1;
    const bool fill = !intro && (musicBar % 8 == 7 || bar == introBars - 1);
    PlayBar(c, style, bar, intro, chorus, fill, bar == bars - 1);
  }
  // The final chord and a crash ring out over the tail.
  const int end = song.totalSteps;
  AddDrum(c, Drum::Kick, end, 0.9);
  AddDrum(c, Drum::Crash, end, 0.9, -0.3);
  // Takes the chord of the bar after the last one, as does the bass below, so both close on the
  // same root.
  for (double n : ChordNotes(song, bars)) AddChordVoice(c, n, end, 8, 0.01, 1.2, 0.6, 0.08, style.chordCutoff, false);
  AddBass(c, BassNote(song, bars, 0), end, 6, 0.55);
  return out;
}

}  // namespace contentgen::music
