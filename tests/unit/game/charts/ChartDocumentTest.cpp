// What the lenient chart parse accepts, how it normalises values, and what it refuses.
#include "game/charts/ChartDocument.h"
#include "unit/game/charts/ChartText.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace std::string_literals;

// The text is a std::string because some cases hold NUL bytes, where a C string would end early.
// An entry count of 0 still means the parse succeeded: the chart is accepted and merely has
// nothing to keep.
struct AcceptCase {
  const char* what;
  std::string text;
  size_t entries;  // kept entries over all sections
};

// GoogleTest finds this by argument-dependent lookup and prints the short label for a parameter.
// Without it a failure would dump the raw bytes of the struct.
void PrintTo(const AcceptCase& c, std::ostream* os) { *os << c.what; }

class ChartAccepts : public testing::TestWithParam<AcceptCase> {};

TEST_P(ChartAccepts, ReadsTheEntries) {
  const auto chart = ChartDocument::Parse(GetParam().text);
  // ASSERT rather than EXPECT, since the next line reads through chart.value and must not run
  // after a failed parse.
  ASSERT_TRUE(chart) << chart.error;
  EXPECT_EQ(chart.value->entries.size(), GetParam().entries);
}

// A small valid chart with one entry. Accept cases add bytes around it, so their expected count
// stays 1, and a refuse case cuts it in half.
const std::string kOne = Chart("x", {Section(true, "[0,1,0]")});

// An entry is kept when its first two elements, time and lane, both read as numbers; a third
// element that does not read as one costs only the sustain. So [0,4,"Change Character"] counts
// while ["x",1,0] does not. A string such as "1e999" is dropped here, although the bare number
// 1e999 is kept and clamped in NumbersOfAnySizeRead.
INSTANTIATE_TEST_SUITE_P(
    RealChartQuirks, ChartAccepts,
    testing::Values(
        AcceptCase{"byte-order mark", "\xEF\xBB\xBF" + kOne, 1},
        AcceptCase{"trailing NUL bytes", kOne + std::string(2188, '\0'), 1},
        AcceptCase{"trailing spaces and NULs mixed", kOne + "  \r\n" + std::string(5, '\0') + "  ", 1},
        AcceptCase{"two-element entries", Chart("x", {Section(true, "[0,1],[5,2]")}), 2},
        AcceptCase{"seven-element entries", Chart("x", {Section(true, "[4000,2,0,null,null,null,true]")}), 1},
        AcceptCase{"float lanes and times", Chart("x", {Section(true, "[12.5,3.0,0.0]")}), 1},
        AcceptCase{"string, bool, null at the tag",
                   Chart("x", {Section(true, R"([0,1,0,"x"],[0,1,0,true],[0,1,0,null],[0,1,0,0])")}), 4},
        AcceptCase{"a string sustain", Chart("x", {Section(true, R"([0,4,"Change Character"])")}), 1},
        AcceptCase{
            "entries that are not notes are dropped",
            Chart("x", {Section(true, R"([0],[],5,"a",{"t":1},["x",1,0],[0,"one",0],[null,1],[0,true],)"
                                      R"(["",1],[0," "],["nan",1],[0,"inf"],["1e999",1],["0x10",1],["1,5",1])")}),
            0},
        AcceptCase{"missing flags and sectionNotes",
                   R"({"song":{"song":"x","notes":[{"lengthInSteps":16},{"sectionNotes":[[0,1,0]]}]}})", 1},
        AcceptCase{"sections that are not objects",
                   R"({"song":{"song":"x","notes":[1,"a",null,[],{"sectionNotes":[[0,1]]}]}})", 1},
        AcceptCase{"notes that is not an array", R"({"song":{"song":"x","notes":{"sectionNotes":[[0,1]]}}})", 0},
        AcceptCase{"no notes at all", R"({"song":{}})", 0},
        AcceptCase{
            "extra keys everywhere",
            R"({"generatedBy":"x","song":{"song":"x","events":[[1,[["a","b"]]]],"notes":[{"sectionBeats":4,"sectionNotes":[[0,1,0]],"altAnim":true}],"speed":3.2}})",
            1}));

// A chart saved as UTF-16 by a text editor carries its byte-order mark: it reads like its UTF-8 twin.
std::string Utf16(std::string_view ascii, bool bigEndian) {
  // Each call starts with the byte-order mark. A caller that joins two pieces must strip it from
  // the second with substr(2), or a stray mark lands in the middle of the JSON.
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  // Pairing each byte with a zero is right for ASCII only. The braces matter: std::string('\0', c)
  // in parentheses would mean zero copies of c, an empty string.
  for (char c : ascii) { out += bigEndian ? std::string{'\0', c} : std::string{c, '\0'}; }
  return out;
}

TEST(ChartDocument, Utf16WithAByteOrderMarkReads) {
  // The expected name is UTF-8, so the parser has to convert: C3 A9 is the accent, and F0 9F 8E B5
  // is the single character that UTF-16 splits into a surrogate pair.
  const std::string name = "Tug-o-war \xC3\xA9\xF0\x9F\x8E\xB5";  // an accent and a note outside the BMP
  // "é" is U+00E9; the note U+1F3B5 is the surrogate pair D83C DFB5.
  std::string le =
      Utf16(R"({"song":{"song":"Tug-o-war )", false) + std::string("\xE9\x00", 2) + std::string("\x3C\xD8\xB5\xDF", 4) +
      Utf16(R"(","notes":[{"sectionNotes":[[0,1,0,"GF Sing"]]}]}})", false).substr(2) + std::string(6, '\0');
  // The explicit lengths keep the zero bytes: read as a C string, "\x00\xE9" would be empty. The
  // pair comes from 1F3B5 - 10000 = F3B5, whose top ten bits 3C give D83C and whose low ten bits
  // 3B5 give DFB5.
  std::string be = Utf16(R"({"song":{"song":"Tug-o-war )", true) + std::string("\x00\xE9", 2) +
                   std::string("\xD8\x3C\xDF\xB5", 4) +
                   Utf16(R"(","notes":[{"sectionNotes":[[0,1,0,"GF Sing"]]}]}})", true).substr(2);
  for (const std::string& text : {le, be}) {
    const auto chart = ChartDocument::Parse(text);
    ASSERT_TRUE(chart) << chart.error;
    EXPECT_EQ(chart.value->songName, name);
    ASSERT_EQ(chart.value->entries.size(), 1u);
    EXPECT_EQ(chart.value->Tag(chart.value->entries[0]), "GF Sing");
  }
  // These two bytes are the little-endian unit DC00, a low surrogate with no high one before it.
  // The JSON in front is accepted on its own, so the lone surrogate is what causes the refusal.
  const auto broken = ChartDocument::Parse(Utf16(R"({"song":{}})", false) + std::string("\x00\xDC", 2));
  ASSERT_FALSE(broken);
  EXPECT_NE(broken.error.find("UTF-16"), std::string::npos) << broken.error;
}

TEST(ChartDocument, LastOfADuplicatedKeyCounts) {
  const auto chart = ChartDocument::Parse(
      R"({"song":{"song":"first","bpm":100,"song":"second","bpm":150,"notes":[{"mustHitSection":false,"mustHitSection":true,"sectionNotes":[[0,1]]}]}})");
  ASSERT_TRUE(chart) << chart.error;
  EXPECT_EQ(chart.value->songName, "second");
  EXPECT_EQ(chart.value->bpm, 150.0);
  // The flag is false first and true second, so keeping the first value would fail here.
  EXPECT_TRUE(chart.value->sections.at(0).mustHitSection);
}

TEST(ChartDocument, OnlyTheLiteralTrueSetsAFlag) {
  const auto chart =
      ChartDocument::Parse(Chart("x", {R"({"mustHitSection":1,"gfSection":"true","sectionNotes":[[0,1]]})",
                                       R"({"mustHitSection":true,"gfSection":true,"sectionNotes":[[0,1]]})"}));
  ASSERT_TRUE(chart) << chart.error;
  // Flags are stricter than numbers: 1 and the string "true" both leave the flag false, whereas a
  // quoted number elsewhere in a chart is read as a number.
  EXPECT_FALSE(chart.value->sections[0].mustHitSection);
  EXPECT_FALSE(chart.value->sections[0].gfSection);
  EXPECT_TRUE(chart.value->sections[1].mustHitSection);
  EXPECT_TRUE(chart.value->sections[1].gfSection);
}

TEST(ChartDocument, NormalisesNumbersAndTags) {
  const auto chart = ChartDocument::Parse(Chart(
      "x",
      {Section(
          true,
          R"([1.5,1.9,0.25,"GF Sing"],[0,-0.5],[3e300,2147483648,-3e300],[0,-1e300,1,false],[0,18446744073709551615])")}));
  ASSERT_TRUE(chart) << chart.error;
  const auto& e = chart.value->entries;
  // The indexing below relies on all five entries being kept in their written order, so a wrong
  // count ends the test here.
  ASSERT_EQ(e.size(), 5u);
  EXPECT_EQ(e[0].timeMs, 1.5);
  EXPECT_EQ(e[0].lane, 1);  // read as an integer: truncated
  EXPECT_EQ(e[0].sustainMs, 0.25);
  EXPECT_EQ(chart.value->Tag(e[0]), "GF Sing");
  EXPECT_EQ(e[1].lane, 0);  // -0.5 truncates toward zero
  EXPECT_EQ(e[1].sustainMs, 0);
  EXPECT_FALSE(e[1].hasTag);
  EXPECT_EQ(e[2].timeMs, kMaxChartMs);
  // 2147483648 is one above the int32 maximum. Lanes are clamped before conversion because casting
  // an out-of-range double to an integer is undefined in C++.
  EXPECT_EQ(e[2].lane, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(e[2].sustainMs, -kMaxChartMs);
  EXPECT_EQ(e[3].lane, std::numeric_limits<int32_t>::min());
  // A false at the tag position counts as no tag, the same as leaving the element out.
  EXPECT_FALSE(e[3].hasTag);
  // The input is 2^64 - 1. Cutting it to 32 bits would give lane -1; clamping gives the maximum.
  EXPECT_EQ(e[4].lane, std::numeric_limits<int32_t>::max());
}

// JSON sets no bound on numbers: one beyond what a double or a 64-bit integer holds still reads (clamped
// like any huge value), and one in a key the readers ignore does not cost the chart.
TEST(ChartDocument, NumbersOfAnySizeRead) {
  const auto chart = ChartDocument::Parse(
      R"({"song":{"song":"x","bpm":1e999,"offset":-123456789012345678901234567890,"notes":[{"sectionNotes":[)"
      R"([123456789012345678901234567890,1,-1e400],[1E+999,99999999999999999999,0.5],[-9223372036854775809,2],)"
      R"([1.5e-999,-18446744073709551616,0,"1e999 in a tag stays text"]]}],"speed":1e999}})");
  ASSERT_TRUE(chart) << chart.error;
  const ChartDocument& doc = *chart.value;
  ASSERT_TRUE(doc.bpm.has_value());
  // The tempo is not held to kMaxChartMs. The check asks only for something huge, so infinity and
  // a large finite value both pass.
  EXPECT_GT(*doc.bpm, 1e300);
  ASSERT_EQ(doc.entries.size(), 4u);
  EXPECT_EQ(doc.entries[0].timeMs, kMaxChartMs);
  EXPECT_EQ(doc.entries[0].lane, 1);
  EXPECT_EQ(doc.entries[0].sustainMs, -kMaxChartMs);
  EXPECT_EQ(doc.entries[1].timeMs, kMaxChartMs);
  EXPECT_EQ(doc.entries[1].lane, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(doc.entries[1].sustainMs, 0.5);
  // The time is one below the 64-bit minimum, so it must be clamped as a negative value and not
  // wrap to a positive one.
  EXPECT_EQ(doc.entries[2].timeMs, -kMaxChartMs);
  // 1.5e-999 is too small for a double and reads as zero.
  EXPECT_EQ(doc.entries[3].timeMs, 0);
  // The lane is -2^64, whose low 32 bits are all zero, so wrapping would give lane 0.
  EXPECT_EQ(doc.entries[3].lane, std::numeric_limits<int32_t>::min());
  // Whatever copes with oversized numbers must leave the inside of strings alone.
  EXPECT_EQ(doc.Tag(doc.entries[3]), "1e999 in a tag stays text");
}

// Some charts write numbers as strings: a string that holds a number reads as that number.
TEST(ChartDocument, NumbersWrittenAsStringsRead) {
  const auto chart = ChartDocument::Parse(
      R"({"song":{"song":"x","bpm":"150","notes":[{"sectionNotes":[["1500","2","300.5"],[" 250.25 ","5.9","x"],)"
      R"(["-3e2","-1",""],[0,1,"12"]]}]}})");
  ASSERT_TRUE(chart) << chart.error;
  const ChartDocument& doc = *chart.value;
  EXPECT_EQ(doc.bpm, 150.0);
  ASSERT_EQ(doc.entries.size(), 4u);
  EXPECT_EQ(doc.entries[0].timeMs, 1500);
  EXPECT_EQ(doc.entries[0].lane, 2);
  EXPECT_EQ(doc.entries[0].sustainMs, 300.5);
  // Spaces around the number inside the string are ignored.
  EXPECT_EQ(doc.entries[1].timeMs, 250.25);
  // "5.9" is truncated like a bare 5.9.
  EXPECT_EQ(doc.entries[1].lane, 5);
  EXPECT_EQ(doc.entries[1].sustainMs, 0);  // not a number: no sustain
  EXPECT_EQ(doc.entries[2].timeMs, -300);
  EXPECT_EQ(doc.entries[2].lane, -1);
  EXPECT_EQ(doc.entries[3].sustainMs, 12);
}

TEST(ChartDocument, SectionsKeepTheirFlagsAndEntryRanges) {
  const auto chart = ChartDocument::Parse(Chart(
      "Fresh", {Section(true, "[0,1],[1,2]"), Section(false, ""), Section(false, "[2,3],[\"x\",1]", true)}, "150.5"));
  ASSERT_TRUE(chart) << chart.error;
  const auto& doc = *chart.value;
  EXPECT_EQ(doc.songName, "Fresh");
  EXPECT_EQ(doc.bpm, 150.5);
  ASSERT_EQ(doc.sections.size(), 3u);
  EXPECT_TRUE(doc.sections[0].hasNotes);
  // Entries of all sections share one flat list, and a section is a range in it given by
  // firstEntry and entryCount.
  EXPECT_EQ(doc.sections[0].entryCount, 2u);
  // The sectionNotes key is present here but its array is empty, and that counts as having no
  // notes.
  EXPECT_FALSE(doc.sections[1].hasNotes);
  EXPECT_TRUE(doc.sections[2].hasNotes);
  EXPECT_TRUE(doc.sections[2].gfSection);
  // The first section fills indexes 0 and 1 and the second adds none, so the third starts at 2.
  EXPECT_EQ(doc.sections[2].firstEntry, 2u);
  EXPECT_EQ(doc.sections[2].entryCount, 1u);  // the entry with a string time is dropped
}

struct RefuseCase {
  const char* what;
  std::string text;
  const char* error;  // part of the one-line error
};

void PrintTo(const RefuseCase& c, std::ostream* os) { *os << c.what; }

class ChartRefuses : public testing::TestWithParam<RefuseCase> {};

TEST_P(ChartRefuses, WithAClearError) {
  const auto chart = ChartDocument::Parse(GetParam().text);
  ASSERT_FALSE(chart);
  // Only a fragment is compared, so the rest of the message can change without breaking the suite.
  EXPECT_NE(chart.error.find(GetParam().error), std::string::npos) << chart.error;
  EXPECT_EQ(chart.error.find('\n'), std::string::npos);
}

// The s suffix keeps the NULs of that case; a plain literal would stop at the first one. The 20000
// brackets are balanced, so only their depth is wrong. The oversized text is all spaces, and
// expecting "too large" fixes that the size limit is what answers, whatever the content.
INSTANTIATE_TEST_SUITE_P(
    NotACharts, ChartRefuses,
    testing::Values(RefuseCase{"empty text", "", "chart is empty"},
                    RefuseCase{"only NULs", std::string(100, '\0'), "chart is empty"},
                    RefuseCase{"not JSON", "<html>404</html>", "not valid JSON"},
                    RefuseCase{"cut in the middle of a token", kOne.substr(0, kOne.size() / 2), "not valid JSON"},
                    RefuseCase{"NUL bytes inside the text", "{\"song\"\0\0:{}}"s, "not valid JSON"},
                    RefuseCase{"a number cut short", R"({"song":{"bpm":1e}})", "not valid JSON"},
                    RefuseCase{"a huge number and a broken one", R"({"song":{"bpm":1e999,"x":01}})", "not valid JSON"},
                    RefuseCase{"invalid UTF-8", "{\"song\":{\"song\":\"\xC3\x28\"}}", "not valid JSON"},
                    RefuseCase{"deep nesting", std::string(20000, '[') + std::string(20000, ']'), "nests deeper"},
                    RefuseCase{"a root array", "[{\"song\":{}}]", "no \"song\" object"},
                    RefuseCase{"no song key", R"({"notes":[]})", "no \"song\" object"},
                    RefuseCase{"song that is not an object", R"({"song":"Bopeebo"})", "no \"song\" object"},
                    RefuseCase{"too large", std::string(kMaxChartBytes + 1, ' '), "too large"}));

}  // namespace
