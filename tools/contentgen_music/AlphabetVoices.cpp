/*
 * Turns a sound path into a sung clip. RenderAlphabetVoice strips the shared prefix and hands the
 * rest to LetterVoiceClip or CharlesClip. Each of these builds a list of syllables and a list of
 * pitches, and Sing renders them with the one LetterVoice profile, mixes them at a fixed spacing
 * and normalises the result. Seeds come from fixed names, and no state passes between clips.
 */
#include "AlphabetVoices.h"

#include <cmath>

#include "Mastering.h"
#include "Rng.h"
#include "VocalSynth.h"
#include "VoiceProfile.h"

namespace contentgen::music {
namespace {

using C = Consonant;
using V = Vowel;

constexpr const char* kPrefix = "Sounds/Alphabet/";
constexpr double kSixteenthSec = 60.0 / 85.0 / 4.0;  // 0.17647 s

VoiceProfile LetterVoice() {
  VoiceProfile voice = MakeVoice("alphabet");
  voice.centerMidi = 67;
  voice.formantScale = 1.18;  // a small speaker
  voice.brightness = 0.65;
  voice.breath = 0.05;
  voice.growl = 0;
  voice.vibratoCents = 15;
  return voice;
}

// Each letter's name as syllables (the synthesiser's consonants and vowels).
std::vector<Syllable> LetterName(char letter) {
  // A consonant that closes a name, as in l, m, n or s, opens an extra syllable on U instead: 'm'
  // is E, then M with U.
  switch (letter) {
    case 'a':
      return {{C::None, V::E}, {C::None, V::I}};
    case 'b':
      return {{C::B, V::I}};
    case 'c':
      return {{C::S, V::I}};
    case 'd':
      return {{C::D, V::I}};
    case 'e':
      return {{C::None, V::I}};
    case 'f':
      return {{C::None, V::E}, {C::H, V::U}};
    case 'g':
      return {{C::Sh, V::I}};
    case 'h':
      return {{C::None, V::E}, {C::Sh, V::U}};
    case 'i':
      return {{C::None, V::Ah}, {C::None, V::I}};
    case 'j':
      return {{C::Sh, V::E}, {C::None, V::I}};
    case 'k':
      return {{C::K, V::E}, {C::None, V::I}};
    case 'l':
      return {{C::None, V::E}, {C::L, V::U}};
    case 'm':
      return {{C::None, V::E}, {C::M, V::U}};
    case 'n':
      return {{C::None, V::E}, {C::N, V::U}};
    case 'o':
      return {{C::None, V::O}, {C::W, V::U}};
    case 'p':
      return {{C::P, V::I}};
    case 'q':
      return {{C::K, V::I}, {C::W, V::U}};
    case 'r':
      return {{C::None, V::Ah}};
    case 's':
      return {{C::None, V::E}, {C::S, V::U}};
    case 't':
      return {{C::T, V::I}};
    case 'u':
      return {{C::None, V::I}, {C::W, V::U}};
    case 'v':
      return {{C::B, V::I}};
    case 'w':
      return {{C::D, V::Ah}, {C::B, V::U}, {C::L, V::U}};
    case 'x':
      return {{C::None, V::E}, {C::K, V::U}, {C::S, V::U}};
    case 'y':
      return {{C::W, V::Ah}, {C::None, V::I}};
    // The caller lets only a to z through, so this is 'z'.
    default:
      return {{C::S, V::E}, {C::D, V::U}};
  }
}

StereoBuffer Sing(const std::vector<Syllable>& syllables, const std::vector<double>& midi, double stepMs, double holdMs,
                  double totalSec, uint64_t seed) {
  const VoiceProfile voice = LetterVoice();
  StereoBuffer out(static_cast<size_t>(totalSec * kSampleRate));
  for (size_t i = 0; i < syllables.size(); ++i) {
    // Pitches start over when there are fewer of them than syllables, so midi must not be empty.
    // Adding i gives each syllable its own seed.
    const std::vector<float> mono =
        SingSyllable(voice, syllables[i], midi[i % midi.size()], holdMs, holdMs + 60, seed + i);
    out.Add(mono, MsToFrame(static_cast<double>(i) * stepMs), 0.7071f, 0.7071f);
  }
  NormalizePeak(out, 0.8);
  return out;
}

StereoBuffer LetterVoiceClip(char letter) {
  const std::vector<Syllable> name = LetterName(letter);
  // Names rise a little and fall on their last syllable, like a child saying them.
  std::vector<double> pitch;
  // 'b' (98 % 3 = 2) is a single 67; 'a' (97 % 3 = 1) goes from 68 down to 64.
  for (size_t i = 0; i < name.size(); ++i) pitch.push_back(i + 1 == name.size() && i > 0 ? 64 : 69 - (letter % 3));
  // Shorter than the 260 ms hold, so neighbouring syllables overlap. The clip length leaves 650 ms
  // from the start of the last syllable: two syllables make 0.88 s.
  const double step = 230;
  return Sing(name, pitch, step, 260, (static_cast<double>(name.size()) * step + 420) / 1000.0,
              Hash("alphabet", letter));
}

StereoBuffer CharlesClip() {
  static const Syllable kLa[] = {{C::L, V::Ah}, {C::D, V::I}, {C::B, V::O}, {C::M, V::A}, {C::N, V::U}, {C::P, V::E}};
  static const double kTune[] = {67, 69, 71, 72, 74, 72, 71, 69, 67, 64, 65, 67, 69, 67, 65, 64};
  std::vector<Syllable> syllables;
  std::vector<double> midi;
  // Gives 96 steps, six bars, ending near 16.94 s; the 17.5 s buffer leaves room for the last
  // syllable to ring out.
  const int steps = static_cast<int>(17.0 / kSixteenthSec);
  for (int k = 0; k < steps; ++k) {
    // Multiplying by 5 modulo 6 walks the list backwards (0, 5, 4, ...), and k / 16 shifts the
    // walk by one more place with each bar.
    syllables.push_back(kLa[(k * 5 + k / 16) % 6]);
    midi.push_back(kTune[k % 16] + ((k / 16) % 2 ? -5 : 0));
  }
  return Sing(syllables, midi, kSixteenthSec * 1000.0, kSixteenthSec * 1000.0 * 0.85, 17.5, Hash("charles"));
}

}  // namespace

const std::vector<std::string>& AlphabetVoicePaths() {
  static const std::vector<std::string> paths = [] {
    std::vector<std::string> p;
    for (char c = 'a'; c <= 'z'; ++c) p.push_back(kPrefix + std::string(1, c));
    p.push_back(std::string(kPrefix) + "charles");
    return p;
  }();
  return paths;
}

StereoBuffer RenderAlphabetVoice(const std::string& path) {
  const std::string prefix = kPrefix;
  if (path.rfind(prefix, 0) != 0) return StereoBuffer();
  const std::string name = path.substr(prefix.size());
  if (name == "charles") return CharlesClip();
  // Anything else after the prefix, such as a capital or two letters, falls through to the empty
  // buffer.
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return LetterVoiceClip(name[0]);
  return StereoBuffer();
}

}  // namespace contentgen::music
