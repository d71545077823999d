/*
 * Turns a character key into a complete singing voice. The lower-cased key is searched for word
 * fragments to choose one of four registers, which sets the ranges for pitch, vocal-tract size and
 * roughness. A generator seeded from the key's hash then draws the actual values from those
 * ranges, one after another. Since every draw advances the same generator, adding, removing or
 * reordering one changes all the values drawn after it.
 */
#include "VoiceProfile.h"

#include <algorithm>
#include <cctype>

#include "Rng.h"

namespace contentgen::music {
namespace {

bool ContainsAny(const std::string& text, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (text.find(w) != std::string::npos) return true;
  return false;
}

enum class Register { Deep, Middle, Light, High };

// The first list that matches wins, so the order of the tests matters: a key holding both "dark"
// and "pixel" is Deep, because that list is tried before the Light one. Fragments match anywhere
// in the key, even inside a longer word.
Register RegisterOf(const std::string& lower) {
  if (ContainsAny(lower, {"gf", "girl", "mom", "mia", "nene", "sarv", "smokin", "amanda", "kalisa", "mathena",
                          "kastimagina", "ovaries", "rotty", "spicy", "solaser", "opila", "tamsel", "wooly"}))
    return Register::High;
  if (ContainsAny(lower, {"monster", "beast",    "exe",    "devil",   "hell",    "tricky", "nm_",     "bendy",
                          "testis",  "burger",   "titan",  "large",   "dark",    "demon",  "god",     "scary",
                          "seek",    "rush",     "ritual", "4chan",   "papyrus", "dad",    "captain", "tankman",
                          "eggman",  "knuckles", "shadow", "scourge", "black",   "jumbo",  "brannoc", "ghepo"}))
    return Register::Deep;
  if (ContainsAny(lower, {"bf", "boyfriend", "pico", "senpai", "spooky", "tails", "small", "sunky", "tomongus",
                          "hamster", "pixel", "fennick", "cup", "huggy", "toilet"}))
    return Register::Light;
  return Register::Middle;
}

}  // namespace

VoiceProfile MakeVoice(const std::string& characterKey) {
  std::string lower = characterKey;
  // The lambda takes unsigned char because tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  // The seed uses the key as given, not the lower-cased copy: two spellings that differ only in
  // case share a register but draw different values.
  Rng rng(Hash(characterKey, 0x766f696365));
  VoiceProfile v;
  switch (RegisterOf(lower)) {
    case Register::Deep:
      v.centerMidi = rng.Range(45, 50);
      v.formantScale = rng.Range(0.84, 0.93);
      v.growl = rng.Range(0.2, 0.6);
      break;
    case Register::Middle:
      v.centerMidi = rng.Range(51, 56);
      v.formantScale = rng.Range(0.95, 1.05);
      v.growl = rng.Chance(0.2) ? rng.Range(0.05, 0.25) : 0.0;
      break;
    case Register::Light:
      v.centerMidi = rng.Range(57, 62);
      v.formantScale = rng.Range(1.04, 1.14);
      break;
    case Register::High:
      v.centerMidi = rng.Range(63, 68);
      v.formantScale = rng.Range(1.15, 1.26);
      break;
  }
  v.brightness = rng.Range(0.3, 0.9);
  v.breath = rng.Range(0.02, 0.12);
  v.vibratoHz = rng.Range(4.6, 6.4);
  v.vibratoCents = rng.Range(15, 45);
  static const Consonant kConsonants[] = {Consonant::B, Consonant::D,  Consonant::G, Consonant::P,   Consonant::T,
                                          Consonant::K, Consonant::M,  Consonant::N, Consonant::L,   Consonant::S,
                                          Consonant::H, Consonant::Sh, Consonant::W, Consonant::None};
  const int consonantCount = static_cast<int>(sizeof(kConsonants) / sizeof(kConsonants[0]));
  const Consonant c0 = kConsonants[rng.Int(0, consonantCount - 1)];
  const Consonant c1 = rng.Chance(0.5) ? c0 : kConsonants[rng.Int(0, consonantCount - 1)];
  // Darker vowels on the low arrows, brighter ones on the high arrows.
  const int firstVowel = rng.Int(0, 2);
  for (int rank = 0; rank < 4; ++rank) {
    v.syllables[rank].consonant = (rank % 2 == 0) ? c0 : c1;
    // With a first vowel of 2 the four arrows get Ah, A, E and I; the cap of 5 keeps the cast
    // inside the Vowel enum.
    v.syllables[rank].vowel = static_cast<Vowel>(std::min(5, firstVowel + rank));
  }
  return v;
}

}  // namespace contentgen::music
