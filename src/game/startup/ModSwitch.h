#pragma once
// The mod-switch document: plain text in which only exact, case-sensitive substrings count, anywhere
// in the body (no lines, no trimming, no values): "Mod_Alphabet: false" switches Alphabet off,
// "Mod_Sonic: true" switches Sonic on, and so on for the rows of the table in ModSwitch.cpp. The
// three built-in mods are on unless switched off; every other mod is off unless switched on.
#include <span>
#include <string_view>

struct ModSwitchRow {
  std::string_view substring;
  bool switchOff;                          // true: remove the built-in mod, false: add the mods
  std::span<const std::string_view> mods;  // mod keys in listMod, in order
};

class ModSwitch {
 public:
  ModSwitch() = delete;

  // The rows, in the order they are applied (which is the order of the mods in listMod).
  static std::span<const ModSwitchRow> Rows();
  // Applies every row whose substring occurs in `document` to the active lists, in row order.
  // Answers the number of rows that were present.
  static int Apply(std::string_view document);
};
