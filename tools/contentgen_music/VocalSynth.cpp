/*
 * Sings a song's notes into a stereo track with a small formant synthesizer. RenderVocals sorts
 * the notes by singer and time, works out how long each may last before that singer's next one,
 * and adds the result of SingSyllable at the note's frame, panned by role. SingSyllable sends a
 * sawtooth with some breath noise through three parallel band-pass filters tuned to the vowel,
 * adds the consonant at the head, shapes the envelope and evens out the loudness. Noise is seeded
 * per note, so a syllable doesn't depend on which others were rendered before it.
 */
#include "VocalSynth.h"

#include <algorithm>
#include <cmath>

#include "Rng.h"

namespace contentgen::music {
namespace {

struct Formants {
  double f[3];
};

// Adult formant frequencies of the vowels (Hz), scaled per voice.
Formants VowelFormants(Vowel v) {
  switch (v) {
    case Vowel::U:
      return {{300, 870, 2240}};
    case Vowel::O:
      return {{570, 840, 2410}};
    case Vowel::Ah:
      return {{730, 1090, 2440}};
    case Vowel::A:
      return {{660, 1720, 2410}};
    case Vowel::E:
      return {{530, 1840, 2480}};
    case Vowel::I:
      return {{270, 2290, 3010}};
  }
  return {{700, 1200, 2500}};
}

// Where the formants start for glides (l, w) and nasals (m, n).
bool GlideStart(Consonant c, Formants& start) {
  switch (c) {
    case Consonant::L:
      start = {{360, 1100, 2600}};
      return true;
    case Consonant::W:
      start = {{300, 650, 2200}};
      return true;
    case Consonant::M:
      start = {{260, 900, 2200}};
      return true;
    case Consonant::N:
      start = {{260, 1500, 2500}};
      return true;
    default:
      return false;
  }
}

// Q and gain per formant, lowest first: higher formants are narrower and quieter.
const double kFormantQ[3] = {5.0, 8.0, 11.0};
const double kFormantGain[3] = {1.0, 0.65, 0.32};

}  // namespace

std::vector<float> SingSyllable(const VoiceProfile& voice, Syllable syllable, double midi, double holdMs, double maxMs,
                                uint64_t noiseSeed) {
  const double releaseMs = 18.0;
  // The hold plus its release, cut at `maxMs` but at least 30 ms long. A 180 ms hold gives 198 ms,
  // or 108 ms when `maxMs` is 108. Two notes of one singer at the same time give a `maxMs` of -12,
  // and the first still sounds for 30 ms.
  const double totalMs = std::max(30.0, std::min(holdMs + releaseMs, maxMs));
  const size_t frames = static_cast<size_t>(totalMs * kSampleRate / 1000.0);
  std::vector<float> out(frames, 0.0f);
  Rng noise(noiseSeed);

  const double f0 = MidiToHz(midi);
  Formants target = VowelFormants(syllable.vowel);
  for (double& f : target.f) f *= voice.formantScale;
  // GlideStart writes `start` only for l, w, m and n; other consonants begin on the vowel itself.
  Formants start = target;
  const bool glide = GlideStart(syllable.consonant, start);
  if (glide)
    for (double& f : start.f) f *= voice.formantScale;
  const double glideFrames = 0.045 * kSampleRate;

  Biquad formant[3];
  for (int k = 0; k < 3; ++k) formant[k].BandPass(start.f[k], kFormantQ[k]);
  OnePole tilt;
  // Brightness opens the source's low-pass: 0 gives 900 Hz, 0.5 gives 3000 Hz.
  tilt.SetCutoff(900.0 + 4200.0 * voice.brightness);

  // Consonant burst: filtered noise at the head of the syllable.
  double burstFrames = 0, burstLevel = 0, burstHz = 0;
  bool burstHigh = false;
  switch (syllable.consonant) {
    case Consonant::B:
      burstFrames = 0.006;
      burstLevel = 0.5;
      burstHz = 700;
      break;
    case Consonant::D:
      burstFrames = 0.006;
      burstLevel = 0.5;
      burstHz = 3500;
      break;
    case Consonant::G:
      burstFrames = 0.007;
      burstLevel = 0.5;
      burstHz = 2000;
      break;
    case Consonant::P:
      burstFrames = 0.012;
      burstLevel = 0.9;
      burstHz = 800;
      break;
    case Consonant::T:
      burstFrames = 0.012;
      burstLevel = 0.9;
      burstHz = 4000;
      break;
    case Consonant::K:
      burstFrames = 0.014;
      burstLevel = 0.85;
      burstHz = 2200;
      break;
    case Consonant::S:
      burstFrames = 0.045;
      burstLevel = 0.55;
      burstHz = 5500;
      burstHigh = true;
      break;
    case Consonant::Sh:
      burstFrames = 0.045;
      burstLevel = 0.55;
      burstHz = 2600;
      break;
    case Consonant::H:
      burstFrames = 0.025;
      burstLevel = 0.0;
      break;
    default:
      break;
  }
  // The switch above sets this length in seconds; from here on it is in frames.
  burstFrames *= kSampleRate;
  Biquad burstFilter;
  if (burstHigh) burstFilter.HighPass(burstHz, 0.8);
  else if (burstHz > 0) burstFilter.BandPass(burstHz, 1.5);
  // H has no burst of its own: its level is 0 and its filter stays unset. Its length serves as the
  // time over which breath turns into voice.
  const double aspirationFrames = syllable.consonant == Consonant::H ? burstFrames : 0.0;

  const double attackFrames = kAttackMs * kSampleRate / 1000.0;
  const double onsetFrames = 0.004 * kSampleRate;
  const double releaseFrames = releaseMs * kSampleRate / 1000.0;
  // The release is counted back from the end, so a syllable cut short by the next note still fades
  // out. The 30 ms minimum keeps this above zero.
  const double holdFrames = static_cast<double>(frames) - releaseFrames;
  const double decay = std::exp(-1.0 / (0.07 * kSampleRate));
  // Only long notes get vibrato. RenderVocals limits taps to 240 ms, which stays below this
  // threshold.
  const bool vibrato = holdMs > 250.0;
  const double vibratoDelay = 0.15 * kSampleRate;
  SawOsc saw;
  bool subPhase = false;
  double level = 1.0;

  for (size_t i = 0; i < frames; ++i) {
    const double n = static_cast<double>(i);
    // Retuning on every 16th frame follows the glide closely enough without computing new filter
    // coefficients for each sample.
    if (glide && n < glideFrames && i % 16 == 0) {
      const double u = n / glideFrames;
      for (int k = 0; k < 3; ++k) formant[k].BandPass(start.f[k] + (target.f[k] - start.f[k]) * u, kFormantQ[k]);
    } else if (glide && i == static_cast<size_t>(glideFrames)) {
      for (int k = 0; k < 3; ++k) formant[k].BandPass(target.f[k], kFormantQ[k]);
    }
    double hz = f0;
    if (vibrato && n > vibratoDelay) {
      // Vibrato starts after 150 ms and reaches full depth at 350 ms. Its sine counts from the end
      // of the delay, so the pitch leaves `f0` without a jump.
      const double depth = std::min(1.0, (n - vibratoDelay) / (0.2 * kSampleRate)) * voice.vibratoCents;
      hz *= std::pow(2.0, depth * std::sin(2.0 * kPi * voice.vibratoHz * (n - vibratoDelay) / kSampleRate) / 1200.0);
    }
    bool wrapped = false;
    double source = tilt.Low(saw.Next(hz, &wrapped));
    if (wrapped) subPhase = !subPhase;
    // Weakening every other cycle of the saw adds a rough tone an octave below. At growl 1 those
    // cycles keep 30 % of their level.
    if (subPhase) source *= 1.0 - 0.7 * voice.growl;
    const double breathNoise = noise.Noise();
    double excitation = source + voice.breath * breathNoise;
    // For H, noise fades out while the voice fades in; for other consonants the length is 0 and
    // this is skipped.
    if (n < aspirationFrames)
      excitation = excitation * (n / aspirationFrames) + breathNoise * 0.8 * (1.0 - n / aspirationFrames);
    double sample = 0;
    for (int k = 0; k < 3; ++k) sample += kFormantGain[k] * formant[k].Process(excitation);
    // The formant resonators take a few milliseconds to ring up; the glottal pulse itself carries
    // the syllable's first milliseconds so the note is at full level within its attack.
    sample += (0.04 + 0.6 * std::exp(-n / onsetFrames)) * source;
    // The burst falls to about 5 % by its end, so it stops without a click.
    if (n < burstFrames && burstLevel > 0)
      sample += burstLevel * burstFilter.Process(noise.Noise()) * std::exp(-3.0 * n / burstFrames);

    // Envelope: 0.8 ms attack, settle to 70 %, release at the end.
    double env;
    if (n < attackFrames) env = (n + 1.0) / attackFrames;
    else {
      // Moves from 1.0 towards 0.7 with a 70 ms time constant, so it stands near 0.81 after 70 ms.
      level = 0.7 + (level - 0.7) * decay;
      env = level;
    }
    if (n > holdFrames) env *= std::max(0.0, 1.0 - (n - holdFrames) / releaseFrames);
    out[i] = static_cast<float>(sample * env);
  }

  // Same loudness for every syllable, whatever its pitch and vowel.
  double sum = 0;
  // Measuring at most the first 100 ms matches the starts of notes: a long note's quieter
  // sustained part doesn't raise its gain over that of a tap.
  const size_t measured = std::min(frames, static_cast<size_t>(0.1 * kSampleRate));
  for (size_t i = 0; i < measured; ++i) sum += static_cast<double>(out[i]) * out[i];
  const double rms = std::sqrt(sum / std::max<size_t>(1, measured));
  // A silent syllable is left alone, as the division would blow up.
  if (rms > 1e-9) {
    const float gain = static_cast<float>(0.28 / rms);
    for (float& v : out) v *= gain;
  }
  return out;
}

// Expects each note's `singer` to index `song.singers` and its `syllable` to index that voice's
// syllables; neither is checked here.
StereoBuffer RenderVocals(const Song& song) {
  StereoBuffer out(static_cast<size_t>(std::ceil(song.LengthSeconds() * kSampleRate)));
  std::vector<VoiceProfile> voices;
  for (const Singer& s : song.singers) voices.push_back(MakeVoice(s.key));

  // Each singer's notes in time order, to know where the next one starts.
  std::vector<std::vector<int>> bySinger(song.singers.size());
  for (size_t i = 0; i < song.notes.size(); ++i)
    bySinger[static_cast<size_t>(song.notes[i].singer)].push_back(static_cast<int>(i));
  for (auto& list : bySinger)
    std::stable_sort(list.begin(), list.end(), [&](int a, int b) {
      // Being stable, the sort leaves notes with equal times in song order, so the result is
      // repeatable.
      return song.notes[static_cast<size_t>(a)].timeMs < song.notes[static_cast<size_t>(b)].timeMs;
    });

  // A tap lasts one and a half steps within 90 to 240 ms: steps of 50, 125 and 200 ms give 90,
  // 187.5 and 240 ms.
  const double tapMs = std::clamp(1.5 * song.stepMs, 90.0, 240.0);
  const double gapMs = 12.0;
  for (size_t singer = 0; singer < bySinger.size(); ++singer) {
    const std::vector<int>& list = bySinger[singer];
    float gainLeft, gainRight;
    const Role role = song.singers[singer].role;
    PanGains(role == Role::Opponent ? -0.35 : (role == Role::Player ? 0.35 : 0.0), gainLeft, gainRight);
    for (size_t k = 0; k < list.size(); ++k) {
      const SungNote& n = song.notes[static_cast<size_t>(list[k])];
      const long long start = MsToFrame(n.timeMs);
      double maxMs = 1e9;
      if (k + 1 < list.size()) {
        const long long next = MsToFrame(song.notes[static_cast<size_t>(list[k + 1])].timeMs);
        // Leaves a 12 ms gap before the singer's next note: one starting 200 ms later allows 188
        // ms. The last note keeps the huge default, so only its hold limits it.
        maxMs = static_cast<double>(next - start) * 1000.0 / kSampleRate - gapMs;
      }
      // A sustain shorter than one step is stretched to a full step.
      const double holdMs = n.sustainMs > 0 ? std::max(n.sustainMs, song.stepMs) : tapMs;
      // The seed uses the note's index in the song, not its place in the singer's list, so each
      // note has its own noise. Inserting a note shifts the seeds of those after it.
      const uint64_t noiseSeed =
          HashCombine(Hash(song.design.contentName, 0x6e6f697365), static_cast<uint64_t>(list[k]));
      const std::vector<float> mono =
          SingSyllable(voices[singer], voices[singer].syllables[n.syllable], n.midi, holdMs, maxMs, noiseSeed);
      out.Add(mono, start, gainLeft, gainRight);
    }
  }
  return out;
}

}  // namespace contentgen::music
