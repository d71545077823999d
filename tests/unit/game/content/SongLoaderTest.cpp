#include "unit/game/content/LoaderHarness.h"

#include "engine/assets/Resources.h"
#include "engine/core/Lockstep.h"
#include "game/core/GameConfig.h"

#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace content_test {
namespace {

struct Answer {
  bool ok = false;
  int calls = 0;
};

class ContentSongs : public LoaderTest {
 protected:
  void TearDown() override {
    engine::SetLockstep(false);
    LoaderTest::TearDown();
  }
  void Load(const std::string& song, Answer& answer) {
    songs_->LoadSong(song, [&answer](bool ok) {
      answer.ok = ok;
      ++answer.calls;
    });
  }
  bool LoadAndWait(const std::string& song) {
    Answer answer;
    Load(song, answer);
    EXPECT_TRUE(RunUntil([&] { return answer.calls > 0; }));
    return answer.ok;
  }
  static std::string NameOf(const engine::audio::ClipPtr& clip) { return clip ? clip->Name() : "none"; }
  TestData& Data() { return GameConfig::CurrentTestData; }
};

TEST_F(ContentSongs, BuiltInSongLoadsBothTracksOnceWithoutTheCatalog) {
  EXPECT_EQ(songs_->GetListFileOnLocal("coward"), (std::vector<std::string>{"coward bg", "coward"}));
  ASSERT_TRUE(LoadAndWait("coward"));
  EXPECT_EQ(NameOf(Data().instClip), "coward bg");
  EXPECT_EQ(NameOf(Data().voiceClip), "coward");
  EXPECT_EQ(engine::assets::Catalog().Index(), nullptr);  // no catalog operation ran

  // Both tracks are held: the second call answers inside the call and touches nothing.
  auto voice = Data().voiceClip;
  Answer again;
  Load("coward", again);
  EXPECT_EQ(again.calls, 1);
  EXPECT_TRUE(again.ok);
  EXPECT_EQ(Data().voiceClip, voice);
  EXPECT_TRUE(songs_->GetListFileOnLocal("coward").empty());
  EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(ContentSongs, KeysStillNeededFollowWhatIsHeld) {
  const std::string bg = Pack::TrackKey("bopeebo bg"), vocal = Pack::TrackKey("bopeebo");
  EXPECT_EQ(songs_->GetListFileDownFromServer("bopeebo"), (std::vector<std::string>{bg, vocal}));
  EXPECT_EQ(songs_->GetListFileDownFromServer("tutorial"), (std::vector<std::string>{Pack::TrackKey("tutorial")}));
  EXPECT_TRUE(songs_->GetListFileDownFromServer("coward").empty());  // built in
  ASSERT_TRUE(LoadAndWait("bopeebo"));
  EXPECT_TRUE(songs_->GetListFileDownFromServer("bopeebo").empty());
  // Names are compared exactly: another song's keys are all still needed.
  EXPECT_EQ(songs_->GetListFileDownFromServer("Bopeebo").size(), 2u);
}

TEST_F(ContentSongs, RemoteSongsFillTheTracksByName) {
  ASSERT_TRUE(LoadAndWait("bopeebo"));
  EXPECT_EQ(NameOf(Data().instClip), "bopeebo bg");
  EXPECT_EQ(NameOf(Data().voiceClip), "bopeebo");
  // A song without background track loads its vocal alone; the previous background goes.
  ASSERT_TRUE(LoadAndWait("tutorial"));
  EXPECT_EQ(NameOf(Data().instClip), "none");
  EXPECT_EQ(NameOf(Data().voiceClip), "tutorial");
}

TEST_F(ContentSongs, AnotherSongsTracksAreLetGoBeforeTheNextDecode) {
  ASSERT_TRUE(LoadAndWait("bopeebo"));
  std::weak_ptr<const engine::audio::Clip> oldVoice = Data().voiceClip, oldInst = Data().instClip;
  Answer answer;
  Load("tutorial", answer);
  // While the next song loads, the previous one's tracks are already gone (nobody else held them).
  EXPECT_EQ(answer.calls, 0);
  EXPECT_TRUE(oldVoice.expired());
  EXPECT_TRUE(oldInst.expired());
  ASSERT_TRUE(RunUntil([&] { return answer.calls > 0; }));
  EXPECT_TRUE(answer.ok);
  EXPECT_EQ(NameOf(Data().voiceClip), "tutorial");

  // A track of the song being loaded stays held while its other track loads.
  ASSERT_TRUE(LoadAndWait("bopeebo"));
  Data().instClip.reset();
  auto voice = Data().voiceClip;
  Answer bg;
  Load("bopeebo", bg);
  EXPECT_EQ(Data().voiceClip, voice);
  ASSERT_TRUE(RunUntil([&] { return bg.calls > 0; }));
  EXPECT_EQ(NameOf(Data().instClip), "bopeebo bg");
}

TEST_F(ContentSongs, MissingBuiltInTrackIsAnErrorLineNotAFailure) {
  // "demise" is listed as shipped but this application has no such files.
  ASSERT_TRUE(LoadAndWait("demise"));
  EXPECT_TRUE(HasLine("No file demise bg"));
  EXPECT_TRUE(HasLine("No file demise"));
  EXPECT_EQ(NameOf(Data().instClip), "none");
  EXPECT_EQ(NameOf(Data().voiceClip), "none");
}

TEST_F(ContentSongs, IncompleteRemoteLoadAnswersFalse) {
  // "nosuch": neither key is in the catalog. "noisy": both load, but the background does not decode.
  for (const char* song : {"nosuch", "noisy"}) {
    SCOPED_TRACE(song);
    EXPECT_FALSE(LoadAndWait(song));
    EXPECT_EQ(NameOf(Data().instClip), "none");
    EXPECT_EQ(NameOf(Data().voiceClip), "none");
    EXPECT_EQ(engine::assets::Catalog().RefCount(Pack::TrackKey("noisy")), 0);
    EXPECT_EQ(songs_->HeldRemoteLoads(), 0u);
  }
}

// The tracks of a remote song stay held while they are the current ones, and while anyone still
// plays them after a later load replaced them; then their handle goes.
TEST_F(ContentSongs, ReplacedRemoteTracksAreReleasedOnceNobodyPlaysThem) {
  auto& catalog = engine::assets::Catalog();
  const std::string vocal = Pack::TrackKey("bopeebo"), bg = Pack::TrackKey("bopeebo bg");
  ASSERT_TRUE(LoadAndWait("bopeebo"));
  EXPECT_EQ(catalog.RefCount(vocal), 1);
  EXPECT_EQ(catalog.RefCount(bg), 1);

  auto stillPlaying = Data().voiceClip;  // as the closing scene's audio source would hold it
  ASSERT_TRUE(LoadAndWait("coward"));
  Settle(3);
  EXPECT_EQ(catalog.RefCount(vocal), 1);
  EXPECT_EQ(songs_->HeldRemoteLoads(), 1u);

  stillPlaying.reset();
  Settle(3);
  EXPECT_EQ(catalog.RefCount(vocal), 0);
  EXPECT_EQ(catalog.RefCount(bg), 0);
  EXPECT_EQ(songs_->HeldRemoteLoads(), 0u);
  EXPECT_EQ(NameOf(Data().voiceClip), "coward");
}

TEST_F(ContentSongs, NewLoadReplacesTheOneInFlight) {
  Answer first, second;
  Load("bopeebo", first);
  Load("coward", second);
  ASSERT_TRUE(RunUntil([&] { return second.calls > 0; }));
  Settle(60);
  EXPECT_EQ(first.calls, 0);
  EXPECT_EQ(NameOf(Data().voiceClip), "coward");
  EXPECT_EQ(engine::assets::Catalog().RefCount(Pack::TrackKey("bopeebo")), 0);
}

// Tracks are decoded on a worker: a track that does not decode is reported from another thread
// than the frame's, built in ("demise bg" here is not audio) as remote ("noisy bg").
TEST_F(ContentSongs, TracksAreDecodedOffTheFrameThread) {
  WriteAll(builtIn_.root / "Prefabs/Musics/demise bg.mp3", "not audio at all");
  std::mutex mutex;
  std::vector<std::pair<std::thread::id, std::string>> decodeErrors;
  engine::log::SetListener([&](engine::log::Level, std::string_view line) {
    std::lock_guard lock(mutex);
    if (line.find("cannot be loaded") != std::string_view::npos)
      decodeErrors.emplace_back(std::this_thread::get_id(), line);
  });
  EXPECT_TRUE(LoadAndWait("demise"));  // a built-in track that is not there, or broken, is an error line only
  EXPECT_FALSE(LoadAndWait("noisy"));
  engine::log::SetListener({});
  ASSERT_EQ(decodeErrors.size(), 2u);
  for (const auto& [thread, line] : decodeErrors) { EXPECT_NE(thread, std::this_thread::get_id()) << line; }
  EXPECT_NE(decodeErrors[0].second.find("demise bg"), std::string::npos);
  EXPECT_NE(decodeErrors[1].second.find("noisy bg"), std::string::npos);
}

// A built-in load replaced while its tracks decode never answers, and what it decoded is dropped.
TEST_F(ContentSongs, LoadReplacedDuringItsDecodeKeepsNothing) {
  engine::SetLockstep(true);  // the decodes answer at the next frame, not before
  Answer first, second;
  Load("coward", first);
  Frame();  // the decodes start at the end of this frame
  Load("bopeebo", second);
  ASSERT_TRUE(RunUntil([&] { return second.calls > 0; }));
  Settle(10);
  EXPECT_EQ(first.calls, 0);
  EXPECT_TRUE(second.ok);
  EXPECT_EQ(NameOf(Data().voiceClip), "bopeebo");
  EXPECT_EQ(engine::assets::Resources::Instance().CachedClip(SongLoader::localDataUrl + "coward"), nullptr);
  EXPECT_EQ(ErrorLines(), 0);
}

}  // namespace
}  // namespace content_test
