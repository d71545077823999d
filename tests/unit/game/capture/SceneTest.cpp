// The recording scenes on the real trees, frame by frame on a virtual clock: the manual and the
// automatic play of the one-character scene, the copies' own clocks, the count cycles, the delay
// spreads, the instrumental's mute, and what a scene does when the song's content is missing.
#include "unit/game/capture/CaptureHarness.h"

#include "engine/platform/Runtime.h"
#include "game/battle/NoteSkins.h"
#include "game/capture/CaptureRules.h"
#include "game/capture/VideoCap.h"
#include "game/capture/VideoCapCrowd.h"
#include "game/capture/VideoCapXXDelay.h"
#include "game/ui/ImageAnimator.h"

#include <algorithm>
#include <map>

#include <gtest/gtest.h>

namespace {

using namespace capturenames;
constexpr double kFrame = 1.0 / 60;

// Songs without content leave the scene without a character, so the pose gets a text of its own
// instead of a null access.
std::string Pose(const VideoCap& cap) { return cap.character ? cap.character->statePlaying : "<no character>"; }

// The position is read in samples and divided by 44100 samples per second, which is finer than a
// frame.
double VoiceSec(const VideoCap& cap) { return cap.voice->TimeSamples() / 44100.0; }

// A name with no node counts as hidden, so the result is right even if fewer than 15 icons exist.
int IconsShown() {
  int n = 0;
  for (int i = 0; i < 15; ++i) n += CaptureHarness::Shown(kNoteIcon + std::to_string(i)) ? 1 : 0;
  return n;
}

TEST(VideoCapScene, ManualModePlaysOnlyTheMatchingLaneAndMovesThroughTheGroups) {
  CaptureHarness h;
  h.Open(kVideoCap);
  auto& cap = h.Controller<VideoCap>();
  ASSERT_TRUE(cap.character);
  EXPECT_EQ(cap.currentSection, 0);
  EXPECT_EQ(IconsShown(), 3) << "one icon per note of the group";
  EXPECT_EQ(cap.inst->Volume(), 0.f);
  EXPECT_FALSE(cap.voice->IsPlaying());
  auto* icon0 = h.Find(std::string(kNoteIcon) + "0")->GetComponent<gameui::ImageAnimator>();
  EXPECT_EQ(icon0->GetAnimator()->CurrentState(), capture::IconState(cap.noteIdx, 0));

  // The group waits for lane 0 (left), while these keys stand for lanes 3 and 1, so neither may
  // start the sound or advance the index.
  h.Press("D");
  h.Press("Down");
  EXPECT_FALSE(cap.voice->IsPlaying()) << "only the current note's lane plays";
  EXPECT_EQ(cap.currentNoteIdx, 0);

  h.Press("Left");
  EXPECT_EQ(Pose(cap), "0");
  EXPECT_TRUE(cap.voice->IsPlaying());
  EXPECT_TRUE(cap.inst->IsPlaying());
  // The note starts at 1.0 s, and the frame that handled the key has already moved the source on
  // by one frame.
  EXPECT_NEAR(VoiceSec(cap), 1.0 + kFrame, 0.02) << "both tracks from the note's time";
  // The note's time plus its length: 1.0 + 0.5.
  EXPECT_FLOAT_EQ(cap.timePauseMusic, 1.5f);
  // 0.3 s in, the note is still sounding; another 0.3 s takes the clock past the pause at 0.5 s.
  h.Run(0.3);
  EXPECT_EQ(icon0->GetAnimator()->CurrentState(), capture::IconClickState(cap.noteIdx, 0)) << "the icon flashed";
  h.Run(0.3);
  EXPECT_FALSE(cap.voice->IsPlaying()) << "paused at the note's end";
  EXPECT_EQ(Pose(cap), "idle");

  h.Press("S");
  h.Press("W");  // the group's last note (a tap: 0.5 s)
  EXPECT_EQ(cap.currentSection, 1);
  EXPECT_EQ(IconsShown(), 3) << "the next group waits max(length, 0.5) s";
  // Just short of the 0.5 s wait, so the old icons must still be up; the next 0.1 s crosses it.
  h.Run(0.45);
  EXPECT_EQ(IconsShown(), 3);
  h.Run(0.1);
  EXPECT_EQ(IconsShown(), 2);
  EXPECT_EQ(cap.currentListNotes.front().direct, 3);

  // Group 1 is right then left, so D and A sing it in order, and 0.6 s outlasts the 0.5 s wait
  // after its last note.
  h.Press("D");
  h.Press("A");
  h.Run(0.6);
  EXPECT_EQ(cap.currentSection, 0) << "after the last group, the first again";
  EXPECT_EQ(IconsShown(), 3);
}

TEST(VideoCapScene, AutoPlayFollowsTheVocalGroupAfterGroupAndSpaceStopsIt) {
  CaptureHarness h;
  h.Open(kVideoCap);
  auto& cap = h.Controller<VideoCap>();
  // Each note as it is played: the pose and the vocal's position at that moment.
  std::vector<std::pair<std::string, double>> sung;
  // Folds group and note index into one number, so a change in either shows up as a new key. Taken
  // before Space, so the very first note is caught too.
  int key = cap.currentSection * 100 + cap.currentNoteIdx;
  for (int f = 0; f < 60 * 5; ++f) {
    // Press runs a frame itself, so frame 0 goes through it instead of an extra Frame call.
    if (f == 0) {
      h.Press("Space");
      EXPECT_TRUE(cap.autoPlay);
      EXPECT_TRUE(cap.voice->IsPlaying()) << "from the group's first note";
    } else {
      h.Frame();
    }
    const int now = cap.currentSection * 100 + cap.currentNoteIdx;
    // The index points at the note after the one just sung. Zero therefore means the scene has
    // only moved to a new group, which is not a note.
    if (now != key && cap.currentNoteIdx > 0) sung.push_back({Pose(cap), VoiceSec(cap)});
    key = now;
  }
  // Group 0 (1.0 to 2.5 s), group 1 at once (4.0 to 5.0 s), then group 0 again.
  const std::vector<std::pair<std::string, double>> expected = {{"0", 1.0}, {"1", 1.5}, {"2", 2.0}, {"3", 4.0},
                                                                {"0", 4.5}, {"0", 1.0}, {"1", 1.5}, {"2", 2.0}};
  // Five seconds are enough to sing past the eight expected notes, so further entries are allowed
  // and ignored.
  ASSERT_GE(sung.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(sung[i].first, expected[i].first) << i;
    // A note is noticed on a frame boundary, so the vocal may have passed its time by up to about
    // a frame.
    EXPECT_NEAR(sung[i].second, expected[i].second, 1.5 * kFrame) << i << ": when the vocal reached the note";
  }
  EXPECT_TRUE(cap.voice->IsPlaying());

  h.Press("Space");
  EXPECT_FALSE(cap.autoPlay);
  EXPECT_FALSE(cap.voice->IsPlaying());
  EXPECT_FALSE(cap.inst->IsPlaying());
  EXPECT_EQ(Pose(cap), "idle");
  EXPECT_EQ(cap.currentNoteIdx, 0) << "the group again";
}

TEST(VideoCapScene, MFlipsTheInstrumentalAndMissingContentLeavesTheSongKeys) {
  CaptureHarness h;
  // Switched on before the scene opens so that messages from loading are captured as well.
  h.frames.CaptureLog();
  h.Open(kVideoCap);
  auto* cap = &h.Controller<VideoCap>();
  h.Press("M");
  EXPECT_EQ(cap->inst->Volume(), 1.f);
  h.Press("M");
  EXPECT_EQ(cap->inst->Volume(), 0.f);

  h.Press("K");  // "coward vs a" (character A): nothing of it ships here
  h.Run(0.5);
  EXPECT_EQ(GameConfig::GetCurrentSong(), "coward vs a");
  // Looked up again after the song change; the pointer taken from the earlier scene is not used
  // any more.
  cap = &h.Controller<VideoCap>();
  EXPECT_TRUE(cap->loaded);
  EXPECT_FALSE(cap->character);
  std::vector<std::string> mine;
  for (const std::string& line : h.frames.Lines())
    if (line.find("capture:") != std::string::npos) mine.push_back(line);
  EXPECT_EQ(mine.size(), 3u) << "one line each for the chart, the vocal and the character";
  // Auto play and a lane key are both tried, since each would otherwise reach for notes, a vocal
  // or a character that are not there.
  h.Press("Space");
  h.Press("A");
  h.Run(0.2);  // nothing to play, nothing breaks

  h.Press("L");
  h.Run(0.5);
  EXPECT_EQ(GameConfig::GetCurrentSong(), "demise");
  EXPECT_TRUE(h.Controller<VideoCap>().character) << "back on a song with content";
}

TEST(VideoCap4ArrowScene, ReceptorsFlashAndTheLastGroupMovesToTheNextSong) {
  CaptureHarness h;
  h.Open(kVideoCap4Arrow);
  auto& cap = h.Controller<VideoCap4Arrow>();
  ASSERT_EQ(cap.listReceptor.size(), 4u);
  h.Press("A");
  EXPECT_FALSE(cap.voice->IsPlaying()) << "no lane keys";
  h.Press("Space");  // from the first note (left) on: it plays at once
  auto* left = cap.listReceptor[0]->GetAnimator();
  EXPECT_EQ(left->CurrentState(), capture::IconClickState(cap.noteIdx, 0));
  EXPECT_FLOAT_EQ(cap.listReceptor[0]->node().localScale.x, battle::ReceptorPressScale(cap.noteIdx));
  h.Run(0.3);
  EXPECT_EQ(left->CurrentState(), capture::IconState(cap.noteIdx, 0)) << "released 0.2 s later";
  EXPECT_FLOAT_EQ(cap.listReceptor[0]->node().localScale.x, 1.f);
  // The two groups take 1.5 s and 1.0 s. This scene does not return to the first group as the
  // one-character scene does; it changes the song.
  h.Run(4);
  EXPECT_EQ(GameConfig::GetCurrentSong(), "rushing") << "after the last group, the next song";
}

TEST(VideoCapCrowdScenes, EachCopySingsByItsOwnSourceFromAShiftedStart) {
  CaptureHarness h;
  h.Open(kVideoCapMultiverse);
  auto& cap = h.Controller<VideoCapMultiverse>();
  ASSERT_EQ(cap.singers.size(), 5u);
  h.Press("Space");
  std::vector<double> starts;
  for (CaptureSinger* s : cap.singers) {
    EXPECT_TRUE(s->source->IsPlaying());
    starts.push_back(s->source->TimeSamples() / 44100.0);
  }
  // The phrase starts at 1.0 s and a copy's shift is at most 0.075 s either way; the extra 0.001
  // allows for rounding to samples.
  for (double s : starts) EXPECT_NEAR(s, 1.0, 0.075 + 0.001);
  // Compares the earliest start with the latest, so the check fails if all copies got the same
  // shift.
  EXPECT_GT(*std::max_element(starts.begin(), starts.end()) - *std::min_element(starts.begin(), starts.end()), 0.001)
      << "each copy its own shift";
  // Each copy's first pose comes when its own source reaches the first note (at once for a copy
  // that starts inside it).
  h.Run(0.1);
  // The run of 0.1 s covers the largest shift: a copy that starts at 0.925 s reaches the first
  // note after 0.075 s.
  for (CaptureSinger* s : cap.singers) EXPECT_EQ(s->character->statePlaying, "0");
  h.Press("Space");
  for (CaptureSinger* s : cap.singers) {
    EXPECT_FALSE(s->source->IsPlaying());
    EXPECT_EQ(s->character->statePlaying, "idle");
  }
}

TEST(VideoCapCrowdScenes, XXCyclesItsCountsOnXAndAtTheEndOfTheNotes) {
  // The count is static and decides how many copies the scene gets, so it is set before Open.
  VideoCapXX::number = 5;
  CaptureHarness h;
  h.Open(kVideoCapXX);
  auto* cap = &h.Controller<VideoCapXX>();
  ASSERT_EQ(cap->singers.size(), 5u);
  EXPECT_TRUE(h.Shown(std::string(kCopy) + "4"));
  for (CaptureSinger* s : cap->singers) {
    EXPECT_TRUE(s->source->IsPlaying()) << "auto play at once";
    EXPECT_FLOAT_EQ(s->source->Volume(), 0.5f);
  }
  h.Press("X");
  h.Run(0.3);
  EXPECT_EQ(VideoCapXX::number, 20);
  cap = &h.Controller<VideoCapXX>();
  EXPECT_EQ(cap->singers.size(), 20u);

  // 100 -> 1, then the end of the notes (the left at 4.5 s ends at 5.0 s) moves on by itself.
  VideoCapXX::number = 100;
  h.Press("X");
  h.Run(0.3);
  EXPECT_EQ(VideoCapXX::number, 1);
  cap = &h.Controller<VideoCapXX>();
  ASSERT_EQ(cap->singers.size(), 1u);
  EXPECT_FLOAT_EQ(cap->singers[0]->source->Volume(), 1.f);
  // Part of the song has already been sung during the 0.3 s run, so what is left is 5.0 minus this
  // position.
  const double from = cap->singers[0]->source->Time();
  double sang = 0;
  // The limit of 6 s ends the loop even if the scene never moves on; the checks below then report
  // it.
  while (VideoCapXX::number == 1 && sang < 6) {
    h.Frame();
    sang += kFrame;
  }
  EXPECT_EQ(VideoCapXX::number, 2);
  EXPECT_NEAR(sang, 5.0 - from, 3 * kFrame) << "moved on once the last note (left at 4.5 s, 0.5 s) was sung";
  h.Run(0.3);
  EXPECT_EQ(h.Controller<VideoCapXX>().singers.size(), 2u);
  // Static counts outlive the scene, so a later test would otherwise start from whatever this one
  // reached.
  VideoCapXX::number = 100;
}

TEST(VideoCapXXDelayScene, CopiesAppearWithinTheSpreadAndTheCountMovesOnAfterTwiceIt) {
  VideoCapXXDelay::number = 20;  // T = 1 s
  CaptureHarness h;
  // Runs a single frame rather than the usual half second, which would let copies appear before
  // the test starts watching.
  h.Open(kVideoCapXXDelay, kFrame);
  auto* cap = &h.Controller<VideoCapXXDelay>();
  while (!cap->loaded) h.Frame();  // it plays as soon as its content is in
  ASSERT_EQ(cap->items.size(), 20u);
  EXPECT_DOUBLE_EQ(cap->spread, 1.0);
  const double shownFor = 1.5 + 1.0;  // the phrase (group 0: 1.0 s to 2.5 s) + T
  EXPECT_DOUBLE_EQ(cap->phrase.Length(), 1.5);
  std::map<size_t, double> shownAt, hiddenAt;
  double t = 0;
  // Stops 0.1 s before the count changes at 3 s, so the item pointers stay those of the scene
  // being watched.
  while (t < 2.9) {  // the next count comes at T x 2 + 1 = 3 s
    h.Frame();
    t += kFrame;
    for (size_t i = 0; i < cap->items.size(); ++i) {
      const bool shown = cap->items[i]->Shown();
      // Only the first appearance and the first disappearance are kept, and hiding counts only
      // after a copy has been seen.
      if (shown && !shownAt.count(i)) shownAt[i] = t;
      if (!shown && shownAt.count(i) && !hiddenAt.count(i)) hiddenAt[i] = t;
    }
  }
  ASSERT_EQ(shownAt.size(), 20u) << "every copy appeared";
  double first = 9, last = 0;
  int checked = 0;
  for (auto& [i, at] : shownAt) {
    first = std::min(first, at);
    last = std::max(last, at);
    // Copies stay up for 2.5 s, so one that appeared later than about 0.4 s has no hiding time yet
    // and is skipped.
    if (at + shownFor >= t - kFrame) continue;  // still up when the count ends
    ++checked;
    ASSERT_TRUE(hiddenAt.count(i)) << "copy " << i;
    EXPECT_NEAR(hiddenAt[i] - at, shownFor, 2 * kFrame) << "copy " << i;
  }
  // Makes sure that the skip above did not leave out all the copies.
  EXPECT_GT(checked, 0);
  EXPECT_LT(last, 1.0 + 2 * kFrame) << "within T";
  // Twenty copies over a spread of 1 s should lie well apart, so 0.3 s between first and last is a
  // loose lower bound.
  EXPECT_GT(last - first, 0.3) << "spread out, not all at once";
  EXPECT_EQ(VideoCapXXDelay::number, 20);
  // Goes from about 2.9 s to 3.1 s, across the change at 3 s from 20 copies to 100.
  h.Run(0.2);
  EXPECT_EQ(VideoCapXXDelay::number, 100);
  h.Run(0.2);
  cap = &h.Controller<VideoCapXXDelay>();
  EXPECT_EQ(cap->items.size(), 100u);
  VideoCapXXDelay::number = 1;
}

TEST(VideoCapXXDelayScene, After1600TheNextSongAtOneOrTheEndOfTheRecording) {
  // Opens with two copies and changes the count only afterwards, so 1600 copies need not be built
  // to test what follows them.
  VideoCapXXDelay::number = 2;
  CaptureHarness h;
  h.Open(kVideoCapXXDelay);
  auto& cap = h.Controller<VideoCapXXDelay>();
  VideoCapXXDelay::number = 1600;  // as if this were the 1,600 count
  cap.NextCount();
  h.Run(0.2);
  // The count wraps to 1 and the song advances together; with a song still to come, no quit is
  // requested.
  EXPECT_EQ(VideoCapXXDelay::number, 1);
  EXPECT_EQ(GameConfig::GetCurrentSong(), "rushing");
  EXPECT_FALSE(engine::platform::Runtime::Instance().QuitRequested());

  GameConfig::SelectingSongId = {1, 5};  // "abuse", the catalog's last song
  VideoCapXXDelay::number = 1600;
  // There is no song after this one, so the same call asks the program to quit instead.
  h.Controller<VideoCapXXDelay>().NextCount();
  EXPECT_TRUE(engine::platform::Runtime::Instance().QuitRequested());
  engine::platform::Runtime::Instance().RequestQuit(0);
  VideoCapXXDelay::number = 1;
}

TEST(VideoCapCrowdScenes, WithSoundPlaysOnBChangesEffectsOnZAndRunsItsSequence) {
  VideoCapXXWithSound::number = 2;
  // Both settings are static and are fixed before the scene opens, so the sequence does not start
  // by itself.
  VideoCapXXWithSound::automatic = false;
  CaptureHarness h;
  h.Open(kVideoCapXXWithSound);
  auto* cap = &h.Controller<VideoCapXXWithSound>();
  ASSERT_EQ(cap->singers.size(), 2u);
  h.Press("B");
  for (CaptureSinger* s : cap->singers) EXPECT_FALSE(s->Done()) << "waiting for its delay or singing";
  h.Run(0.5);
  for (CaptureSinger* s : cap->singers) EXPECT_TRUE(s->Singing()) << "started within 0.5 s";
  auto* sprite = cap->singers[0]->node().GetComponent<engine::ui::SpriteRenderer>();
  // Keeps the current material so that the change made by Z can be seen.
  const auto before = sprite->material;
  h.Press("Z");
  EXPECT_NE(sprite->material, before);

  h.Press("Space");  // the automatic sequence, from the next count
  h.Run(0.3);
  EXPECT_TRUE(VideoCapXXWithSound::automatic);
  EXPECT_EQ(VideoCapXXWithSound::number, 5);
  // Count 5: 3 s, three plays 3 s apart, 3 s: the next count 12 s after the start.
  h.Run(11.5);
  EXPECT_EQ(VideoCapXXWithSound::number, 5);
  h.Run(0.7);
  EXPECT_EQ(VideoCapXXWithSound::number, 20);
  // Leaves automatic mode off, since the flag lives on after the scene.
  VideoCapXXWithSound::automatic = false;
  VideoCapXXWithSound::number = 100;
}

}  // namespace
