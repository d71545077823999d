/*
 * Builds chart JSON by pasting text: Section makes one section object and Chart joins them under a
 * song. Nothing is escaped, so callers supply valid JSON fragments.
 */
#pragma once
// Tiny chart texts for the reader tests: Chart("Worry", {Section(true, "[0,1,0],[10,5,0]")}).
#include <string>
#include <string_view>
#include <vector>

inline std::string Section(bool mustHit, std::string_view entries, bool gf = false) {
  return std::string(R"({"mustHitSection":)") + (mustHit ? "true" : "false") + R"(,"gfSection":)" +
         (gf ? "true" : "false") + R"(,"sectionNotes":[)" + std::string(entries) + "]}";
}

// The tempo is text pasted without quotes, so "150.5" becomes a JSON number.
inline std::string Chart(std::string_view name, const std::vector<std::string>& sections,
                         std::string_view bpm = "120") {
  std::string text = R"({"song":{"song":")" + std::string(name) + R"(","bpm":)" + std::string(bpm) + R"(,"notes":[)";
  for (std::size_t i = 0; i < sections.size(); ++i) text += (i ? "," : "") + sections[i];
  return text + "]}}";
}
