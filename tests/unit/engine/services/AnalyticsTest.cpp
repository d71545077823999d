/*
 * Exercises JsonlAnalytics against real files in a temporary folder. Each test hands it a clock as
 * a lambda, sends events, then reads analytics.jsonl back through Lines and compares whole lines
 * or parsed JSON. Between them the tests pin down the line format, escaping, the queue that holds
 * events until they can be written, retry after a failed write, rotation by size, and the
 * treatment of NaN. Initialize matters to the order of calls: events sent before it wait in memory
 * and reach the file once it runs.
 */
#include "engine/services/JsonlAnalytics.h"

#include "ServicesTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace {

using namespace engine::services;
using servicestest::Lines;
using servicestest::LogCapture;
using servicestest::TempDir;

TEST(JsonlAnalytics, OneLinePerEventInTheDocumentedShape) {
  TempDir dir;
  double now = 0;
  // The clock captures now by reference, so each assignment to now sets the time stamped on the
  // events that follow it.
  JsonlAnalytics analytics(dir / "data", [&] { return now; });
  analytics.Initialize();
  now = 1.5;
  analytics.DesignEvent("click_Shop");
  now = 2.25;
  // 0.1f widened to double is 0.10000000149..., yet the expected line holds 0.1, so the value has
  // to be written in the short form of the float.
  analytics.DesignEvent("log_down_time_3_size_12", 0.1f);
  // Times are kept to three decimals: 3.0004 becomes 3.0, and 4.1239 further down becomes 4.124.
  now = 3.0004;
  analytics.ProgressionEvent(ProgressionStatus::Complete, "play_as_bf_bopeebo_SSS");
  analytics.ProgressionEvent(ProgressionStatus::Fail, "play_as_dad_bopeebo");
  now = 4.1239;
  analytics.ResourceEvent(ResourceFlow::Sink, "Coins", 250, "UnlockNoteSkin", "UnlockNoteSkin");
  analytics.ResourceEvent(ResourceFlow::Source, "Coins", 15, "battle", "battle");

  const std::vector<std::string> expected = {
      R"({"t":1.5,"kind":"design","event":"click_Shop"})",
      R"({"t":2.25,"kind":"design","event":"log_down_time_3_size_12","value":0.1})",
      R"({"t":3.0,"kind":"progression","status":"Complete","event":"play_as_bf_bopeebo_SSS"})",
      R"({"t":3.0,"kind":"progression","status":"Fail","event":"play_as_dad_bopeebo"})",
      R"({"t":4.124,"kind":"resource","flow":"Sink","currency":"Coins","amount":250,"itemType":"UnlockNoteSkin","itemId":"UnlockNoteSkin"})",
      R"({"t":4.124,"kind":"resource","flow":"Source","currency":"Coins","amount":15,"itemType":"battle","itemId":"battle"})",
  };
  const auto lines = Lines(dir / "data" / "analytics.jsonl");
  EXPECT_EQ(lines, expected);
  for (const auto& line : lines) {
    const auto j = nlohmann::json::parse(line);  // each line is a JSON document by itself
    EXPECT_TRUE(j["t"].is_number());
    if (j["kind"] == "resource") { EXPECT_TRUE(j["amount"].is_number_integer()); }
  }
}

TEST(JsonlAnalytics, NamesAreEscapedAndStayOnOneLine) {
  TempDir dir;
  JsonlAnalytics analytics(dir / "data", [] { return 0.0; });
  analytics.Initialize();
  // Pairs of the name sent and the name expected after parsing. The NUL entry needs an explicit
  // length, since a plain literal would end at the first NUL; its 9 bytes are 8 characters plus
  // the literal's own terminator. The byte ff is invalid UTF-8 and comes back as U+FFFD, which is
  // ef bf bd.
  const std::vector<std::pair<std::string, std::string>> names = {
      {"quote \" and backslash \\", "quote \" and backslash \\"},
      {"line\nbreak\ttab\r", "line\nbreak\ttab\r"},
      {std::string("nul\0and\x01", 9), std::string("nul\0and\x01", 9)},
      {"unlock_song_rainbow 2d vs 3d é→", "unlock_song_rainbow 2d vs 3d é→"},
      {"bad \xff utf-8", "bad \xef\xbf\xbd utf-8"},  // replaced, never thrown
  };
  for (const auto& [name, expected] : names) analytics.DesignEvent(name);
  analytics.ResourceEvent(ResourceFlow::Source, "Coins", 1, "type \"q\"", "id\n");
  const auto lines = Lines(dir / "data" / "analytics.jsonl");
  // One line per name plus the resource event. A raw newline in a name would split its line and
  // raise this count, and the assertion stops the test before the loop could index past the end.
  ASSERT_EQ(lines.size(), names.size() + 1);
  for (size_t i = 0; i < names.size(); ++i) {
    EXPECT_EQ(nlohmann::json::parse(lines[i])["event"], names[i].second) << lines[i];
  }
  const auto resource = nlohmann::json::parse(lines.back());
  EXPECT_EQ(resource["itemType"], "type \"q\"");
  EXPECT_EQ(resource["itemId"], "id\n");
}

TEST(JsonlAnalytics, EventsBeforeInitializeAreWrittenAfterItWithTheirOwnTimes) {
  TempDir dir;
  // The temporary stream is closed at the end of this statement, so the earlier line is on disk
  // before analytics opens the same file.
  std::ofstream(dir / "analytics.jsonl") << R"({"t":9.0,"kind":"design","event":"earlier run"})"
                                         << "\n";
  double now = 0.25;
  JsonlAnalytics analytics(dir / "", [&] { return now; });
  analytics.DesignEvent("first");
  now = 0.5;
  analytics.ProgressionEvent(ProgressionStatus::Start, "second");
  // Both events are held in memory; the file still has just the line from the earlier run.
  EXPECT_EQ(analytics.PendingLines(), 2u);
  EXPECT_EQ(Lines(dir / "analytics.jsonl").size(), 1u);
  // The clock moves on before Initialize, so a time taken at writing would show as 7 instead of
  // 0.25.
  now = 7;
  analytics.Initialize();
  analytics.DesignEvent("third");
  const auto lines = Lines(dir / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "earlier run");  // appended, never truncated
  EXPECT_EQ(nlohmann::json::parse(lines[1])["t"], 0.25);
  EXPECT_EQ(nlohmann::json::parse(lines[2])["event"], "second");
  EXPECT_EQ(nlohmann::json::parse(lines[3])["t"], 7.0);
}

TEST(JsonlAnalytics, WriteFailureIsReportedOnceAndTheEventsAreWrittenLater) {
  TempDir dir;
  // A plain file at the folder's path prevents the folder from being created, which makes the
  // writes fail until it is removed.
  std::ofstream(dir / "blocked") << "a file where the data folder should be";
  LogCapture log;
  JsonlAnalytics analytics(dir / "blocked", [] { return 1.0; });
  analytics.Initialize();
  for (int i = 0; i < 5; ++i) analytics.DesignEvent("e" + std::to_string(i));
  // Initialize and five events against the blocked path give a single log line, while all five
  // events stay queued.
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(analytics.PendingLines(), 5u);
  std::filesystem::remove(dir / "blocked");
  // The next event triggers the retry. The queue is written ahead of it, so the file reads e0 to
  // e5 in order.
  analytics.DesignEvent("e5");
  EXPECT_EQ(analytics.PendingLines(), 0u);
  const auto lines = Lines(dir / "blocked" / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["event"], "e0");
  EXPECT_EQ(nlohmann::json::parse(lines[5])["event"], "e5");
}

// Each line is 43 bytes ({"t":0.0,"kind":"design","event":"eNNNNN"}\n); files of at most 100 bytes
// hold two lines, and only the current file and the two before it stay.
TEST(JsonlAnalytics, FilesRotateAtTheirSizeLimitKeepingTheLastOnes) {
  TempDir dir;
  {
    JsonlAnalytics analytics(
        dir / "", [] { return 0.0; }, 100, 2);
    analytics.Initialize();
    // Counting from 10000 keeps the names, and so the lines, equally long. Two lines take 86 bytes
    // and a third would make 129, over the limit of 100, so the nine events split into 0-1, 2-3,
    // 4-5, 6-7 and 8. With two old files kept, the first two pairs are dropped.
    for (int i = 0; i < 9; ++i) analytics.DesignEvent("e" + std::to_string(10000 + i));
  }
  auto events = [&](const char* name) {
    std::vector<std::string> out;
    for (const auto& line : Lines(dir / name)) out.push_back(nlohmann::json::parse(line)["event"]);
    return out;
  };
  EXPECT_EQ(events("analytics.jsonl"), (std::vector<std::string>{"e10008"}));
  EXPECT_EQ(events("analytics.1.jsonl"), (std::vector<std::string>{"e10006", "e10007"}));
  EXPECT_EQ(events("analytics.2.jsonl"), (std::vector<std::string>{"e10004", "e10005"}));
  EXPECT_FALSE(std::filesystem::exists(dir / "analytics.3.jsonl"));
  // A new run appends to the current file, then rotates as before.
  JsonlAnalytics again(
      dir / "", [] { return 0.0; }, 100, 2);
  again.Initialize();
  // The file already holds e10008 at 43 bytes, so e10009 fits and brings it to 86. e10010 would
  // exceed 100 and starts a new file, pushing the pair to analytics.1.jsonl.
  again.DesignEvent("e10009");
  again.DesignEvent("e10010");
  EXPECT_EQ(events("analytics.jsonl"), (std::vector<std::string>{"e10010"}));
  EXPECT_EQ(events("analytics.1.jsonl"), (std::vector<std::string>{"e10008", "e10009"}));
}

TEST(JsonlAnalytics, NonFiniteValueIsLeftOutRatherThanWrittenAsNull) {
  TempDir dir;
  JsonlAnalytics analytics(dir / "", [] { return 0.0; });
  analytics.Initialize();
  // JSON has no NaN, and nlohmann::json would print one as null; the event is still written,
  // without its value member.
  analytics.DesignEvent("x", std::nanf(""));
  const auto j = nlohmann::json::parse(Lines(dir / "analytics.jsonl").at(0));
  EXPECT_FALSE(j.contains("value"));
}

}  // namespace
