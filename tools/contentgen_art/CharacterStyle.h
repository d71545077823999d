#pragma once
// What a character looks like, derived from its key: a body archetype chosen by words in the
// key (a one-letter key is a letter creature, "Toilet" a toilet, "gf" a girl, "bf" the little
// singer's family...), modifiers from other words (colour names, "mad", "dark", "ghost",
// "Pixel", "golden"...), and everything else (proportions, palette, hair, hat, face) from a
// Rng seeded by the key. The four built-in characters have hand-tuned styles.
#include <string>

#include "Draw.h"

namespace contentgen::art {

enum class BodyKind { Human, Mascot, Spirit, Letter, Toilet };
enum class HeadKind { Round, Skull, Device, Animal };
enum class HairKind { None, Spiky, Bob, Long, Mohawk, Afro, Ponytail, Buns, Quills, Curly };
enum class HatKind { None, Cap, Beanie, TopHat, Crown, Horns, Halo, Bow, Headphones, Antenna, Helmet };
enum class EyeKind { Round, Angry, Cute, Glasses, Void };
enum class ShirtMark { None, Stripe, Star, Collar, Vest };

struct CharacterStyle {
  std::string key;
  BodyKind body = BodyKind::Human;
  HeadKind head = HeadKind::Round;
  HairKind hair = HairKind::Spiky;
  HatKind hat = HatKind::None;
  EyeKind eyes = EyeKind::Round;
  ShirtMark mark = ShirtMark::None;
  bool female = false;
  bool floating = false;  // hovers above the ground (spirits, ghosts)
  bool pixel = false;     // drawn at quarter resolution and scaled up with hard edges
  bool ghost = false;     // pale and a little see-through
  bool aura = false;      // a glow behind the figure
  bool dark = false;      // shadowy palette with glowing eyes
  bool angry = false;     // frowning brows
  bool mic = true;        // holds a microphone
  bool blush = false;
  int eyeCount = 2;   // 1 for cyclops spirits
  int tails = 0;      // fox tails behind
  bool ears = false;  // animal ears (cats, foxes, hedgehogs)
  char letter = 0;    // the glyph of a letter creature

  double height = 330;     // figure height in pixels (feet to top of head)
  double headScale = 1.0;  // head radius relative to the usual
  double bodyWidth = 1.0;  // torso width factor
  double legScale = 1.0;
  double scale = 1.0;  // display scale written to the description

  Rgb skin, hairColor, shirt, accent, pants, shoes, eye, hatColor, glowColor;

  // Brow colour for creatures without hair.
  Rgb lightInk() const;
};

// The style of a character key under a seed (pure; same inputs, same style).
CharacterStyle StyleForKey(const std::string& key, uint64_t seed);

}  // namespace contentgen::art
