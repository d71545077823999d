// The built-in content catalog: every mod's songs and, per song, its opponent, player character and
// side character ("" when the song has none), plus the category map and the two auxiliary lists.
// The four lists of one mod run in parallel: entry j of each belongs to song j.
#include "game/core/GameConfig.h"

#include <array>
#include <string>
#include <string_view>

// clang-format off

// Alphabet: 4 songs
const StringList GameConfig::listSongAlphabet = {
    "coward", "friend", "cabby", "coward vs a",
};
// F faces the first three songs and A only "coward vs a", entry 3; a repeated name still needs one
// entry per song.
const StringList GameConfig::listDadCharAlphabet = {
    "F", "F", "F", "A",
};
// NextBattle and PrevBattle pass over a song whose entry here is empty, so a song they should
// reach needs a name; "coward" has N.
const StringList GameConfig::listBfCharAlphabet = {
    "N", "BF", "BF", "BF",
};
// The empty strings hold the songs' places: GetCurrentGf checks the song index against this list's
// length, so leaving them out would trip its assertion instead of giving "".
const StringList GameConfig::listGfCharAlphabet = {
    "", "", "", "",
};

// Door: 6 songs
const StringList GameConfig::listSongDoor = {
    "demise", "rushing", "hide", "encounter", "small spider", "abuse",
};
// Rush covers entries 0 to 2, then "encounter" (3) meets SeekStand, "small spider" (4) TimothyJoke
// and "abuse" (5) Seek.
const StringList GameConfig::listDadCharDoor = {
    "Rush", "Rush", "Rush", "SeekStand", "TimothyJoke", "Seek",
};
// The last two songs have players of their own: OmgBF for "small spider" and NekoSeek for "abuse".
const StringList GameConfig::listBfCharDoor = {
    "BF", "BF", "BF", "BF", "OmgBF", "NekoSeek",
};
// A song added to this mod needs an entry here too, even when it has no side character.
const StringList GameConfig::listGfCharDoor = {
    "", "", "", "", "", "",
};

// BanBan: 6 songs
const StringList GameConfig::listSongBanBan = {
    "banban", "bite Jumbo Josh", "bite Golden Jumbo Josh", "bite Opila Bird", "brothers", "live",
};
// Song and character are tied by position, not by spelling: "bite Jumbo Josh" at 1 has spaces, its
// opponent Jumbo_Josh an underscore.
const StringList GameConfig::listDadCharBanBan = {
    "BanBan", "Jumbo_Josh", "Golden_Jumbo_Josh", "Opila_Bird", "Ghepo", "Brannoc",
};
// Fennick plays the three "bite" songs, 1 to 3, and BFGOBB returns at 4 for "brothers".
const StringList GameConfig::listBfCharBanBan = {
    "BFGOBB", "Fennick", "Fennick", "Fennick", "BFGOBB", "RedBanBan",
};
// Tamsel belongs to "brothers" at 4; dropping one of the empty strings before it would move it to
// "bite Opila Bird".
const StringList GameConfig::listGfCharBanBan = {
    "", "", "", "", "Tamsel", "",
};

// Skibidi: 8 songs
const StringList GameConfig::listSongSkibidi = {
    "skibidi dop toilet", "skibidi dop dop", "skibidi bop toilet", "skibidi dop yes yes",
    "skibidi dj", "skibidi cameraman", "skibidi bop yes yes", "radioman titan",
};
// GMan_Mod stands twice, for "skibidi dop yes yes" (3) and "skibidi bop yes yes" (6). The getters
// return names unchanged, so the hyphen in Radioman-titan matters as much as the underscores
// elsewhere.
const StringList GameConfig::listDadCharSkibidi = {
    "Toilet_Mod", "G_Girl_Mod", "Large_Toilet_Mod", "GMan_Mod", "One_Off_Toilet",
    "Cameraman_Titan", "GMan_Mod", "Radioman-titan",
};
// Cameraman_Titan_Bf at 6 plays "skibidi bop yes yes"; the similarly named opponent
// Cameraman_Titan is at 5, with "skibidi cameraman".
const StringList GameConfig::listBfCharSkibidi = {
    "BF", "BF", "BF", "BF", "BF", "BF", "Cameraman_Titan_Bf", "BF",
};
// Eight empty entries for eight songs, so index 7, "radioman titan", is still in range.
const StringList GameConfig::listGfCharSkibidi = {
    "", "", "", "", "", "", "", "",
};

// Rainbow: 8 songs
const StringList GameConfig::listSongRainbow = {
    "friends to your end blue", "friends to your end green", "friends to your end orange",
    "friends to your end purple", "friends to your end pink", "friends to your end yellow",
    "friends to your end red", "friends to your end rainbow",
};
// The colours follow the song order, for example pink at 4 in both lists; reordering one list
// alone would give songs an opponent of another colour.
const StringList GameConfig::listDadCharRainbow = {
    "Rainbow3D_Blue", "Rainbow3D_Green", "Rainbow3D_Orange", "Rainbow3D_Purple", "Rainbow3D_Pink",
    "Rainbow3D_Yellow", "Rainbow3D_Red", "Rainbow3D_Rainbow",
};
// One player serves all eight songs but is repeated, because the same song index is used on each
// of the four lists.
const StringList GameConfig::listBfCharRainbow = {
    "BfRainbow3D", "BfRainbow3D", "BfRainbow3D", "BfRainbow3D", "BfRainbow3D", "BfRainbow3D",
    "BfRainbow3D", "BfRainbow3D",
};
const StringList GameConfig::listGfCharRainbow = {
    "", "", "", "", "", "", "", "",
};

// Rainbow2: 10 songs
const StringList GameConfig::listSongRainbow2 = {
    "odd friend", "friends to your end 2D blue", "friends to your end 2D green",
    "friends to your end 2D orange", "friends to your end 2D purple",
    "friends to your end 2D pink", "friends to your end 2D yellow", "friends to your end 2D red",
    "friends to your end 2D rainbow", "yeller",
};
// "odd friend" comes first with Rainbow2D_Blue_v1, which shifts the colours by one against the
// Rainbow mod: blue is at 1, rainbow at 8, and "yeller" at 9 gets Yell.
const StringList GameConfig::listDadCharRainbow2 = {
    "Rainbow2D_Blue_v1", "Rainbow2D_Blue", "Rainbow2D_Green", "Rainbow2D_Orange",
    "Rainbow2D_Purple", "Rainbow2D_Pink", "Rainbow2D_Yellow", "Rainbow2D_Red", "Rainbow2D_Rainbow",
    "Yell",
};
// Only "odd friend" uses BfRainbow2D; the 2D colour songs, 1 to 8, use BfRainbow3D, and "yeller"
// falls back to BF.
const StringList GameConfig::listBfCharRainbow2 = {
    "BfRainbow2D", "BfRainbow3D", "BfRainbow3D", "BfRainbow3D", "BfRainbow3D", "BfRainbow3D",
    "BfRainbow3D", "BfRainbow3D", "BfRainbow3D", "BF",
};
// Ten entries, two more than the other Rainbow mods, for "odd friend" and "yeller".
const StringList GameConfig::listGfCharRainbow2 = {
    "", "", "", "", "", "", "", "", "", "",
};

// Rainbow3: 8 songs
const StringList GameConfig::listSongRainbow3 = {
    "rainbow 2d vs 3d blue", "rainbow 2d vs 3d green", "rainbow 2d vs 3d orange",
    "rainbow 2d vs 3d purple", "rainbow 2d vs 3d pink", "rainbow 2d vs 3d yellow",
    "rainbow 2d vs 3d red", "rainbow 2d vs 3d rainbow",
};
// Opponents are the 2D forms and players the 3D forms of the same colour: entry 2 sets
// Rainbow2D_Orange against Rainbow3D_Orange.
const StringList GameConfig::listDadCharRainbow3 = {
    "Rainbow2D_Blue", "Rainbow2D_Green", "Rainbow2D_Orange", "Rainbow2D_Purple", "Rainbow2D_Pink",
    "Rainbow2D_Yellow", "Rainbow2D_Red", "Rainbow2D_Rainbow",
};
// These same names are opponents in listDadCharRainbow, so a character's side follows from the
// list it stands in, not from its name.
const StringList GameConfig::listBfCharRainbow3 = {
    "Rainbow3D_Blue", "Rainbow3D_Green", "Rainbow3D_Orange", "Rainbow3D_Purple", "Rainbow3D_Pink",
    "Rainbow3D_Yellow", "Rainbow3D_Red", "Rainbow3D_Rainbow",
};
const StringList GameConfig::listGfCharRainbow3 = {
    "", "", "", "", "", "", "", "",
};

// Sonic: 15 songs
const StringList GameConfig::listSongSonic = {
    "too slow", "you cant run", "triple trouble tails", "triple trouble beast",
    "triple trouble knuckles", "triple trouble eggman", "cycles", "endless", "sunshine", "chaos",
    "faker", "black sun", "milk", "too fest", "phantasm",
};
// The four "triple trouble" songs, 2 to 5, each have their own opponent (Tails, Beast, Knuckles,
// Eggman), although ParseSongname reduces all four titles to one. Opponents therefore have to be
// looked up by the full song name.
const StringList GameConfig::listDadCharSonic = {
    "Sonic", "P2Sonic", "Tails", "Beast", "Knuckles", "Eggman", "SonicX", "SonicFun", "TailsDoll",
    "FleetwaySuper", "Faker", "Exe", "Sunky", "Sanic", "SonicFW",
};
// Two songs differ from BF: "sunshine" at 8 has BFSS and "phantasm" at 14 has Fleetway. Count the
// entries when inserting a song, since the long run of equal names hides a shift.
const StringList GameConfig::listBfCharSonic = {
    "BF", "BF", "BF", "BF", "BF", "BF", "BF", "BF", "BFSS", "BF", "BF", "BF", "BF", "BF",
    "Fleetway",
};
// Fifteen entries, one for each song up to "phantasm" at 14.
const StringList GameConfig::listGfCharSonic = {
    "", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
};

// Tails: 7 songs
const StringList GameConfig::listSongTails = {
    "chasing tails happy", "chasing tails", "darkness", "sidekick beast", "sidekick tails",
    "sidekick teamup", "octane",
};
// Tails faces both "chasing tails" (1) and "darkness" (2); the "sidekick" songs at 3 to 5 use
// BeastDark, TailsDark and, for the teamup, BeastTailsDark.
const StringList GameConfig::listDadCharTails = {
    "TailsHappy", "Tails", "Tails", "BeastDark", "TailsDark", "BeastTailsDark", "LeCough",
};
// BFDark goes with the three "sidekick" songs only; "octane" at 6 is back to BF.
const StringList GameConfig::listBfCharTails = {
    "BF", "BF", "BF", "BFDark", "BFDark", "BFDark", "BF",
};
const StringList GameConfig::listGfCharTails = {
    "", "", "", "", "", "", "",
};

// TailsGetTrolled: 11 songs
const StringList GameConfig::listSongTailsGetTrolled = {
    "talentless fox", "no villains sonic", "no villains sonic mad", "die batsards", "high shovel",
    "taste for blood", "tsuraran fox", "no heroes", "no b.m dripsonic", "no b.m dripsonic angry",
    "groovy fox",
};
// TailsGT opens and closes the list, for "talentless fox" (0) and "groovy fox" (10). The calm and
// angry versions of a song are separate songs with separate opponents, as with DripSonic at 8 and
// DripSonicAngry at 9.
const StringList GameConfig::listDadCharTailsGetTrolled = {
    "TailsGT", "SonicGT", "SonicMadGT", "Shadow", "KnucklesGT", "SonicDark", "SwagTails",
    "Scourge", "DripSonic", "DripSonicAngry", "TailsGT",
};
// Both versions of "no villains" and of "no b.m" keep BFGT2, at 1, 2, 8 and 9, while "high shovel"
// at 4 is played by ShadowWieder.
const StringList GameConfig::listBfCharTailsGetTrolled = {
    "BFGT1", "BFGT2", "BFGT2", "BFGT3", "ShadowWieder", "BFGT3", "BFGT1", "BFGT3", "BFGT2",
    "BFGT2", "BFGT1",
};
const StringList GameConfig::listGfCharTailsGetTrolled = {
    "", "", "", "", "", "", "", "", "", "", "",
};

// Original: 25 songs
const StringList GameConfig::listSongOriginal = {
    "tutorial", "bopeebo", "fresh", "dad battle", "spookeez", "south", "monster", "pico", "philly",
    "blammed", "satin panties", "high", "milf", "cocoa", "eggnog", "winter horrorland", "senpai",
    "roses", "thorns", "ugh", "guns", "stress", "darnell", "lit up", "2hot",
};
// The opponents run in blocks: entries 1 to 3 are DADDY_DEAREST, 7 to 9 pico, 10 to 12 mom and 22
// to 24 darnell. "monster" (6) and "winter horrorland" (15) use two different names, monster_week2
// and monster_week5.
const StringList GameConfig::listDadCharOriginal = {
    "gf", "DADDY_DEAREST", "DADDY_DEAREST", "DADDY_DEAREST", "spooky_kids_assets",
    "spooky_kids_assets", "monster_week2", "pico", "pico", "pico", "mom", "mom", "mom", "momdad",
    "momdad", "monster_week5", "senpai", "senpai", "spirit", "tankmanCaptain", "tankmanCaptain",
    "tankmanCaptain", "darnell", "darnell", "darnell",
};
// BF fills 0 to 12 and comes back for "ugh" and "guns" (19 and 20), but "stress" at 21 needs
// bf_week7 although its opponent is the same as theirs.
const StringList GameConfig::listBfCharOriginal = {
    "BF", "BF", "BF", "BF", "BF", "BF", "BF", "BF", "BF", "BF", "BF", "BF", "BF", "bf_week5",
    "bf_week5", "bf_week5", "bfPixel", "bfPixel", "bfPixel", "BF", "BF", "bf_week7", "bfPico",
    "bfPico", "bfPico",
};
// "tutorial" has no side character here because gf is its opponent. Entry 21, gfpico_week7,
// belongs to "stress" alone; "ugh" and "guns" before it share gf_week7.
const StringList GameConfig::listGfCharOriginal = {
    "", "gf", "gf", "gf", "gf", "gf", "gf", "gf", "gf", "gf", "gf_week4", "gf_week4", "gf_week4",
    "gf_week5", "gf_week5", "gf_week5", "gfPixel", "gfPixel", "gfPixel", "gf_week7", "gf_week7",
    "gfpico_week7", "gf_nene", "gf_nene", "gf_nene",
};

// Bside: 13 songs
const StringList GameConfig::listSongBside = {
    "tutorial bside", "bopeebo bside", "fresh bside", "dad battle bside", "spookeez bside",
    "south bside", "shiver bside", "pico bside", "philly bside", "blammed bside", "ugh bside",
    "guns bside", "stress bside",
};
// "spookeez bside" and "south bside" (4 and 5) reuse spooky_kids_assets, the same name as in the
// Original mod, so a change to that character touches both mods.
const StringList GameConfig::listDadCharBside = {
    "gf_bside", "dad_bside", "dad_bside", "dad_bside", "spooky_kids_assets", "spooky_kids_assets",
    "monster_bside", "pico_bside", "pico_bside", "pico_bside", "captain_bside", "captain_bside",
    "captain_bside",
};
// Twelve songs share bf_bside; only the last, "stress bside" at 12, has its own player.
const StringList GameConfig::listBfCharBside = {
    "bf_bside", "bf_bside", "bf_bside", "bf_bside", "bf_bside", "bf_bside", "bf_bside", "bf_bside",
    "bf_bside", "bf_bside", "bf_bside", "bf_bside", "bf_stress_bside",
};
// The last three songs each have a side character of their own, at 10 to 12, and "shiver bside" at
// 6 has gf_week2_bside. The tutorial's is empty, its opponent being gf_bside.
const StringList GameConfig::listGfCharBside = {
    "", "gf_bside", "gf_bside", "gf_bside", "gf_bside", "gf_bside", "gf_week2_bside", "gf_bside",
    "gf_bside", "gf_bside", "gf_ugh_bside", "gf_gun_bside", "gf_stress_bside",
};

// Cside: 6 songs
const StringList GameConfig::listSongCside = {
    "pico cside", "philly cside", "blammed cside", "satin panties cside", "high cside",
    "milf cside",
};
// Two opponents split the mod in half: Pico_CSide for songs 0 to 2 and Mom_Assets_CSide for 3 to
// 5.
const StringList GameConfig::listDadCharCside = {
    "Pico_CSide", "Pico_CSide", "Pico_CSide", "Mom_Assets_CSide", "Mom_Assets_CSide",
    "Mom_Assets_CSide",
};
const StringList GameConfig::listBfCharCside = {
    "BF_Csides", "BF_Csides", "BF_Csides", "BF_Csides", "BF_Csides", "BF_Csides",
};
// The side character changes at the same point as the opponent, entry 3, "satin panties cside".
const StringList GameConfig::listGfCharCside = {
    "GF_Csides", "GF_Csides", "GF_Csides", "gf_cside_week4", "gf_cside_week4", "gf_cside_week4",
};

// B3: 14 songs
const StringList GameConfig::listSongB3 = {
    "tutorial b3", "bopeebo b3", "fresh b3", "dad battle b3", "spookeez b3", "south b3",
    "monster b3", "pico b3", "philly b3", "blammed b3", "school", "satin panties b3", "high b3",
    "milf b3",
};
// "school" sits at 10, between the pico songs (7 to 9) and the Mia songs (11 to 13), and has an
// opponent of its own.
const StringList GameConfig::listDadCharB3 = {
    "GF_assets_b3", "Dad_B3", "Dad_B3", "Dad_B3", "spooky_kids_assets_b3", "spooky_kids_assets_b3",
    "Monster_Assets_b3", "Pico_ZPK_B3", "Pico_ZPK_B3", "Pico_ZPK_B3", "pico_week3_b3_school",
    "Mia", "Mia", "Mia",
};
// BOYFRIEND_b3 covers 0 to 3 and again 11 to 13; the songs between use bf_b3_week2 (4 to 6),
// week3_b3_bf (7 to 9) and the "school" player at 10.
const StringList GameConfig::listBfCharB3 = {
    "BOYFRIEND_b3", "BOYFRIEND_b3", "BOYFRIEND_b3", "BOYFRIEND_b3", "bf_b3_week2", "bf_b3_week2",
    "bf_b3_week2", "week3_b3_bf", "week3_b3_bf", "week3_b3_bf", "bf_week3_b3_school",
    "BOYFRIEND_b3", "BOYFRIEND_b3", "BOYFRIEND_b3",
};
// GF_assets_b3 is the opponent of "tutorial b3", whose entry here is empty, and the side character
// for 1 to 3 and 7 to 10, "school" included.
const StringList GameConfig::listGfCharB3 = {
    "", "GF_assets_b3", "GF_assets_b3", "GF_assets_b3", "gf_week2_b3", "gf_week2_b3",
    "gf_week2_b3", "GF_assets_b3", "GF_assets_b3", "GF_assets_b3", "GF_assets_b3", "GF_B3_Week4",
    "GF_B3_Week4", "GF_B3_Week4",
};

// Neo: 16 songs
const StringList GameConfig::listSongNeo = {
    "tutorial neo", "bopeebo neo", "fresh neo", "dad battle neo", "spookeez neo", "south neo",
    "illusion neo", "pico neo", "philly neo", "blammed neo", "satin panties neo", "high neo",
    "milf neo", "cocoa neo", "eggnog neo", "hallucination neo",
};
// monster_neo serves two songs that are far apart, "illusion neo" at 6 and "hallucination neo" at
// 15.
const StringList GameConfig::listDadCharNeo = {
    "gf_neo", "dad_neo", "dad_neo", "dad_neo", "spookeez_neo", "spookeez_neo", "monster_neo",
    "pico_neo", "pico_neo", "pico_neo", "mom_neo", "mom_neo", "mom_neo", "momdad_neo",
    "momdad_neo", "monster_neo",
};
// The week4 player covers 10 to 12, "satin panties neo" to "milf neo"; bf_neo returns for 13 and
// 14, and bf_neo_week5 is for the last song only.
const StringList GameConfig::listBfCharNeo = {
    "bf_neo", "bf_neo", "bf_neo", "bf_neo", "bf_neo", "bf_neo", "bf_neo", "bf_neo", "bf_neo",
    "bf_neo", "bf_neo_week4", "bf_neo_week4", "bf_neo_week4", "bf_neo", "bf_neo", "bf_neo_week5",
};
// The week4 side character covers the same songs as the week4 player, 10 to 12, but "hallucination
// neo" at 15 keeps plain gf_neo.
const StringList GameConfig::listGfCharNeo = {
    "", "gf_neo", "gf_neo", "gf_neo", "gf_neo", "gf_neo", "gf_neo", "gf_neo", "gf_neo", "gf_neo",
    "gf_neo_week4", "gf_neo_week4", "gf_neo_week4", "gf_neo", "gf_neo", "gf_neo",
};

// Garcello: 4 songs
const StringList GameConfig::listSongGarcello = {
    "headache", "nerves", "release", "fading",
};
// Each song has another form of the opponent, from garcello in "headache" to garcello_ghosty in
// "fading", so these four must keep the song order.
const StringList GameConfig::listDadCharGarcello = {
    "garcello", "garcello_tired", "garcello_dead", "garcello_ghosty",
};
const StringList GameConfig::listBfCharGarcello = {
    "BF", "BF", "BF", "BF",
};
const StringList GameConfig::listGfCharGarcello = {
    "gf", "gf", "gf", "gf",
};

// Bob: 7 songs
const StringList GameConfig::listSongBob = {
    "sunshine bob", "withered", "run", "ron", "trouble", "onslaught", "little man",
};
// The first three songs step through bob_asset, bob_angry and bob_hell; from "ron" at 3 on, each
// song has a different opponent.
const StringList GameConfig::listDadCharBob = {
    "bob_asset", "bob_angry", "bob_hell", "Ron", "ohscary", "ScaryBobAaaaah", "Small_Guy",
};
const StringList GameConfig::listBfCharBob = {
    "BF", "BF", "BF", "BF", "BF", "BF", "BF",
};
const StringList GameConfig::listGfCharBob = {
    "gf", "gf", "gf", "gf", "gf", "gf", "gf",
};

// Tricky: 5 songs
const StringList GameConfig::listSongTricky = {
    "improbable outset", "madness", "hellclown", "expurgation", "hellclown phase 5",
};
// The forms follow the songs: "hellclown" at 2 takes Tricky_3rd_phase and "hellclown phase 5" at 4
// takes Tricky_5rd_phase. The spellings "4rd" and "5rd" are part of the names, so correcting them
// here alone would change what the getters return.
const StringList GameConfig::listDadCharTricky = {
    "TrickyMask", "Tricky", "Tricky_3rd_phase", "Tricky_4rd_phase", "Tricky_5rd_phase",
};
// Only entries 2 and 4 have a special player; "expurgation" at 3 uses plain BF although its
// opponent and side character have their own forms.
const StringList GameConfig::listBfCharTricky = {
    "BF", "BF", "BF_3rd_phase", "BF", "BF_5rd_phase",
};
const StringList GameConfig::listGfCharTricky = {
    "gf", "gf", "gf_tricky_3rd", "gf_tricky_4rd", "gf_tricky_5rd",
};

// Agoti: 3 songs
const StringList GameConfig::listSongAgoti = {
    "screenplay", "parasite", "agoti",
};
// "agoti" is both a song and a character: the song of that name, at 2, is against agoti_mad, while
// the character agoti faces the first two songs.
const StringList GameConfig::listDadCharAgoti = {
    "agoti", "agoti", "agoti_mad",
};
const StringList GameConfig::listBfCharAgoti = {
    "BF", "BF", "BF",
};
// The side character switches to its mad form together with the opponent, at entry 2.
const StringList GameConfig::listGfCharAgoti = {
    "gf_agoti", "gf_agoti", "gf_agoti_mad",
};

// Entity: 4 songs
const StringList GameConfig::listSongEntity = {
    "shotgun shell", "parasite entity", "godrays", "promenade",
};
// agoti is again the opponent of "parasite entity". That title differs from "parasite" in the
// Agoti mod, which keeps GetDadBySong and the unlock flags, both keyed by song name, from mixing
// the two.
const StringList GameConfig::listDadCharEntity = {
    "adryx", "agoti", "solazar", "nikusa",
};
const StringList GameConfig::listBfCharEntity = {
    "BF", "BF", "bf_solazar", "bf_nikusa",
};
// "promenade" at 3 has no side character, while the three before it each have a different one.
const StringList GameConfig::listGfCharEntity = {
    "GF_B", "gf_agoti", "gf_solaser", "",
};

// Tabi: 3 songs
const StringList GameConfig::listSongTabi = {
    "my battle", "last chance", "genocide",
};
// The mad form belongs to "genocide", entry 2, and the player and side character lists change at
// the same entry.
const StringList GameConfig::listDadCharTabi = {
    "tabi", "tabi", "mad_tabi",
};
const StringList GameConfig::listBfCharTabi = {
    "bf_tabi", "bf_tabi", "bf_tabi_mad",
};
const StringList GameConfig::listGfCharTabi = {
    "GF_TABI", "GF_TABI", "PostExpGF_Assets",
};

// Whitty: 4 songs
const StringList GameConfig::listSongWhitty = {
    "lo fight", "overhead", "ballistic", "remorse",
};
// "Whitty Crazy" is written with a space, unlike WhittySprites beside it; "remorse" at 3 is the
// one song against updike.
const StringList GameConfig::listDadCharWhitty = {
    "WhittySprites", "WhittySprites", "Whitty Crazy", "updike",
};
const StringList GameConfig::listBfCharWhitty = {
    "BF", "BF", "BF", "BF",
};
const StringList GameConfig::listGfCharWhitty = {
    "ovaries", "ovaries", "ovaries", "gf_spicy",
};

// WhittyDE: 14 songs
const StringList GameConfig::listSongWhittyDE = {
    "lo fight hq", "overhead hq", "ballistic hq", "ballistic beta mix", "ballistic remix",
    "underground", "underground hq", "underground ingame mix", "low rise", "low rise hq", "hungry",
    "hungry hq", "faucet", "faucet hq",
};
// The three "ballistic" versions, 2 to 4, have three different opponents, while Testis covers five
// songs from "underground" (5) to "low rise hq" (9). "The Burger" and "4chan" take two songs each.
const StringList GameConfig::listDadCharWhittyDE = {
    "WhittySprites", "whitty_de_suit", "ballistic_gobr", "Whitty_de_Crazy", "Whitty Crazy",
    "Testis", "Testis", "Testis", "Testis", "Testis", "The Burger", "The Burger", "4chan", "4chan",
};
// bf_de_new and bf_de_sus go with "ballistic hq" (2) and "ballistic beta mix" (3); "ballistic
// remix" at 4 is back to BF.
const StringList GameConfig::listBfCharWhittyDE = {
    "BF", "BF", "bf_de_new", "bf_de_sus", "BF", "BF", "BF", "BF", "BF", "BF", "bf_wage_slave",
    "bf_wage_slave", "the_boof", "the_boof",
};
// The two "hungry" songs, 10 and 11, have no side character; without their empty strings rotty
// would move from the "faucet" songs to them.
const StringList GameConfig::listGfCharWhittyDE = {
    "GF_Standing_Sway", "GF_Standing_Sway", "GF_Standing_Sway", "GF_Standing_Sway", "ovaries",
    "ovaries", "ovaries", "ovaries", "ovaries", "ovaries", "", "", "rotty", "rotty",
};

// Nonsense: 5 songs
const StringList GameConfig::listSongNonsense = {
    "common sense", "context", "highlighted", "nonsense", "nonsensical",
};
// Nonsense_God takes both "nonsense" (3) and "nonsensical" (4), while the character spelled
// nonsense in lower case faces "common sense".
const StringList GameConfig::listDadCharNonsense = {
    "nonsense", "Nonsense_Pissed", "Nonsense_Mad", "Nonsense_God", "Nonsense_God",
};
const StringList GameConfig::listBfCharNonsense = {
    "BF", "BF", "BF", "BF", "BF",
};
const StringList GameConfig::listGfCharNonsense = {
    "gf", "gf", "gf", "gf", "gf",
};

// Galaxy: 11 songs
const StringList GameConfig::listSongGalaxy = {
    "galaxy", "game", "kastimagina", "familanna", "cona", "underworld", "cyber", "newton",
    "destiny", "alien", "peace",
};
// "underworld" at 5 interrupts Kalisa's songs with KalisaTypexx, and the last four songs, from
// "newton" at 7, share unknown_galaxy.
const StringList GameConfig::listDadCharGalaxy = {
    "Kastimagina", "Kastimagina", "Kastimagina", "mathena", "Kalisa", "KalisaTypexx", "Kalisa",
    "unknown_galaxy", "unknown_galaxy", "unknown_galaxy", "unknown_galaxy",
};
const StringList GameConfig::listBfCharGalaxy = {
    "BF", "BF", "BF", "BF", "BF", "bf_galaxy_mse", "BF", "bf_galaxy", "bf_galaxy", "bf_galaxy",
    "bf_galaxy",
};
// "underworld" has no side character, so the empty string at 5 must stay between the two
// gfsuck_galaxy entries for "cona" and "cyber".
const StringList GameConfig::listGfCharGalaxy = {
    "gf", "gf", "gf", "gf", "gfsuck_galaxy", "", "gfsuck_galaxy", "Galaxy-GF", "Galaxy-GF",
    "Galaxy-GF", "Galaxy-GF",
};

// Huggy: 2 songs
const StringList GameConfig::listSongHuggy = {
    "playtime", "runtime",
};
// "runtime" at 1 changes opponent and player together and has no side character.
const StringList GameConfig::listDadCharHuggy = {
    "huggyx", "HUGGYvents_assets",
};
const StringList GameConfig::listBfCharHuggy = {
    "BF", "bf_vents",
};
const StringList GameConfig::listGfCharHuggy = {
    "gf", "",
};

// MFM: 5 songs
const StringList GameConfig::listSongMFM = {
    "parish", "worship", "zavodila", "gospel", "casanova",
};
// Five songs, five opponents: for example "zavodila" at 2 is against ruv_sheet and "casanova" at 4
// against fuckboi_sheet.
const StringList GameConfig::listDadCharMFM = {
    "sarvente_sheet", "sarv_dark", "ruv_sheet", "smokinhotbabe", "fuckboi_sheet",
};
const StringList GameConfig::listBfCharMFM = {
    "BF", "BF", "BF", "BF", "BF",
};
const StringList GameConfig::listGfCharMFM = {
    "gf", "gf", "gf", "gf", "gf",
};

// ImpostorV3: 11 songs
const StringList GameConfig::listSongImpostorV3 = {
    "sussus moogus", "sabotage", "meltdown", "sussus toogus", "lights down", "reactor", "ejected",
    "sussy bussy", "rivals", "chewmate", "defeat",
};
// red_v3 and tomongus_v3 take two songs each, 0 and 1, then 7 and 8, so eleven songs need only
// nine opponents.
const StringList GameConfig::listDadCharImpostorV3 = {
    "red_v3", "red_v3", "red_pissed_v3", "green_v3", "green_nsus_v3", "green_pissed_v3",
    "dad_parachute_v3", "tomongus_v3", "tomongus_v3", "hamster_v3", "black_v3",
};
// The pixel player covers "sussy bussy" to "chewmate", 7 to 9, across a change of opponent from
// tomongus_v3 to hamster_v3.
const StringList GameConfig::listBfCharImpostorV3 = {
    "BF", "BF", "bf_ghost_v3", "BF", "bf_nsus_v3", "bf_green_v3", "bf_parachute_v3", "bfPixel_v3",
    "bfPixel_v3", "bfPixel_v3", "BF",
};
// The ghost side character starts at "sabotage" (1), one song before the ghost player at
// "meltdown" (2). "lights down" (4) and "defeat" (10) have none.
const StringList GameConfig::listGfCharImpostorV3 = {
    "gf", "gf_ghost_v3", "gf_ghost_v3", "gf", "", "gf_green_v3", "gf_parachute_v3", "gfPixel_v3",
    "gfPixel_v3", "gfPixel_v3", "",
};

// IndieCross: 18 songs
const StringList GameConfig::listSongIndieCross = {
    "snake-eyes", "technicolor-tussle", "knockout", "whoopee", "sansational", "final-stretch",
    "burning-in-hell", "imminent-demise", "terrible-sin", "last-reel", "nightmare-run",
    "satanic-wrendle", "bonedoggle", "ritual", "freaky-machine", "devils-gambit", "bad-time",
    "despair",
};
// The last three songs return to earlier opponents in nm_ forms: nm_cuphead at 15, nm_sans at 16
// and nm_bendy at 17.
const StringList GameConfig::listDadCharIndieCross = {
    "cup_head", "cup_head", "cuphead_pissed", "sans_ass", "sans_pissed_ic", "sans_wf",
    "sans_hell_ic", "Bendy", "Bendy", "Bendy", "Bendy_Run", "devil_ic", "papyrus_ic",
    "ritual_dad_ic", "bendy_machine", "nm_cuphead", "nm_sans", "nm_bendy",
};
// "bonedoggle" at 12 borrows bf_week5 from the Original mod, so that character serves songs of two
// mods.
const StringList GameConfig::listBfCharIndieCross = {
    "BF", "BF", "bf_cuphead_pissed", "BF_SANS_ic", "bf_sans_sh", "bf_sans_wf", "bf_sans_hell",
    "bf_bendy_ic", "bf_bendy_ic", "bf_bendy_ic", "bf_bendy_run", "BF", "bf_week5", "bf_ritual_ic",
    "BF", "bf_nm_ic", "bf_nm_sans", "bf_nm_bendy",
};
// Only "imminent-demise" (7) and "last-reel" (9) have a side character; "terrible-sin" between
// them has none.
const StringList GameConfig::listGfCharIndieCross = {
    "", "", "", "", "", "", "", "gf_bendy", "", "gf_bendy_pissed", "", "", "", "", "", "", "", "",
};

// Amanda: 1 songs
const StringList GameConfig::listSongAmanda = {
    "everything-rots",
};
// A mod may hold a single song; its lists then have one entry and the valid song index is 0 alone.
const StringList GameConfig::listDadCharAmanda = {
    "amanda",
};
const StringList GameConfig::listBfCharAmanda = {
    "BF",
};
const StringList GameConfig::listGfCharAmanda = {
    "wooly",
};

// SelectingCategory and defaultCategory both start as "TRENDING", so renaming that category means
// changing those two as well. FindCategory takes the first match, which makes category names
// unique by need.
const std::vector<Category> GameConfig::listCategory = {
    {"TRENDING", {"Alphabet", "Door", "BanBan", "Skibidi", "Rainbow", "Rainbow2", "Rainbow3"}},
    {"POPULAR", {"Tabi", "Tricky", "Garcello", "Bob", "Sonic", "Tails", "Trolled", "Agoti", "Entity", "Whitty", "WhittyDE", "Galaxy"}},
    {"VANILLA", {"Original", "Bside", "Cside", "Neo", "B3", "Nonsense", "MFM"}},
    {"GAME", {"Amanda", "ImpostorV3", "IndieCross", "Huggy"}},
};

// Holds full titles as well as the shared name "rainbow 2d vs 3d" that ParseSongname gives for the
// coloured songs. Some entries, such as "choochoo", are in no song list above.
const StringList GameConfig::listSongNoBG = {
    "choochoo", "cat", "hes not here", "my friends", "mystery", "save the day", "tutorial",
    "monster", "tutorial bsides", "rainbow 2d vs 3d", "rainbow 2d vs 3d blue",
    "rainbow 2d vs 3d green", "rainbow 2d vs 3d orange", "rainbow 2d vs 3d purple",
    "rainbow 2d vs 3d pink", "rainbow 2d vs 3d yellow", "rainbow 2d vs 3d red",
    "rainbow 2d vs 3d rainbow", "skibidi dop dop",
};

// Characters of either side: Beast is an opponent, Fleetway a player. Some, such as BoxBf and
// Drone, appear in no mod list above.
const StringList GameConfig::listCharToSwap = {
    "Rainbow3D_Green", "Rainbow3D_Orange", "Rainbow3D_Purple", "Rainbow3D_Blue", "Rainbow3D_Pink",
    "Rainbow3D_Yellow", "Rainbow3D_Red", "Rainbow3D_Rainbow", "Rainbow2D_Green",
    "Rainbow2D_Orange", "Rainbow2D_Purple", "Rainbow2D_Blue", "BoxBf", "Beast", "Knuckles",
    "Eggman", "SuperBF", "Tails", "TailsDark", "BeastTailsDark", "Fleetway", "SonicMadGT",
    "SonicForcedGT", "ScourgeAngry", "ScourgeForced", "DripSonicAngry", "DripSonicForced",
    "SeekRun", "BFRun", "Golden_Jumbo_Josh", "Jumbo_Josh", "Opila_Bird", "Brannoc_Remote", "Huggy",
    "Drone",
};
// clang-format on

// The skin counts of the shop's three families.
int GameConfig::BgSkin = 7;
int GameConfig::NoteSkin = 44;
int GameConfig::EffectSkin = 35;

// The active lists (filled by ModsConfig as mods are switched on).
StringList GameConfig::listMod;
// Index x must mean the same mod in listMod and these four lists, because SelectingSongId.x is
// applied to each of them.
ListRefs GameConfig::listSong;
ListRefs GameConfig::listDadChar;
ListRefs GameConfig::listBfChar;
ListRefs GameConfig::listGfChar;

namespace {

// Songs whose files are shared, tested in this order; the first one contained wins.
constexpr std::array<std::string_view, 8> kSharedNames = {
    "friends to your end", "rainbow 2d vs 3d", "bite", "triple trouble", "sidekick", "chasing", "no villains", "no b.m",
};

}  // namespace

// The pointer leads into the constant listCategory, so the caller must not delete it. The
// comparison is exact: "trending" in lower case gives nullptr.
const StringList* GameConfig::FindCategory(std::string_view name) {
  for (const Category& c : listCategory)
    if (c.name == name) return &c.mods;
  return nullptr;
}

// Turns a full title into the name its variants share: "bite Opila Bird" gives "bite" and "friends
// to your end 2D red" gives "friends to your end". The result no longer tells the variants apart.
std::string GameConfig::ParseSongname(std::string_view songName) {
  // The shared name may stand anywhere in the title but must be complete: the song "trouble" does
  // not match "triple trouble" and keeps its name.
  for (std::string_view shared : kSharedNames)
    if (songName.find(shared) != std::string_view::npos) return std::string(shared);
  return std::string(songName);
}
