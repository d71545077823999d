/*
 * Turns a ChartDesign into a Song: empty intro sections, then one section per phrase with timed,
 * pitched notes on raw lanes. Compose draws the harmony, makes three motifs per run and lets
 * Interleave decide who sings each section; opponent phrases come from the motifs, and answers are
 * built on the latest opponent phrase. Sections refer to notes by index and both lists grow in
 * time order, which TruncateSong relies on. The order of random draws is part of the result, so an
 * added draw changes what comes after it.
 */
#include "Composer.h"

#include <algorithm>
#include <cmath>

#include "Rng.h"
#include "VoiceProfile.h"

namespace contentgen::music {
namespace {

struct PhraseNote {
  int step = 0;          // within the phrase
  int rank = 0;          // 0 = lowest arrow (down) .. 3 = highest (up)
  int sustainSteps = 0;  // 0 = tap
};
using Phrase = std::vector<PhraseNote>;

// Arrow of each pitch rank: down, left, right, up from low to high.
const int kRankToDirect[4] = {1, 0, 3, 2};
// Scale degrees above the chord root sung on each rank: root, third, fifth, octave.
const int kRankDegrees[4] = {0, 2, 4, 7};

// One-beat rhythm cells, as step offsets within the beat.
const std::vector<std::vector<int>> kCells = {
    {0}, {0, 2}, {0, 2, 3}, {0, 1, 2}, {0, 1, 2, 3}, {0, 3}, {}, {2},
};
// Rows are energy 0 to 2 and columns follow kCells, so the two tables must change together. The
// empty beat, seventh, weighs 0 at the highest energy.
const double kCellWeights[3][8] = {
    {4, 4, 1, 1, 0, 2, 1, 1},
    {2, 4, 2, 2, 1, 2, 0.5, 1},
    {1, 3, 3, 3, 2, 2, 0, 0.5},
};

Phrase MakeRhythm(int steps, int energy, Rng& rng) {
  Phrase p;
  const int beats = steps / 4;
  // An 8-step phrase has only two beats and cannot end early: one beat of body, one of ending.
  const bool earlyEnd = beats >= 4 && rng.Chance(0.3);
  const int bodyBeats = earlyEnd ? beats - 2 : beats - 1;
  for (int beat = 0; beat < bodyBeats; ++beat) {
    const int cell = rng.Weighted(kCellWeights[std::clamp(energy, 0, 2)], 8);
    for (int offset : kCells[static_cast<size_t>(cell)]) {
      PhraseNote n;
      n.step = beat * 4 + offset;
      // A lone quarter note is often held through its beat.
      if (kCells[static_cast<size_t>(cell)].size() == 1 && offset == 0 && rng.Chance(0.35)) n.sustainSteps = 2;
      p.push_back(n);
    }
  }
  if (p.empty()) p.push_back({0, 0, 0});
  // Phrase end: a held note, leaving at least one silent step before the next phrase.
  PhraseNote last;
  // In 16 steps an early end holds from step 8 to 12 or 13, and the other endings stop at 14 or
  // 15, so step 15 is silent.
  if (earlyEnd) {
    last.step = bodyBeats * 4;
    last.sustainSteps = rng.Int(4, 5);
  } else if (rng.Chance(0.7)) {
    last.step = bodyBeats * 4;
    last.sustainSteps = 2;
  } else {
    p.push_back({bodyBeats * 4, 0, 0});
    last.step = bodyBeats * 4 + 2;
    last.sustainSteps = 1;
  }
  p.push_back(last);
  return p;
}

void MakeContour(Phrase& p, Rng& rng) {
  static const double kMoves[5] = {0.5, 2, 1.2, 2, 0.5};  // -2 .. +2
  int rank = rng.Int(0, 3);
  int repeats = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    if (i > 0) {
      int next = rank + rng.Weighted(kMoves, 5) - 2;
      // Steps past either edge bounce back: -1 becomes 1, and 5 becomes 1. A bounce can land on
      // the current rank, so the repeat test has to come after it.
      if (next < 0) next = -next;
      if (next > 3) next = 6 - next;
      // The second repeat in a row is forced to a neighbouring rank, so the walk puts at most two
      // successive notes on one arrow.
      if (next == rank && ++repeats >= 2) next = rank == 0 ? 1 : rank - 1;
      if (next != rank) repeats = 0;
      rank = std::clamp(next, 0, 3);
    }
    p[i].rank = rank;
  }
}

Phrase MakeMotif(int steps, int energy, Rng& rng) {
  Phrase p = MakeRhythm(steps, energy, rng);
  MakeContour(p, rng);
  return p;
}

// Same rhythm, one or two notes moved by one rank.
Phrase Vary(const Phrase& motif, Rng& rng) {
  Phrase p = motif;
  const int changes = rng.Int(1, 2);
  for (int c = 0; c < changes && p.size() > 1; ++c) {
    const size_t i = static_cast<size_t>(rng.Int(0, static_cast<int>(p.size()) - 1));
    // At the lowest or highest rank the clamp can undo the move, and both changes may hit the same
    // note, so a variation can equal its motif.
    p[i].rank = std::clamp(p[i].rank + (rng.Chance(0.5) ? 1 : -1), 0, 3);
  }
  return p;
}

// Opponent (true) or player (false) for each section of a run: spread evenly, opponent first.
std::vector<bool> Interleave(int opponent, int player) {
  std::vector<bool> out;
  int o = 0, p = 0;
  for (int i = 0; i < opponent + player; ++i) {
    bool takeOpponent;
    // The tests for a used-up side come first, which also keeps a count of 0 out of the divisions.
    // The last rule compares the midpoints of each side's next phrase: 3 against 2 gives O P O P
    // O, and equal counts alternate.
    if (o == opponent) takeOpponent = false;
    else if (p == player) takeOpponent = true;
    else if (i == 0) takeOpponent = true;
    else takeOpponent = (o + 0.5) / opponent <= (p + 0.5) / player;
    out.push_back(takeOpponent);
    (takeOpponent ? o : p) += 1;
  }
  return out;
}

Harmony MakeHarmony(const std::string& opponentKey, Rng& rng) {
  Harmony h;
  h.tonic = rng.Int(0, 11);
  const VoiceProfile v = MakeVoice(opponentKey);
  const bool dark = v.growl > 0.15 || rng.Chance(0.35);
  static const std::vector<std::vector<int>> kMajor = {
      {0, 4, 5, 3}, {0, 5, 3, 4}, {0, 3, 4, 3}, {5, 3, 0, 4}, {0, 3, 0, 4}};
  static const std::vector<std::vector<int>> kMinor = {
      {0, 5, 2, 6}, {0, 3, 4, 0}, {0, 6, 5, 6}, {0, 5, 3, 4}, {0, 3, 5, 4}};
  if (dark) {
    h.mode = rng.Chance(0.4) ? Mode::HarmonicMinor : (rng.Chance(0.5) ? Mode::Minor : Mode::Dorian);
    h.progression = kMinor[static_cast<size_t>(rng.Int(0, static_cast<int>(kMinor.size()) - 1))];
  } else {
    h.mode = rng.Chance(0.75) ? Mode::Major : Mode::Mixolydian;
    h.progression = kMajor[static_cast<size_t>(rng.Int(0, static_cast<int>(kMajor.size()) - 1))];
  }
  return h;
}

int SingerIndex(Song& song, const std::string& key, Role role) {
  // Key and role together identify a singer, so a character heard in two roles gets two entries.
  // Entries are only appended, so indexes handed out earlier stay valid.
  for (size_t i = 0; i < song.singers.size(); ++i)
    if (song.singers[i].key == key && song.singers[i].role == role) return static_cast<int>(i);
  song.singers.push_back({key, role});
  return static_cast<int>(song.singers.size()) - 1;
}

// Octave of the tonic that puts a voice's melodies around its centre.
double MelodyBase(const Harmony& h, const std::string& key) {
  // The loop stops at the highest tonic no more than 6 semitones above this centre. With
  // centerMidi 67 and tonic 0, the centre is 63, the limit 69 and the base 60.
  const double center = MakeVoice(key).centerMidi - 4.0;
  double base = h.tonic;
  while (base + 12 <= center + 6) base += 12;
  return base;
}

// Whole bars, so the instrumental's last bar ends with the chart.
void PadToBar(Song& song) {
  // Ends only if whole sections can fill a bar, as 8 or 16 steps do: a total of 24 with 8-step
  // sections gains one empty section.
  while (song.totalSteps % 16 != 0) {
    ChartSection s;
    s.steps = song.design.stepsPerSection;
    s.firstStep = song.totalSteps;
    song.sections.push_back(s);
    song.totalSteps += s.steps;
  }
}

}  // namespace

// Rounded from the step number rather than by adding up rounded steps, so the error does not grow
// along the song.
double Song::StepTimeMs(int step) const { return std::round(step * stepMs / kTimeQuantumMs) * kTimeQuantumMs; }

Song Compose(const ChartDesign& design, uint64_t seed) {
  Song song;
  song.design = design;
  Rng rng(HashCombine(seed, Hash(design.contentName, 0x6e6f746573)));
  song.harmony = MakeHarmony(design.segments.empty() ? std::string("dad") : design.segments.front().opponent, rng);
  song.stepMs = 15000.0 / design.bpm;
  const int steps = design.stepsPerSection;

  for (int i = 0; i < design.introSections; ++i) {
    ChartSection s;
    s.mustHit = i % 2 == 1;
    s.steps = steps;
    s.firstStep = song.totalSteps;
    song.sections.push_back(s);
    song.totalSteps += steps;
  }

  // Which opponent phrases the side character sings: spread over the middle of the song.
  std::vector<int> sidePhrases;
  // Phrase numbers restart in each run, so these are meaningful for a single run only. With 12
  // phrases and two side sections they are 4 and 8.
  if (!design.sideCharacter.empty() && design.segments.size() == 1) {
    const int n = design.segments.front().opponentPhrases;
    for (int k = 1; k <= design.sideSections; ++k) sidePhrases.push_back(n * k / (design.sideSections + 1));
  }

  const int baseEnergy = design.stepsPerSection == 8 ? 1 : (design.bpm >= 150 ? 0 : 1);
  for (size_t runIndex = 0; runIndex < design.segments.size(); ++runIndex) {
    const Segment& run = design.segments[runIndex];
    // Each run takes one draw from rng and then uses its own generator, so the number of draws
    // inside a run does not disturb later runs.
    Rng runRng(HashCombine(rng.Next(), Hash(run.opponent, runIndex)));
    // A braced list is evaluated left to right, which fixes the order of the draws.
    const Phrase motifs[3] = {MakeMotif(steps, baseEnergy, runRng), MakeMotif(steps, baseEnergy, runRng),
                              MakeMotif(steps, baseEnergy + 1, runRng)};
    const Role opponentRole = run.opponentMustHit ? Role::Player : Role::Opponent;
    const int opponentSinger = SingerIndex(song, run.opponent, opponentRole);
    const int playerSinger = SingerIndex(song, run.player, Role::Player);
    const int sideSinger = design.sideCharacter.empty() ? -1 : SingerIndex(song, design.sideCharacter, Role::Side);
    const double opponentBase = MelodyBase(song.harmony, run.opponent);
    const double playerBase = MelodyBase(song.harmony, run.player);
    const double sideBase = design.sideCharacter.empty() ? 0 : MelodyBase(song.harmony, design.sideCharacter);

    Phrase lastOpponent = motifs[0];
    int opponentCount = 0;
    bool firstOfRun = true;
    for (bool opponentPhrase : Interleave(run.opponentPhrases, run.playerPhrases)) {
      ChartSection section;
      section.steps = steps;
      section.firstStep = song.totalSteps;
      Phrase phrase;
      int singer;
      double base;
      bool opponentSide = true;
      if (opponentPhrase) {
        const int block = opponentCount / 4;
        const int within = opponentCount % 4;
        // Blocks of four phrases use motifs 0, 1, 2, 1, 0, 2 and then start over; the second and
        // fourth phrase of a block are varied.
        const Phrase& motif = motifs[block % 3 == 2 ? 2 : block % 2];
        phrase = (within == 1 || within == 3) ? Vary(motif, runRng) : motif;
        lastOpponent = phrase;
        const bool side = std::find(sidePhrases.begin(), sidePhrases.end(), opponentCount) != sidePhrases.end();
        ++opponentCount;
        singer = side ? sideSinger : opponentSinger;
        base = side ? sideBase : opponentBase;
        section.mustHit = run.opponentMustHit;
        section.gfSection = side;
      } else {
        phrase = runRng.Chance(0.6) ? lastOpponent : Vary(lastOpponent, runRng);
        singer = playerSinger;
        base = playerBase;
        section.mustHit = true;
        opponentSide = false;
      }
      for (const PhraseNote& pn : phrase) {
        SungNote n;
        const int step = section.firstStep + pn.step;
        n.timeMs = song.StepTimeMs(step);
        // The difference of two rounded times, so a hold ends exactly on the time of its last
        // step.
        n.sustainMs = pn.sustainSteps > 0 ? song.StepTimeMs(step + pn.sustainSteps) - n.timeMs : 0.0;
        n.direct = kRankToDirect[pn.rank];
        // Depends on section.mustHit, which both branches above must set first.
        n.rawLane = RawLane(design.layout, opponentSide, section.mustHit, n.direct);
        n.singer = singer;
        n.syllable = pn.rank;
        const int degree = song.harmony.ChordRoot(step / 16) + kRankDegrees[pn.rank];
        n.midi = base + song.harmony.Semitones(degree);
        // Only the very first note of the run can carry the tag. Interleave opens with the
        // opponent whenever it has phrases, and no phrase is empty, so the tag finds its note.
        if (firstOfRun && opponentPhrase) n.tag = run.tag;
        firstOfRun = false;
        section.notes.push_back(static_cast<int>(song.notes.size()));
        song.notes.push_back(n);
      }
      song.sections.push_back(section);
      song.totalSteps += steps;
    }
  }
  PadToBar(song);
  return song;
}

void TruncateSong(Song& song, double seconds) {
  // However small seconds is, the intro and the first two phrases survive.
  const size_t keepAtLeast = static_cast<size_t>(song.design.introSections) + 2;
  size_t keep = 0;
  while (keep < song.sections.size() &&
         (keep < keepAtLeast || song.sections[keep].firstStep * song.stepMs < seconds * 1000.0))
    ++keep;
  if (keep >= song.sections.size()) return;
  // Notes are stored section by section, so the kept sections own exactly the first `notes`
  // entries and their indexes stay valid after the resize.
  size_t notes = 0;
  for (size_t i = 0; i < keep; ++i) notes += song.sections[i].notes.size();
  song.sections.resize(keep);
  song.notes.resize(notes);
  // Must be reset before PadToBar, which places its sections at totalSteps.
  song.totalSteps = song.sections.back().firstStep + song.sections.back().steps;
  PadToBar(song);
}

}  // namespace contentgen::music
