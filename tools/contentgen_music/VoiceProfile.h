#pragma once
// A singing voice per character key: register, vocal-tract size, brightness, breath, vibrato,
// roughness and the syllables the character sings. Everything derives from the key (a few
// words in it hint at a deep, light or high voice; the rest comes from its hash), so every
// character keeps its voice in every song.
#include <string>

namespace contentgen::music {

enum class Consonant { None, B, D, G, P, T, K, M, N, L, S, H, Sh, W };
enum class Vowel { U, O, Ah, A, E, I };

struct Syllable {
  Consonant consonant = Consonant::None;
  Vowel vowel = Vowel::A;
};

struct VoiceProfile {
  double centerMidi = 57;     // middle of the singing range
  double formantScale = 1.0;  // vocal-tract size: below 1 is bigger (deeper), above 1 smaller
  double brightness = 0.5;    // 0..1: how many harmonics the voice source keeps
  double breath = 0.05;       // 0..1: noise mixed into the voice
  double vibratoHz = 5.5;
  double vibratoCents = 30;
  double growl = 0;       // 0..1: roughness of monsters
  Syllable syllables[4];  // sung on the arrows from lowest (down) to highest (up)
};

VoiceProfile MakeVoice(const std::string& characterKey);

}  // namespace contentgen::music
