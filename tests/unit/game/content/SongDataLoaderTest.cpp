/*
 * Checks how the chart loader answers, remembers and lets go of song charts, both built-in and
 * remote. Each test starts loads through the fixture's helpers, whose callback fills an Answer,
 * and then looks at the loader's remembered song or the catalog's reference counts.
 */
#include "unit/game/content/LoaderHarness.h"

namespace content_test {
namespace {

// The call count tells a load that hasn't answered from one that answered false.
struct Answer {
  bool ok = false;
  std::string text;
  int calls = 0;
};

class ContentCharts : public LoaderTest {
 protected:
  // The callback keeps a reference to the answer, which must therefore outlive the pending load.
  void Load(const std::string& song, Answer& answer) {
    charts_->LoadSongData(song, [&answer](bool ok, std::string text) {
      answer.ok = ok;
      answer.text = std::move(text);
      ++answer.calls;
    });
  }
  Answer LoadAndWait(const std::string& song) {
    Answer answer;
    Load(song, answer);
    EXPECT_TRUE(RunUntil([&] { return answer.calls > 0; }));
    return answer;
  }
};

TEST_F(ContentCharts, SameSongTwiceAnswersFromMemory) {
  for (const char* song : {"coward", "bopeebo"}) {
    SCOPED_TRACE(song);
    Answer first = LoadAndWait(song);
    ASSERT_TRUE(first.ok);
    EXPECT_EQ(first.text, ChartJson(song));
    Answer second;
    // No frame runs between this load and the check, so a count of 1 means the callback ran inside
    // the call.
    Load(song, second);
    EXPECT_EQ(second.calls, 1) << "answered inside the call";
    EXPECT_EQ(second.text, first.text);
  }
}

TEST_F(ContentCharts, PreloadKeyOnlyForRemoteCharts) {
  EXPECT_EQ(charts_->GetListFileDataPreload("coward"), std::nullopt);
  EXPECT_EQ(charts_->GetListFileDataPreload("bopeebo"), Pack::ChartKey("bopeebo"));
  EXPECT_EQ(SongDataLoader::KeyDownLoadOnLocal("coward"), "Prefabs/Data/coward");
}

TEST_F(ContentCharts, FailedChartsAnswerFalseAndCacheNothing) {
  // A successful load comes first, so the empty fields checked below show that a failure also
  // clears the earlier chart.
  ASSERT_TRUE(LoadAndWait("bopeebo").ok);
  // Not in the catalog; listed as built in but not shipped; no song at all.
  for (const char* song : {"nosuch", "demise", ""}) {
    SCOPED_TRACE(song);
    Answer failed = LoadAndWait(song);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.text, "");
    EXPECT_EQ(charts_->songLoaded, "");
    EXPECT_EQ(charts_->dataLoaded, "");
  }
  EXPECT_TRUE(HasLine("built-in chart Prefabs/Data/demise is missing"));
  // Nothing cached: the earlier chart is loaded again, not answered from memory.
  Answer again;
  Load("bopeebo", again);
  // Zero calls right after the request shows that the chart wasn't answered from memory.
  EXPECT_EQ(again.calls, 0);
  ASSERT_TRUE(RunUntil([&] { return again.calls > 0; }));
  EXPECT_TRUE(again.ok);
}

// The count for "bopeebo" goes 1, 1, 0: the next remote chart drops the previous handle, and
// "tutorial" then holds its own.
TEST_F(ContentCharts, PreviousRemoteChartIsReleasedByTheNext) {
  auto& catalog = engine::assets::Catalog();
  ASSERT_TRUE(LoadAndWait("bopeebo").ok);
  EXPECT_EQ(catalog.RefCount(Pack::ChartKey("bopeebo")), 1);
  ASSERT_TRUE(LoadAndWait("coward").ok);  // a built-in chart keeps the remote handle
  EXPECT_EQ(catalog.RefCount(Pack::ChartKey("bopeebo")), 1);
  ASSERT_TRUE(LoadAndWait("tutorial").ok);
  EXPECT_EQ(catalog.RefCount(Pack::ChartKey("bopeebo")), 0);
  EXPECT_EQ(catalog.RefCount(Pack::ChartKey("tutorial")), 1);
}

}  // namespace
}  // namespace content_test
