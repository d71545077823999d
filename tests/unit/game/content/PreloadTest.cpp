#include "unit/game/content/LoaderHarness.h"

#include "engine/net/Http.h"
#include "support/TempDir.h"
#include "game/core/GameConfig.h"

#include <fmt/format.h>

#include <cstdlib>

namespace content_test {
namespace {

struct Answer {
  bool ok = false;
  int calls = 0;
};

class ContentPreload : public LoaderTest {
 protected:
  void Preload(const std::vector<std::string>& characters, const std::string& song, Answer& answer) {
    characters_->PreLoadData(characters, song, [&answer](bool ok) {
      answer.ok = ok;
      ++answer.calls;
    });
  }
  bool PreloadAndWait(const std::vector<std::string>& characters, const std::string& song) {
    Answer answer;
    Preload(characters, song, answer);
    EXPECT_TRUE(RunUntil([&] { return answer.calls > 0; }));
    Settle(3);
    EXPECT_EQ(answer.calls, 1);
    return answer.ok;
  }
  // Reachability as the HTTP client reports it, but independent of this machine's interfaces.
  void ReachableUnlessOffline() {
    characters_->isReachable = [] { return !engine::net::Http().IsOffline(); };
  }
  std::vector<std::string> Designs() { return analytics_->Events(); }
};

TEST_F(ContentPreload, BuiltInSongAndCharactersAnswerAtOnce) {
  Answer answer;
  Preload({"BF", "", "BF"}, "coward", answer);
  EXPECT_EQ(answer.calls, 1) << "answered inside the call";
  EXPECT_TRUE(answer.ok);
  EXPECT_TRUE(popups_.empty());
  EXPECT_EQ(engine::assets::Catalog().Index(), nullptr);
}

// The first preload of a remote song downloads its four keys behind the popup, with progress
// throttled to rises of more than 10 %; the second answers with no popup and no request at all.
TEST_F(ContentPreload, DownloadsWhatIsMissingThenAnswersFromTheDevice) {
  // A big incompressible picture and 64 KiB/s, so the first file takes many frames.
  pack_.AddCharacter("Knuckles", 160, true);
  pack_.Write(2);
  if (!ServePack(64 * 1024)) return;
  ReachableUnlessOffline();
  const std::vector<std::string> characters = {"Knuckles", "BF", "", "Knuckles"};

  ASSERT_TRUE(PreloadAndWait(characters, "bopeebo"));
  EXPECT_EQ(PopupLines("count"), (std::vector<std::string>{"count 1/4", "count 2/4", "count 3/4", "count 4/4"}));
  EXPECT_EQ(popups_.front(), "show");
  EXPECT_EQ(popups_[1], "lock 1");
  EXPECT_EQ(std::vector<std::string>(popups_.end() - 2, popups_.end()), (std::vector<std::string>{"lock 0", "hide"}));
  // Each file starts at 0; after that every value shown is more than 1.1 x the one before.
  int rises = 0;
  float last = 0;
  for (const auto& line : PopupLines("progress")) {
    const float p = std::strtof(line.c_str() + 9, nullptr);
    if (p == 0) {
      last = 0;
      continue;
    }
    EXPECT_GT(p, last * 1.1f) << line;
    EXPECT_LE(p, 1.f);
    last = p;
    ++rises;
  }
  EXPECT_GE(rises, 3) << "the slow first file shows several steps";
  // The time and size event: megabytes of the four keys, added up key by key.
  float megabytes = 0;
  for (const auto& key : {Pack::CharacterKey("Knuckles"), Pack::TrackKey("bopeebo bg"), Pack::TrackKey("bopeebo"),
                          Pack::ChartKey("bopeebo")})
    megabytes += static_cast<float>(pack_.Size(key)) / 1000000.f;
  const auto events = Designs();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].rfind("design log_down_time_", 0), 0u) << events[0];
  EXPECT_TRUE(events[0].ends_with(fmt::format("_size_{}", megabytes))) << events[0];
  for (const auto& key : {Pack::CharacterKey("Knuckles"), Pack::TrackKey("bopeebo")})
    EXPECT_EQ(engine::assets::Catalog().RefCount(key), 0) << "each download's handle is released";

  popups_.clear();
  const size_t requests = server_.Requests().size();
  ASSERT_TRUE(PreloadAndWait(characters, "bopeebo"));
  EXPECT_EQ(popups_, (std::vector<std::string>{"lock 0"}));
  EXPECT_EQ(server_.Requests().size(), requests) << "no network request";
  EXPECT_EQ(Designs().size(), 1u);

  // Offline, the files already present still answer true.
  engine::net::Http().SetOffline(true);
  ASSERT_TRUE(PreloadAndWait(characters, "bopeebo"));
  EXPECT_EQ(Designs().size(), 1u);
}

TEST_F(ContentPreload, FilesToFetchWhileOfflineShowTheErrorPopup) {
  if (!ServePack()) return;
  // The index is on the device from an earlier run; the song's files are not.
  auto earlier = engine::assets::Catalog().GetDownloadSize(Pack::CharacterKey("Tails"));
  ASSERT_TRUE(engine::assets::Catalog().WaitFor(*earlier, 10));
  engine::net::Http().SetOffline(true);  // the default reachability follows the HTTP client
  EXPECT_FALSE(PreloadAndWait({"Sonic"}, "bopeebo"));
  EXPECT_EQ(popups_, (std::vector<std::string>{"error", "lock 0"}));
  EXPECT_EQ(Designs(), (std::vector<std::string>{"design log_preload_resource_internet_notreachable"}));
}

TEST_F(ContentPreload, FailedSizeQueryReportsTheKey) {
  struct Case {
    std::vector<std::string> characters;
    std::string song;
    std::string event;
  };
  const Case cases[] = {
      {{"Nobody", "Sonic"}, "bopeebo", "design log_load_dp_fail_prefab_Nobody"},
      {{"Sonic"}, "nosuch", "design log_load_dp_fail_song_nosuch bg"},  // stops at its first track
      {{}, "nochart", "design log_load_dp_fail_data_nochart"},          // its tracks are there
  };
  pack_.AddTrack("nochart bg");
  pack_.AddTrack("nochart");
  pack_.Write(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.song);
    popups_.clear();
    const size_t before = Designs().size();
    EXPECT_FALSE(PreloadAndWait(c.characters, c.song));
    EXPECT_EQ(popups_, (std::vector<std::string>{"error", "lock 0"}));
    ASSERT_EQ(Designs().size(), before + 1);
    EXPECT_EQ(Designs().back(), c.event);
  }
}

TEST_F(ContentPreload, DownloadCutMidwayHidesThePopupAndReleasesTheHandle) {
  if (!ServePack()) return;
  ReachableUnlessOffline();
  // The vocal track's file breaks off halfway through.
  const std::string vocal = Pack::TrackKey("bopeebo");
  WriteAll(dir_ / "broken.txt", fs::path(pack_.index.entries.at(vocal).files[0].path).filename().string() + "\n");
  EXPECT_FALSE(PreloadAndWait({"Sonic"}, "bopeebo"));
  const std::vector<std::string> tail(popups_.end() - 3, popups_.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"error", "hide", "lock 0"}));
  EXPECT_EQ(PopupLines("count").back(), "count 3/4");
  ASSERT_FALSE(Designs().empty());
  EXPECT_EQ(Designs().back(), "design log_load_dp_fail_song_bopeebo");
  EXPECT_EQ(engine::assets::Catalog().RefCount(vocal), 0);
  EXPECT_EQ(engine::assets::Catalog().RefCount(Pack::CharacterKey("Sonic")), 0);
}

// An origin that drips (2 KiB/s for a big picture) holds the popup no longer than the preload's
// limit: then the load-error popup and the failure event (the transfer itself is released when it ends).
TEST_F(ContentPreload, ADrippingOriginFailsAtThePreloadsLimit) {
  pack_.AddCharacter("Knuckles", 160, true);
  pack_.Write(2);
  if (!ServePack(2 * 1024)) return;
  ReachableUnlessOffline();
  characters_->preloadLimitSec = 0.5;
  testsupport::LogCapture log;
  EXPECT_FALSE(PreloadAndWait({"Knuckles"}, "bopeebo"));
  const std::vector<std::string> tail(popups_.end() - 3, popups_.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"error", "hide", "lock 0"}));
  EXPECT_EQ(log.Count("not ready within 0.5 s; giving up"), 1u);
  ASSERT_FALSE(Designs().empty());
  EXPECT_EQ(Designs().back(), "design log_load_dp_fail_prefab_Knuckles");
}

TEST_F(ContentPreload, NewPreloadTakesDownThePopupOfTheOneInFlight) {
  pack_.AddCharacter("Knuckles", 160, true);
  pack_.Write(2);
  if (!ServePack(32 * 1024)) return;
  ReachableUnlessOffline();
  Answer first;
  Preload({"Knuckles"}, "coward", first);
  ASSERT_TRUE(RunUntil([&] { return !PopupLines("count").empty(); }));
  Answer second;
  Preload({"BF"}, "coward", second);
  EXPECT_EQ(second.calls, 1);
  EXPECT_TRUE(second.ok);
  const std::vector<std::string> tail(popups_.end() - 2, popups_.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"hide", "lock 0"}));
  Settle(30);
  EXPECT_EQ(first.calls, 0);
}

}  // namespace
}  // namespace content_test
