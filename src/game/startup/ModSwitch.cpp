/*
 * Turns plain text into changes of the active mod lists by searching it for fixed substrings.
 * Apply walks the table from top to bottom and passes the keys of each row it finds to ModsConfig,
 * either to remove or to add them. Where a row's text stands in the document makes no difference,
 * so the table alone sets the order.
 */
#include "game/startup/ModSwitch.h"

#include "game/core/ModsConfig.h"

namespace {

constexpr std::string_view kAlphabet[] = {"Alphabet"}, kDoor[] = {"Door"}, kBanBan[] = {"BanBan"};
// Rainbow is the one switch with three keys; its row adds them in this order.
constexpr std::string_view kSkibidi[] = {"Skibidi"}, kRainbow[] = {"Rainbow", "Rainbow2", "Rainbow3"};
constexpr std::string_view kSonic[] = {"Sonic"}, kTails[] = {"Tails"}, kTrolled[] = {"Trolled"};
constexpr std::string_view kOriginal[] = {"Original"}, kBside[] = {"Bside"}, kCside[] = {"Cside"};
constexpr std::string_view kB3[] = {"B3"}, kNeo[] = {"Neo"}, kGarcello[] = {"Garcello"}, kBob[] = {"Bob"};
constexpr std::string_view kTricky[] = {"Tricky"}, kAgoti[] = {"Agoti"}, kEntity[] = {"Entity"};
constexpr std::string_view kTabi[] = {"Tabi"}, kWhitty[] = {"Whitty"}, kWhittyDE[] = {"WhittyDE"};
constexpr std::string_view kNonsense[] = {"Nonsense"}, kGalaxy[] = {"Galaxy"}, kHuggy[] = {"Huggy"};
constexpr std::string_view kMFM[] = {"MFM"}, kImpostorV3[] = {"ImpostorV3"}, kIndieCross[] = {"IndieCross"};
constexpr std::string_view kAmanda[] = {"Amanda"};

// The colon and value are part of the search text, so "Mod_WhittyDE: true" does not also match the
// Mod_Whitty row.
const ModSwitchRow kRows[] = {
    {"Mod_Alphabet: false", true, kAlphabet},
    {"Mod_Door: false", true, kDoor},
    {"Mod_BanBan: false", true, kBanBan},
    {"Mod_Skibidi: true", false, kSkibidi},
    {"Mod_Rainbow: true", false, kRainbow},
    {"Mod_Sonic: true", false, kSonic},
    {"Mod_Tails: true", false, kTails},
    {"Mod_TailsGetTrolled: true", false, kTrolled},  // the TailsGetTrolled lists go under the key "Trolled"
    {"Mod_Original: true", false, kOriginal},
    {"Mod_Bside: true", false, kBside},
    {"Mod_Cside: true", false, kCside},
    {"Mod_B3: true", false, kB3},
    {"Mod_Neo: true", false, kNeo},
    {"Mod_Garcello: true", false, kGarcello},
    {"Mod_Bob: true", false, kBob},
    {"Mod_Tricky: true", false, kTricky},
    {"Mod_Agoti: true", false, kAgoti},
    {"Mod_Entity: true", false, kEntity},
    {"Mod_Tabi: true", false, kTabi},
    {"Mod_Whitty: true", false, kWhitty},
    {"Mod_WhittyDE: true", false, kWhittyDE},
    {"Mod_Nonsense: true", false, kNonsense},
    {"Mod_Galaxy: true", false, kGalaxy},
    {"Mod_Huggy: true", false, kHuggy},
    {"Mod_MFM: true", false, kMFM},
    {"Mod_ImpostorV3: true", false, kImpostorV3},
    {"Mod_IndieCross: true", false, kIndieCross},
    {"Mod_Amanda: true", false, kAmanda},
};

}  // namespace

std::span<const ModSwitchRow> ModSwitch::Rows() { return kRows; }

int ModSwitch::Apply(std::string_view document) {
  int present = 0;
  for (const ModSwitchRow& row : kRows) {
    if (document.find(row.substring) == std::string_view::npos) continue;
    // Counts rows, not keys or occurrences: a document with just "Mod_Rainbow: true", even twice,
    // answers 1 and adds three keys. An empty document answers 0 and changes nothing.
    ++present;
    for (std::string_view key : row.mods) {
      if (row.switchOff) ModsConfig::RemoveMod(key);
      else ModsConfig::AddMod(key);
    }
  }
  return present;
}
