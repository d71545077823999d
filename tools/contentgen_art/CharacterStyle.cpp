/*
 * Turns a character key and a seed into a complete CharacterStyle by looking for words inside the
 * key. A random human look is laid down first, then the first matching family of words replaces
 * parts of it. Modifier words such as those for dark, ghostly or golden looks are applied on top,
 * followed by fixed values for a few exact keys. Last of all the size is capped and the excess
 * moved into a display scale. Later steps overwrite earlier ones, so their order is part of the
 * result.
 */
#include "CharacterStyle.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <vector>

#include "Rng.h"

namespace contentgen::art {
namespace {

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Plain substring search with no word boundaries: "cup" also matches in the middle of a longer
// word. Words must be given in lower case, as the key passed in is already lowered.
bool Has(const std::string& lowerKey, std::initializer_list<const char*> words) {
  for (const char* w : words)
    if (lowerKey.find(w) != std::string::npos) return true;
  return false;
}

// "bf" as its own token ("bf_week5", "BFGT1", "BfRainbow3D", "week3_b3_bf") but not inside "gfbf".
bool HasBfToken(const std::string& key, const std::string& lower) {
  // Both strings have the same length, so a position found in lower is also valid in key. An
  // occurrence counts at the start, after a non-letter, or where the original spelling has a
  // capital B. In "gfbf" the "bf" at index 2 follows a letter and is lower case, so it is
  // rejected.
  if (Has(lower, {"boyfriend", "boof"})) return true;
  for (size_t p = lower.find("bf"); p != std::string::npos; p = lower.find("bf", p + 1)) {
    const bool startOk = p == 0 || !std::isalpha(static_cast<unsigned char>(lower[p - 1])) ||
                         std::isupper(static_cast<unsigned char>(key[p]));
    if (startOk) return true;
  }
  return false;
}

// Accepts "gf" at the very start, or after an underscore or hyphen. StyleForKey asks this before
// HasBfToken, so "gfbf" takes the girlfriend branch.
bool HasGfToken(const std::string& lower) {
  if (lower.rfind("gf", 0) == 0) return true;
  return Has(lower, {"_gf", "-gf", "girl"});
}

const std::vector<Rgb>& SkinTones() {
  static const std::vector<Rgb> tones = {Hex(0xffdcc0), Hex(0xf6c7a1), Hex(0xe8b08a), Hex(0xc98b62),
                                         Hex(0x9c6644), Hex(0xffe4d0), Hex(0xf1c27d)};
  return tones;
}

const std::vector<Rgb>& HairTones() {
  static const std::vector<Rgb> tones = {Hex(0x2b1d16), Hex(0x5a3825), Hex(0xf2c94c), Hex(0xc0392b),
                                         Hex(0x1e1e2a), Hex(0x8e5a2b), Hex(0xe67e22), Hex(0xecf0f1)};
  return tones;
}

// Hue is in degrees and sat runs from 0 to 1. A negative hue marks a phrase that ends the search
// without setting a colour.
struct NamedHue {
  const char* word;
  double hue;
  double sat;
};

// Colour words in keys set the main hue.
bool HueFromWords(const std::string& lower, double& hue, double& sat) {
  static const NamedHue named[] = {{"rainbow3d_rainbow", -1, 0}, {"rainbow2d_rainbow", -1, 0}, {"blue", 215, 0.8},
                                   {"green", 130, 0.75},         {"orange", 28, 0.9},          {"purple", 275, 0.7},
                                   {"pink", 325, 0.6},           {"yellow", 52, 0.9},          {"red", 2, 0.85},
                                   {"golden", 45, 0.85},         {"black", 260, 0.25}};
  // The first match in table order wins, not the first in the key: "red_blue" gives blue, 215. The
  // two rainbow phrases stand first so that a colour word later in the same key cannot turn the
  // rainbow look off. On a false return hue and sat keep the caller's values.
  for (const NamedHue& n : named) {
    if (lower.find(n.word) != std::string::npos) {
      if (n.hue < 0) return false;
      hue = n.hue;
      sat = n.sat;
      return true;
    }
  }
  return false;
}

// Sets only the fields listed here. Eye kind, body width and leg scale keep what RandomHuman drew
// before.
void BaseBf(CharacterStyle& s) {
  s.body = BodyKind::Human;
  s.hair = HairKind::Spiky;
  s.hat = HatKind::Cap;
  s.height = 300;
  s.headScale = 1.08;
  s.skin = Hex(0xffe0c8);
  s.hairColor = Hex(0x2aa7e8);
  s.hatColor = Hex(0xe8303a);
  s.shirt = Hex(0x5ad1ff);
  s.accent = Hex(0xe8303a);
  s.pants = Hex(0x2f4fa8);
  s.shoes = Hex(0xe8303a);
  s.eye = Hex(0x2c6fd6);
  s.mark = ShirtMark::Stripe;
}

// Leaves the shirt mark, eye kind and proportions from RandomHuman in place. This is the only
// place that sets female.
void BaseGf(CharacterStyle& s) {
  s.body = BodyKind::Human;
  s.female = true;
  s.hair = HairKind::Long;
  s.hat = HatKind::Bow;
  s.height = 330;
  s.skin = Hex(0xffe0cc);
  s.hairColor = Hex(0xb3263b);
  s.hatColor = Hex(0xff4f8b);
  s.shirt = Hex(0xe8304a);
  s.accent = Hex(0x2b1d2a);
  s.pants = Hex(0x2b1d2a);
  s.shoes = Hex(0xb3263b);
  s.eye = Hex(0x3b7d3b);
  s.blush = true;
  s.mic = false;
}

// Derives the clothes from one main hue so the outfit holds together: the trousers sit 160 to 220
// degrees away, the hat within 30. The sums can leave 0..360, for instance 350 + 220 = 570, so Hsv
// is handed hues outside one turn.
void RandomHuman(CharacterStyle& s, Rng& rng, double hue, double sat) {
  s.skin = rng.Pick(SkinTones());
  s.hairColor = rng.Chance(0.7) ? rng.Pick(HairTones()) : Hsv(hue + 180 + rng.Range(-40, 40), 0.7, 0.85);
  s.shirt = Hsv(hue, sat, rng.Range(0.75, 0.95));
  s.accent = Hsv(hue + rng.Pick(std::vector<double>{150, 180, 210, 40}), 0.8, 0.95);
  s.pants = Hsv(hue + rng.Range(160, 220), rng.Range(0.35, 0.65), rng.Range(0.3, 0.6));
  s.shoes = rng.Chance(0.5) ? Hsv(hue + 180, 0.75, 0.85) : (rng.Chance(0.5) ? Hex(0xf4f4f4) : Hex(0x2a2430));
  s.hatColor = Hsv(hue + rng.Range(-30, 30), 0.8, 0.9);
  s.eye = Hsv(rng.Range(0, 360), 0.7, 0.7);
  // Repeated entries take more slots in the draw: Spiky and Bob hold two of eight each, and in the
  // hat list below None holds three of eight.
  static const std::vector<HairKind> hairs = {HairKind::Spiky, HairKind::Bob,  HairKind::Mohawk, HairKind::Afro,
                                              HairKind::Curly, HairKind::None, HairKind::Spiky,  HairKind::Bob};
  s.hair = rng.Pick(hairs);
  static const std::vector<HatKind> hats = {HatKind::None,   HatKind::None,       HatKind::Cap,  HatKind::Beanie,
                                            HatKind::TopHat, HatKind::Headphones, HatKind::None, HatKind::Helmet};
  s.hat = rng.Pick(hats);
  static const std::vector<ShirtMark> marks = {ShirtMark::None, ShirtMark::Stripe, ShirtMark::Star, ShirtMark::Collar,
                                               ShirtMark::Vest};
  s.mark = rng.Pick(marks);
  s.eyes = rng.Chance(0.25) ? EyeKind::Glasses : EyeKind::Round;
  s.height = rng.Range(310, 380);
  s.headScale = rng.Range(0.9, 1.08);
  s.bodyWidth = rng.Range(0.85, 1.2);
  s.legScale = rng.Range(0.9, 1.1);
}

}  // namespace

// All draws come from one generator seeded by key and seed, so adding, removing or moving a draw
// shifts the ones after it and changes existing characters.
CharacterStyle StyleForKey(const std::string& key, uint64_t seed) {
  CharacterStyle s;
  s.key = key;
  const std::string lower = Lower(key);
  Rng rng(Hash(key, seed));
  double hue = rng.Range(0, 360);
  double sat = rng.Range(0.6, 0.85);
  // Hue and saturation are drawn even when a colour word then replaces them, which keeps the later
  // draws in step whether or not a colour is named.
  const bool named = HueFromWords(lower, hue, sat);
  // A named colour beats the rainbow look: "rainbow_red" is red, while "rainbow3d_rainbow" returns
  // false above and stays a rainbow.
  const bool rainbow = lower.find("rainbow") != std::string::npos && !named;
  RandomHuman(s, rng, hue, sat);

  // The branches below are tried in order and only the first match runs, so narrow words must come
  // before broad ones: "bendy_machine" becomes a mascot before "bendy" can make it an opponent. A
  // key that matches none keeps the random human look.
  if (key.size() == 1 && std::isalpha(static_cast<unsigned char>(key[0]))) {
    s.body = BodyKind::Letter;
    s.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    s.shirt = Hsv(hue, 0.8, 0.95);
    s.height = 340;
    s.hair = HairKind::None;
    s.hat = HatKind::None;
    s.eyes = EyeKind::Cute;
  } else if (Has(lower, {"toilet"})) {
    s.body = BodyKind::Toilet;
    s.hair = rng.Chance(0.5) ? HairKind::None : HairKind::Spiky;
    s.hat = HatKind::None;
    s.mic = false;
    s.height = Has(lower, {"large"}) ? 400 : 330;
  } else if (Has(lower, {"rush", "seek", "spirit", "ghosty", "entity", "unknown", "ohscary", "smoke"})) {
    s.body = BodyKind::Spirit;
    s.floating = true;
    s.hair = HairKind::None;
    s.hat = HatKind::None;
    s.shirt = Hsv(hue, 0.35, rng.Range(0.18, 0.35));
    // The eye count is set for this family; "seek" gets a single eye.
    s.eyeCount = Has(lower, {"seek"}) ? 1 : 2;
    s.mic = false;
    s.height = rng.Range(320, 380);
  } else if (Has(lower, {"banban", "jumbo", "opila", "huggy", "ghepo", "brannoc", "tamsel", "monster", "hamster",
                         "burger", "wooly", "bird", "beast", "testis", "4chan", "drone", "bendy_machine", "rotty"})) {
    s.body = BodyKind::Mascot;
    // A colour named in the key is kept as it is at a fixed brightness; otherwise saturation and
    // brightness are drawn too.
    s.shirt = named ? Hsv(hue, sat, 0.9) : Hsv(hue, rng.Range(0.55, 0.85), rng.Range(0.7, 0.95));
    s.accent = Tone(Hsv(hue + 30, 0.4, 1.0), 0.3);
    s.hair = HairKind::None;
    static const std::vector<HatKind> tops = {HatKind::Horns, HatKind::Antenna, HatKind::None, HatKind::Crown};
    s.hat = rng.Pick(tops);
    s.ears = rng.Chance(0.4);
    s.height = rng.Range(340, 420);
    s.bodyWidth = rng.Range(0.9, 1.25);
    s.eyes = rng.Chance(0.5) ? EyeKind::Cute : EyeKind::Round;
    s.floating = Has(lower, {"drone"});
  } else if (Has(lower, {"sonic", "tails", "knuckles", "shadow", "scourge", "sunky", "sanic", "fleetway", "faker",
                         "exe", "fox", "fennick", "neko", "swagtails", "lecough"})) {
    s.body = BodyKind::Human;
    s.head = HeadKind::Animal;
    s.hair = Has(lower, {"tails", "fox", "fennick", "neko"}) ? HairKind::Spiky : HairKind::Quills;
    s.hat = HatKind::None;
    s.ears = true;
    s.tails = Has(lower, {"tails", "fox"}) ? 2 : 0;
    // Later matches overwrite earlier ones: "tails_exe" goes from 220 to 32 and ends at 250. A
    // colour word in the key overrides them all.
    double fur = 220;
    if (Has(lower, {"tails", "fox", "fennick"})) fur = 32;
    if (Has(lower, {"knuckles"})) fur = 355;
    if (Has(lower, {"shadow", "dark", "exe"})) fur = 250;
    if (Has(lower, {"scourge"})) fur = 120;
    if (Has(lower, {"fleetway", "super"})) fur = 50;
    if (named) fur = hue;
    s.hairColor = Hsv(fur, Has(lower, {"shadow"}) ? 0.25 : 0.8, Has(lower, {"shadow"}) ? 0.3 : 0.85);
    s.shirt = s.hairColor;
    s.pants = s.hairColor;
    s.skin = Hex(0xffd7b0);
    s.shoes = Has(lower, {"shadow"}) ? Hex(0xe8e8e8) : Hex(0xe0303a);
    s.accent = Hex(0xffffff);
    s.mark = ShirtMark::None;
    s.eye = Has(lower, {"exe", "sunky"}) ? Hex(0xff2020) : Hex(0x2fae4f);
    s.eyes = EyeKind::Round;
    s.height = rng.Range(300, 340);
    s.headScale = 1.12;
  } else if (Has(lower, {"sans", "papyrus", "skeleton", "ritual_dad"})) {
    s.head = HeadKind::Skull;
    s.hair = HairKind::None;
    s.hat = HatKind::None;
    s.skin = Hex(0xf4f1ea);
    s.eyes = EyeKind::Void;
    s.height = Has(lower, {"papyrus"}) ? 400 : 320;
  } else if (Has(lower, {"cameraman", "radioman", "tv_", "speaker"})) {
    s.head = HeadKind::Device;
    s.hair = HairKind::None;
    s.hat = HatKind::None;
    s.shirt = Hex(0x2c2f3a);
    s.accent = Hex(0xd23c3c);
    s.pants = Hex(0x1e2028);
    s.mark = ShirtMark::Collar;
    s.height = Has(lower, {"titan"}) ? 420 : 350;
  } else if (HasGfToken(lower) || Has(lower, {"mom", "mia", "nene", "amanda", "ovaries", "sarv", "kalisa", "mathena",
                                              "kastimagina", "spicy", "solaser", "smokinhotbabe", "postexpgf"})) {
    BaseGf(s);
    // Compared in lower case, so "GF" and "gf" both keep the fixed look. Longer names get new
    // colours, hair, hat, height and skin, but stay female and without a microphone.
    if (lower != "gf") {
      s.hairColor = rng.Chance(0.6) ? rng.Pick(HairTones()) : Hsv(hue + 160, 0.7, 0.8);
      s.shirt = Hsv(hue, sat, 0.9);
      s.hatColor = Hsv(hue + 40, 0.7, 0.95);
      s.pants = Hsv(hue + 200, 0.4, 0.35);
      s.shoes = Tone(s.shirt, -0.3);
      static const std::vector<HairKind> hairs = {HairKind::Long, HairKind::Ponytail, HairKind::Buns,
                                                  HairKind::Bob,  HairKind::Long,     HairKind::Curly};
      s.hair = rng.Pick(hairs);
      static const std::vector<HatKind> hats = {HatKind::Bow,   HatKind::None, HatKind::Headphones,
                                                HatKind::Crown, HatKind::Bow,  HatKind::Beanie};
      s.hat = rng.Pick(hats);
      s.height = rng.Range(320, 360);
      s.skin = rng.Pick(SkinTones());
    }
    // Must follow the block above, which draws a height of 320 to 360 for such keys.
    if (Has(lower, {"mom"})) s.height = 380;
  } else if (HasBfToken(key, lower)) {
    BaseBf(s);
    // Case matters here, unlike the "gf" test: "bf" is recoloured and only "BF" keeps the base
    // palette. Skin, shoes, height and shirt mark stay the same for all of them.
    if (key != "BF") {
      s.shirt = Hsv(hue, sat, 0.95);
      s.accent = Hsv(hue + 180, 0.8, 0.95);
      s.hatColor = Hsv(hue + 150, 0.8, 0.9);
      s.pants = Hsv(hue + 200, 0.55, 0.5);
      if (rng.Chance(0.3)) s.hat = rng.Chance(0.5) ? HatKind::Beanie : HatKind::Headphones;
      if (rng.Chance(0.3)) s.hairColor = Hsv(hue + 120, 0.7, 0.9);
    }
  } else if (Has(lower, {"dad", "daddy", "tankman", "captain", "garcello", "bob", "ron", "tricky", "whitty", "tabi",
                         "agoti", "updike", "eggman", "darnell", "pico", "senpai", "cup", "devil", "bendy"})) {
    // the usual opponents: taller humans with stronger character
    s.height = rng.Range(350, 410);
    // The size words come second so that they win: "dad_kids" goes to 410 and then to 290.
    if (Has(lower, {"dad", "daddy", "tankman", "captain"})) s.height = 410;
    if (Has(lower, {"small", "kids"})) s.height = 290;
    // These tests are independent, so a key with several of the words collects the changes of
    // each, and the later test wins where they set the same field.
    if (Has(lower, {"tricky"})) {
      s.hat = HatKind::Crown;
      s.skin = Hex(0xd8d8d8);
      s.eyes = EyeKind::Void;
    }
    if (Has(lower, {"whitty"})) {
      s.head = HeadKind::Skull;
      s.skin = Hex(0x3a3a42);
      s.hair = HairKind::None;
      s.eyes = EyeKind::Angry;
    }
    if (Has(lower, {"cup"})) {
      s.head = HeadKind::Device;
      s.skin = Hex(0xf7f3ea);
    }
    if (Has(lower, {"devil"})) {
      s.hat = HatKind::Horns;
      s.skin = Hex(0xd63c3c);
    }
    if (Has(lower, {"bendy"})) {
      s.hat = HatKind::Horns;
      s.skin = Hex(0xf5f0e6);
      s.shirt = Hex(0x1c1a20);
      s.hair = HairKind::None;
    }
  }
  if (Has(lower, {"kids", "small"})) s.height = std::min(s.height, 290.0);
  // Runs after the lower limit, so a key with both "kids" and "titan" ends at 410 or more. A
  // "large" toilet rises from 400 to 410.
  if (Has(lower, {"titan", "large", "god"})) s.height = std::max(s.height, 410.0);

  // Modifiers.
  if (rainbow) {
    // Comes before the dark step so that a dark rainbow key has these colours toned as well.
    s.aura = true;
    s.glowColor = Hsv(rng.Range(0, 360), 0.8, 1.0);
    s.shirt = Hsv(300, 0.7, 0.95);
    s.accent = Hsv(55, 0.9, 1.0);
    s.pants = Hsv(200, 0.7, 0.8);
    s.hairColor = Hsv(130, 0.7, 0.9);
  }
  if (Has(lower, {"mad", "pissed", "angry", "crazy", "hell", "forced"})) s.angry = true;
  // Only round eyes change. Glasses, Void and Cute eyes keep their kind, though the angry flag
  // stays set.
  if (s.angry && s.eyes == EyeKind::Round) s.eyes = EyeKind::Angry;
  // Tones whatever shirt, trousers and hair the steps above left, so it has to follow the family
  // branches and the rainbow colours.
  if (Has(lower, {"dark", "nm_", "black", "hell", "exe", "nightmare", "devil"})) {
    s.dark = true;
    s.eye = Hex(0xff2a2a);
    s.shirt = Tone(s.shirt, -0.45);
    s.pants = Tone(s.pants, -0.4);
    s.hairColor = Tone(s.hairColor, -0.35);
    s.aura = true;
    s.glowColor = Hex(0xff3030);
  }
  // "ghosty" and "spirit" keys already have the Spirit body and gain the ghost flag here; "rush"
  // or "seek" alone do not.
  if (Has(lower, {"ghost", "dead", "spirit"})) {
    s.ghost = true;
    s.floating = true;
  }
  // Follows the dark step, so gold wins over the red glow: "super_exe" ends with a gold aura and
  // shirt but keeps its red eyes. A colour named in the key keeps its shirt.
  if (Has(lower, {"god", "super", "fleetway", "golden"})) {
    s.aura = true;
    s.glowColor = Hex(0xffd84a);
    if (!named) s.shirt = Hsv(48, 0.85, 1.0);
  }
  if (Has(lower, {"pixel"})) s.pixel = true;
  if (s.body != BodyKind::Human) s.female = false;

  // Hand-tuned built-in characters.
  if (key == "BF") BaseBf(s);
  // Exact spelling is required, and the values replace those drawn or modified above. Fields not
  // set here still come from the mascot branch, which "banban" has matched.
  if (key == "BanBan") {
    s.body = BodyKind::Mascot;
    s.shirt = Hex(0xe83434);
    s.accent = Hex(0xffe6a8);
    s.hat = HatKind::Horns;
    s.hatColor = Hex(0xffd23f);
    s.eyes = EyeKind::Round;
    s.eye = Hex(0x1b1b1b);
    s.height = 400;
    s.bodyWidth = 1.1;
    s.ears = false;
    s.aura = false;
  }
  // Floating, the missing hair and the missing microphone come from the Spirit branch, which this
  // key has already passed through.
  if (key == "Rush") {
    s.body = BodyKind::Spirit;
    s.shirt = Hex(0x26222e);
    s.eye = Hex(0xffffff);
    s.eyeCount = 2;
    s.height = 370;
    s.aura = true;
    s.glowColor = Hex(0x8d7cff);
  }
  if (key == "F") {
    s.shirt = Hex(0xff5a2e);
    s.eye = Hex(0x2b2b2b);
  }
  // Big figures are drawn at most 380 px tall and scaled up on screen, so every sheet stays light.
  constexpr double kMaxDrawn = 380;
  // Scale must be taken before the height is cut. A height of 420 gives 420 / 380, about 1.105,
  // and is then drawn at 380; heights up to 380 keep scale 1. GenerateCharacter writes the scale
  // into the description.
  s.scale = s.height > kMaxDrawn ? s.height / kMaxDrawn : 1.0;
  s.height = std::min(s.height, kMaxDrawn);
  // The mascot branch can draw widths up to 1.25, which are limited here; other bodies are not
  // touched.
  if (s.body == BodyKind::Mascot) s.bodyWidth = std::min(s.bodyWidth, 1.12);
  return s;
}

}  // namespace contentgen::art
