#include "game/charts/ChartDocument.h"

#include <simdjson.h>

#include <cmath>
#include <limits>
#include <new>

namespace {

namespace dom = simdjson::dom;

// Charts saved by some editors end in thousands of NUL bytes or spaces; some start with a BOM.
std::string_view TrimChartText(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  while (!text.empty()) {
    const char c = text.back();
    if (c != '\0' && c != ' ' && c != '\t' && c != '\r' && c != '\n') break;
    text.remove_suffix(1);
  }
  while (!text.empty()) {
    const char c = text.front();
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') break;
    text.remove_prefix(1);
  }
  return text;
}

// The value of the last field named `key` (the last duplicate wins, as in the dictionary readers
// these charts were written for), or an empty element.
bool LastField(dom::object object, std::string_view key, dom::element& out) {
  bool found = false;
  for (dom::key_value_pair field : object) {
    if (field.key == key) {
      out = field.value;
      found = true;
    }
  }
  return found;
}

bool IsTrue(dom::object object, std::string_view key) {
  dom::element value;
  bool flag = false;
  return LastField(object, key, value) && value.get_bool().get(flag) == simdjson::SUCCESS && flag;
}

// Any JSON number as a double; false for every other type.
bool NumberOf(dom::element value, double& out) {
  return value.get_double().get(out) == simdjson::SUCCESS;
}

double ClampMs(double ms) {
  if (std::isnan(ms)) return 0;
  if (ms > kMaxChartMs) return kMaxChartMs;
  if (ms < -kMaxChartMs) return -kMaxChartMs;
  return ms;
}

int32_t LaneOf(double raw) {
  const double lane = std::trunc(raw);
  if (lane >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (lane <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(lane);
}

void ReadEntry(dom::element value, ChartDocument& doc) {
  dom::array entry;
  if (value.get_array().get(entry) != simdjson::SUCCESS || entry.size() < 2) return;
  ChartEntry out;
  double lane = 0;
  std::size_t index = 0;
  for (dom::element item : entry) {
    switch (index++) {
      case 0:
        if (!NumberOf(item, out.timeMs)) return;
        out.timeMs = ClampMs(out.timeMs);
        break;
      case 1:
        if (!NumberOf(item, lane) || std::isnan(lane)) return;
        out.lane = LaneOf(lane);
        break;
      case 2:
        if (!NumberOf(item, out.sustainMs)) out.sustainMs = 0;
        out.sustainMs = ClampMs(out.sustainMs);
        break;
      case 3: {
        std::string_view tag;
        if (item.get_string().get(tag) == simdjson::SUCCESS) {
          out.hasTag = true;
          out.tagOffset = static_cast<uint32_t>(doc.tagStore.size());
          out.tagSize = static_cast<uint32_t>(tag.size());
          doc.tagStore.append(tag);
        }
        break;
      }
      default:
        break;
    }
    if (index > 3) break;
  }
  doc.entries.push_back(out);
}

void ReadSection(dom::element value, ChartDocument& doc) {
  dom::object section;
  if (value.get_object().get(section) != simdjson::SUCCESS) return;
  ChartSection out;
  out.mustHitSection = IsTrue(section, "mustHitSection");
  out.gfSection = IsTrue(section, "gfSection");
  out.firstEntry = static_cast<uint32_t>(doc.entries.size());
  dom::element notesValue;
  dom::array notes;
  if (LastField(section, "sectionNotes", notesValue) && notesValue.get_array().get(notes) == simdjson::SUCCESS) {
    out.hasNotes = notes.size() > 0;
    for (dom::element entry : notes) ReadEntry(entry, doc);
  }
  out.entryCount = static_cast<uint32_t>(doc.entries.size()) - out.firstEntry;
  doc.sections.push_back(out);
}

ChartResult<ChartDocument> ParseTrimmed(std::string_view text) {
  using Result = ChartResult<ChartDocument>;
  if (text.empty()) return Result::Fail("chart is empty");
  const simdjson::padded_string padded(text);
  dom::parser parser(kMaxChartBytes);
  if (parser.allocate(padded.size(), kMaxChartDepth) != simdjson::SUCCESS) {
    return Result::Fail("not enough memory to read the chart");
  }
  dom::element root;
  if (const auto error = parser.parse(padded).get(root); error != simdjson::SUCCESS) {
    if (error == simdjson::DEPTH_ERROR) {
      return Result::Fail("chart nests deeper than " + std::to_string(kMaxChartDepth) + " levels");
    }
    return Result::Fail(std::string("chart is not valid JSON: ") + simdjson::error_message(error));
  }
  dom::object rootObject;
  dom::element songValue;
  dom::object song;
  if (root.get_object().get(rootObject) != simdjson::SUCCESS || !LastField(rootObject, "song", songValue) ||
      songValue.get_object().get(song) != simdjson::SUCCESS) {
    return Result::Fail("chart has no \"song\" object");
  }

  ChartDocument doc;
  dom::element value;
  std::string_view name;
  if (LastField(song, "song", value) && value.get_string().get(name) == simdjson::SUCCESS) doc.songName = name;
  double bpm = 0;
  if (LastField(song, "bpm", value) && NumberOf(value, bpm)) doc.bpm = bpm;
  dom::array sections;
  if (LastField(song, "notes", value) && value.get_array().get(sections) == simdjson::SUCCESS) {
    // A chart has about 20 bytes per entry; reserving avoids regrowing the largest vector.
    doc.entries.reserve(text.size() / 24);
    doc.sections.reserve(sections.size());
    for (dom::element section : sections) ReadSection(section, doc);
  }
  return Result::Ok(std::move(doc));
}

}  // namespace

ChartResult<ChartDocument> ChartDocument::Parse(std::string_view text) {
  if (text.size() > kMaxChartBytes) {
    return ChartResult<ChartDocument>::Fail("chart is too large (" + std::to_string(text.size()) +
                                            " bytes; the limit is " + std::to_string(kMaxChartBytes) + ")");
  }
  try {
    return ParseTrimmed(TrimChartText(text));
  } catch (const std::bad_alloc&) {
    return ChartResult<ChartDocument>::Fail("not enough memory to read the chart");
  }
}
