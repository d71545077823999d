#include "game/charts/ChartDocument.h"

#include <fmt/format.h>
#include <simdjson.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <optional>
#include <string>

namespace {

namespace dom = simdjson::dom;

// Charts saved by some editors end in thousands of NUL bytes or spaces; some start with a BOM.
std::string_view TrimChartText(std::string_view text) {
  // The mark goes first, since the loop for leading whitespace would stop at it. A text of nothing
  // but blanks ends up empty, which ParseTrimmed reports as an empty chart.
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

// A text that starts with a UTF-16 byte-order mark (as some editors save charts) in UTF-8; false
// when it is not well-formed UTF-16 (an odd byte count, an unpaired surrogate).
bool Utf16ToUtf8(std::string_view text, bool bigEndian, std::string& out, std::string& error) {
  text.remove_prefix(2);
  if (text.size() % 2 != 0) {
    error = "chart is not valid UTF-16: an odd number of bytes";
    return false;
  }
  out.clear();
  out.reserve(text.size() / 2);
  auto unit = [&](std::size_t i) -> uint32_t {
    const auto a = static_cast<uint8_t>(text[i]), b = static_cast<uint8_t>(text[i + 1]);
    return bigEndian ? (uint32_t{a} << 8 | b) : (uint32_t{b} << 8 | a);
  };
  for (std::size_t i = 0; i < text.size(); i += 2) {
    uint32_t c = unit(i);
    if (c >= 0xDC00 && c <= 0xDFFF) {
      error = "chart is not valid UTF-16: an unpaired surrogate at byte " + std::to_string(i + 2);
      return false;
    }
    if (c >= 0xD800 && c <= 0xDBFF) {
      const uint32_t low = i + 3 < text.size() ? unit(i + 2) : 0;
      if (low < 0xDC00 || low > 0xDFFF) {
        error = "chart is not valid UTF-16: an unpaired surrogate at byte " + std::to_string(i + 2);
        return false;
      }
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return true;
}

// Finds the fields named in `keys` in one pass; a key written twice: the last one counts, as in the
// dictionary readers these charts were written for. found[i] tells whether keys[i] was there.
template <std::size_t N>
void FindFields(dom::object object, const std::string_view (&keys)[N], dom::element (&values)[N], bool (&found)[N]) {
  // Where found[i] stays false, values[i] was never set, so callers must test found before they
  // touch the value.
  for (std::size_t i = 0; i < N; ++i) found[i] = false;
  for (dom::key_value_pair field : object) {
    for (std::size_t i = 0; i < N; ++i) {
      if (field.key == keys[i]) {
        values[i] = field.value;
        found[i] = true;
      }
    }
  }
}

bool IsTrue(bool found, dom::element value) {
  bool flag = false;
  // found is tested first because the value of a missing key must not be read. A 1, a null or the
  // string "true" reads as false.
  return found && value.get_bool().get(flag) == simdjson::SUCCESS && flag;
}

// Any JSON number as a double, or a string that holds one ("1500", " 2.5 ", "-3e2"; blanks around it
// allowed); false for every other value, and for a string of anything else ("", "x", "0x10", "nan",
// "inf", a number beyond a double).
bool NumberOf(dom::element value, double& out) {
  if (value.get_double().get(out) == simdjson::SUCCESS) return true;
  std::string_view text;
  if (value.get_string().get(text) != simdjson::SUCCESS) return false;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty() || text.size() > 64) return false;
  // Only the characters of a decimal number: strtod would also take "inf", "nan", hex and blanks.
  for (const char c : text) {
    if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E')) return false;
  }
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double number = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(number)) return false;
  out = number;
  return true;
}

double ClampMs(double ms) {
  // NaN needs its own test: both comparisons below are false for it, so it would pass through
  // unclamped.
  if (std::isnan(ms)) return 0;
  if (ms > kMaxChartMs) return kMaxChartMs;
  if (ms < -kMaxChartMs) return -kMaxChartMs;
  return ms;
}

int32_t LaneOf(double raw) {
  const double lane = std::trunc(raw);
  // The limits are tested before the cast, because casting a double outside the int32_t range is
  // undefined. So 2.7 gives 2, -1.5 gives -1 and 5e9 gives 2147483647. The caller has already
  // ruled out NaN.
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
      case 1: {
        int64_t integer = 0;  // the usual case, without the float truncation
        if (item.get_int64().get(integer) == simdjson::SUCCESS) {
          out.lane = static_cast<int32_t>(
              std::clamp<int64_t>(integer, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
        } else if (NumberOf(item, lane) && !std::isnan(lane)) {
          out.lane = LaneOf(lane);
        } else {
          return;
        }
        break;
      }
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
  static constexpr std::string_view kKeys[] = {"mustHitSection", "gfSection", "sectionNotes"};
  dom::object section;
  // Such an element adds no ChartSection at all, so positions in doc.sections can differ from
  // those in the chart's own array.
  if (value.get_object().get(section) != simdjson::SUCCESS) return;
  dom::element fields[3];
  bool found[3];
  FindFields(section, kKeys, fields, found);
  ChartSection out;
  out.mustHitSection = IsTrue(found[0], fields[0]);
  out.gfSection = IsTrue(found[1], fields[1]);
  // With 40 entries stored and a section of 5 notes of which one is dropped, firstEntry is 40 and
  // entryCount becomes 4. This holds because ReadEntry only appends.
  out.firstEntry = static_cast<uint32_t>(doc.entries.size());
  dom::array notes;
  if (found[2] && fields[2].get_array().get(notes) == simdjson::SUCCESS) {
    for (dom::element entry : notes) {
      out.hasNotes = true;
      ReadEntry(entry, doc);
    }
  }
  out.entryCount = static_cast<uint32_t>(doc.entries.size()) - out.firstEntry;
  doc.sections.push_back(out);
}

// JSON puts no bound on numbers, but the parser refuses an integer beyond 64 bits and a number
// beyond a double. Such a number (even in a key the readers ignore) must not cost the chart: each
// one is rewritten as a double the parser takes (+-1e308 for an overflow, 0 for an underflow), and
// the readers clamp it like any other huge value. Strings and every other token stay as they are;
// nothing is rewritten when no number needs it.
std::optional<std::string> WidenNumbers(std::string_view text) {
  std::string out;
  bool changed = false;
  std::size_t copied = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '"') {  // skip the string, escapes included
      for (++i; i < text.size() && text[i] != '"'; ++i)
        if (text[i] == '\\') ++i;
      ++i;
      continue;
    }
    if (c != '-' && (c < '0' || c > '9')) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    std::size_t digits = 0;
    bool integer = true;
    for (; i < text.size(); ++i) {
      const char d = text[i];
      if (d >= '0' && d <= '9') {
        ++digits;
      } else if (d == '.' || d == 'e' || d == 'E') {
        integer = false;
      } else if (d != '-' && d != '+') {
        break;
      }
    }
    const std::string_view token = text.substr(start, i - start);
    const std::string copy(token);  // only digits, signs, '.' and exponents
    char* end = nullptr;
    errno = 0;
    double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) continue;  // not a number: the parser says what is wrong
    if (errno == ERANGE) {
      value = !std::isinf(value) ? 0.0 : (value < 0 ? -1e308 : 1e308);
    } else if (!integer || digits < 19) {
      continue;  // the parser reads it as it is
    }
    out.append(text.substr(copied, start - copied));
    out.append(fmt::format("{:.17e}", value));
    copied = i;
    changed = true;
  }
  if (!changed) return std::nullopt;
  out.append(text.substr(copied));
  return out;
}

ChartResult<ChartDocument> ParseTrimmed(std::string_view text) {
  using Result = ChartResult<ChartDocument>;
  if (text.empty()) return Result::Fail("chart is empty");
  simdjson::padded_string padded(text);
  dom::parser parser(kMaxChartBytes);
  if (parser.allocate(padded.size(), kMaxChartDepth) != simdjson::SUCCESS) {
    return Result::Fail("not enough memory to read the chart");
  }
  dom::element root;
  auto parsed = parser.parse(padded).get(root);
  if (parsed == simdjson::NUMBER_ERROR) {
    if (std::optional<std::string> widened = WidenNumbers(text)) {
      simdjson::padded_string again(*widened);
      if (parser.allocate(again.size(), kMaxChartDepth) == simdjson::SUCCESS &&
          parser.parse(again).get(root) == simdjson::SUCCESS) {
        padded = std::move(again);
        parsed = simdjson::SUCCESS;
      }
    }
  }
  if (const auto error = parsed; error != simdjson::SUCCESS) {
    if (error == simdjson::DEPTH_ERROR) {
      return Result::Fail("chart nests deeper than " + std::to_string(kMaxChartDepth) + " levels");
    }
    return Result::Fail(std::string("chart is not valid JSON: ") + simdjson::error_message(error));
  }
  static constexpr std::string_view kRootKeys[] = {"song"};
  static constexpr std::string_view kSongKeys[] = {"song", "bpm", "notes"};
  dom::object rootObject;
  dom::element rootFields[1];
  bool rootFound[1] = {false};
  dom::object song;
  if (root.get_object().get(rootObject) == simdjson::SUCCESS) FindFields(rootObject, kRootKeys, rootFields, rootFound);
  if (!rootFound[0] || rootFields[0].get_object().get(song) != simdjson::SUCCESS) {
    return Result::Fail("chart has no \"song\" object");
  }

  ChartDocument doc;
  dom::element fields[3];
  bool found[3];
  FindFields(song, kSongKeys, fields, found);
  std::string_view name;
  if (found[0] && fields[0].get_string().get(name) == simdjson::SUCCESS) doc.songName = name;
  double bpm = 0;
  if (found[1] && NumberOf(fields[1], bpm)) doc.bpm = bpm;
  dom::array sections;
  if (found[2] && fields[2].get_array().get(sections) == simdjson::SUCCESS) {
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
    std::string utf8;
    const bool littleEndian = text.substr(0, 2) == "\xFF\xFE", bigEndian = text.substr(0, 2) == "\xFE\xFF";
    if (littleEndian || bigEndian) {
      std::string error;
      if (!Utf16ToUtf8(text, bigEndian, utf8, error)) return ChartResult<ChartDocument>::Fail(std::move(error));
      text = utf8;
    }
    return ParseTrimmed(TrimChartText(text));
  } catch (const std::bad_alloc&) { return ChartResult<ChartDocument>::Fail("not enough memory to read the chart"); }
}
