// The player's notes: spawning on the clock, travel, the status machine and its signals, pooling.
#include "BattleHarness.h"

#include "engine/ui/Drawables.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleKit.h"
#include "game/battle/LaneController.h"
#include "game/battle/NoteItem.h"
#include "game/battle/NoteSpawnController.h"
#include "game/battle/ObjectPool.h"
#include "game/battle/WindowMetrics.h"
#include "game/core/PelmPlayerPrefs.h"
#include "game/framework/GameSignals.h"
#include "game/rules/NoteGeometry.h"

#include <fmt/format.h>

namespace {

using battle_test::BattleHarness;

// Every note signal, with the spawn clock when it arrived.
struct SignalLog {
  // Null until SetUp points it at the fixture's clock. Add reads it without a check, so no note
  // signal may arrive before that.
  battle::BattleClock* clock = nullptr;
  std::vector<std::string> lines;
  // Runs parallel to lines: at[i] is the spawn clock in ms when lines[i] arrived.
  std::vector<double> at;
  void Add(std::string s) {
    lines.push_back(std::move(s));
    at.push_back(clock->SpawnMs());
  }
  void OnAdd(NoteItem* n) { Add(fmt::format("add {}", n->direct)); }
  void OnRemove(int32_t lane) { Add(fmt::format("remove {}", lane)); }
  void OnEatLong(int32_t lane) { Add(fmt::format("end of hold {}", lane)); }
  void OnSwapBf(const std::string& key) { Add("swap bf " + key); }
  void OnSwapGf(const std::string& key) { Add("swap gf " + key); }
  // Subscribes as soon as the fixture is constructed, before SetUp runs. The listeners are bound
  // to this object's address, so the log must stay where it was built.
  SignalLog() {
    Signals::Get<AddNewNoteSignal>().AddListener(this, &SignalLog::OnAdd);
    Signals::Get<RemoveNoteSignal>().AddListener(this, &SignalLog::OnRemove);
    Signals::Get<OnEatLongNoteSignal>().AddListener(this, &SignalLog::OnEatLong);
    Signals::Get<SwapBfCharSignal>().AddListener(this, &SignalLog::OnSwapBf);
    Signals::Get<SwapGfCharSignal>().AddListener(this, &SignalLog::OnSwapGf);
  }
  // Mirrors the constructor pair by pair. A listener left behind would let a later test's signal
  // call into a destroyed log.
  ~SignalLog() {
    Signals::Get<AddNewNoteSignal>().RemoveListener(this, &SignalLog::OnAdd);
    Signals::Get<RemoveNoteSignal>().RemoveListener(this, &SignalLog::OnRemove);
    Signals::Get<OnEatLongNoteSignal>().RemoveListener(this, &SignalLog::OnEatLong);
    Signals::Get<SwapBfCharSignal>().RemoveListener(this, &SignalLog::OnSwapBf);
    Signals::Get<SwapGfCharSignal>().RemoveListener(this, &SignalLog::OnSwapGf);
  }
};

// Times and sustains are in milliseconds here. The sustain goes in as the chart gives it; the
// spawner turns it into a tail later.
Note MakeNote(float timeMs, int lane, float sustainMs = 0, std::string swap = "", bool gf = false) {
  Note n;
  n.time = timeMs;
  n.direct = lane;
  n.length = sustainMs;
  n.charToSwap = std::move(swap);
  n.isGfNote = gf;
  return n;
}

class NoteTest : public BattleHarness {
 protected:
  // The base goes first because canvas and art come from it, and the clock must be running on
  // frames before the lanes are built around its address.
  void SetUp() override {
    BattleHarness::SetUp();
    UseFrames(clock);
    metrics = battle::WindowMetrics();
    lanes = battle::BuildPlayerLanes(canvas, art, 0, 0, metrics, &clock);
    // These tests watch the notes alone: nobody presses, judges or eats.
    lanes.controller->SetEnabled(false);
    spawner = lanes.spawner;
    log.clock = &clock;
  }
  // Gives the first live note of the lane, or nullptr when none is out, so callers assert on the
  // result before using it.
  NoteItem* NoteOn(int lane) const {
    for (NoteItem* n : spawner->LiveNotes())
      if (n->direct == lane) return n;
    return nullptr;
  }
  battle::BattleClock clock;
  battle::ScreenMetrics metrics;
  battle::PlayerLanes lanes;
  NoteSpawnController* spawner = nullptr;
  // Declared last, so it is destroyed first and stops listening before the lanes and the clock go
  // away.
  SignalLog log;
};

TEST_F(NoteTest, StatusMachineRunsInOrderWithItsSignalsAndReturnsNotesToThePool) {
  // A tagged tap on lane 0 and a side-character long note (1000 ms: tail 1800) on lane 1, both at 0.
  spawner->StartSpawn({MakeNote(0, 0, 0, "Knuckles"), MakeNote(0, 1, 1000, "Jumbo_Josh", true)}, 0);
  // The last event is due at (1800 + 1760) / 1.92, about 1854 ms, so 2.2 s covers the whole life
  // of both notes.
  RunFor(2.2);
  const std::vector<std::string> expected = {"add 0",    "add 1",   "swap bf Knuckles", "swap gf Jumbo_Josh",
                                             "remove 0", "remove 1"};
  ASSERT_EQ(log.lines, expected);
  const double frameMs = 1000.0 / 60;
  // Notes of one time are added on consecutive frames; every other signal comes in the frame of its moment.
  EXPECT_NEAR(log.at[1] - log.at[0], frameMs, 1e-3);
  // Distances divided by the travel speed of 1.92 units per ms: 1400 / 1.92 is about 729 ms for
  // both swaps, 1880 / 1.92 about 979 ms for the tap's removal. The hold goes later because its
  // tail of 1800 has to pass too. The two leading zeros only keep the indices in step with
  // log.lines.
  const double due[] = {0, 0, 1400 / 1.92, 1400 / 1.92, 1880 / 1.92, (1800 + 1760) / 1.92};
  // Starts at 2 because the two adds were compared with each other above.
  for (size_t i = 2; i < std::size(due); ++i) {
    EXPECT_GE(log.at[i], due[i] - 1e-6) << log.lines[i];
    EXPECT_LT(log.at[i], due[i] + frameMs + 1e-6) << log.lines[i] << ": within the frame of its moment";
  }
  EXPECT_TRUE(spawner->LiveNotes().empty());
  EXPECT_EQ(lanes.notePool->OutCount(), 0u);
  EXPECT_FALSE(spawner->startSpawn) << "the walk ended with the last note";

  // The same objects serve the next notes, with every field the status machine reads reset.
  spawner->StartSpawn({MakeNote(clock.SpawnMs() + 1, 2), MakeNote(clock.SpawnMs() + 1, 3)}, clock.SpawnMs());
  Frames(3);
  // Still two objects after four notes: the second pair was served from the pool.
  EXPECT_EQ(lanes.notePool->CreatedCount(), 2u);
  for (int lane : {2, 3}) {
    NoteItem* n = NoteOn(lane);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->status, NoteItemStatus::MOVING);
    EXPECT_EQ(n->type, NoteItemType::SHORT);
    EXPECT_EQ(n->charToSwap, "");
    EXPECT_FALSE(n->gfNote);
    // The objects came from lanes 0 and 1, so a reused note has to be moved under the anchor of
    // its new lane.
    EXPECT_EQ(n->node().Parent(), lanes.spawnAnchors[static_cast<size_t>(lane)]);
  }
}

TEST_F(NoteTest, WhereANoteIsDependsOnlyOnItsTimeAndTheClock) {
  // Two notes of one time come out on consecutive frames, each as far down as its lateness says.
  spawner->StartSpawn({MakeNote(100, 0), MakeNote(100, 3), MakeNote(400, 2)}, 0);
  // Uneven frame lengths: a position summed up frame by frame would drift from the one computed
  // from the clock. Five steps take about 90 ms, so 120 frames cover about 2.2 s.
  const double steps[] = {1 / 30.0, 1 / 144.0, 1 / 45.0, 1 / 60.0, 1 / 90.0};
  int spawned = 0;
  for (int i = 0; i < 120; ++i) {
    Frame(steps[i % 5]);
    const double now = clock.SpawnMs();
    for (NoteItem* n : spawner->LiveNotes()) {
      const double expectDepth = battle::DepthAt(now - n->spawnTimeMs, metrics);
      // Depth counts downwards from the spawn anchor while y grows upwards, hence the minus sign.
      EXPECT_NEAR(-n->node().localPosition.y, expectDepth, 1e-3) << "note of lane " << n->direct << " at " << now;
    }
    // Keeps the peak number of live notes, not a total. It reaches 3 because the note of 400 ms
    // comes out before those of 100 ms are missed at about 1079 ms.
    spawned = std::max(spawned, static_cast<int>(spawner->LiveNotes().size()));
  }
  EXPECT_EQ(spawned, 3);
  EXPECT_EQ(spawner->noteIdx, 3);
}

TEST_F(NoteTest, APausedBattleFreezesNotesStatusesAndTheSpawnClock) {
  spawner->StartSpawn({MakeNote(0, 0), MakeNote(600, 1)}, 0);
  RunFor(0.7);  // the first note is hittable, the second not yet spawned... or just spawned
  NoteItem* first = NoteOn(0);
  ASSERT_NE(first, nullptr);
  const float depth = first->node().localPosition.y;
  const auto status = first->status;
  const float spawnClock = spawner->time;
  const size_t live = spawner->LiveNotes().size();
  GameConfig::BattlePause = true;
  // Three seconds is far longer than the 979 ms or so a tap lives, so a note that kept moving
  // would be gone by now. The comparisons below are exact because nothing may change at all.
  RunFor(3);
  EXPECT_EQ(first->node().localPosition.y, depth);
  EXPECT_EQ(first->status, status);
  EXPECT_EQ(spawner->time, spawnClock);
  EXPECT_EQ(spawner->LiveNotes().size(), live);
  GameConfig::BattlePause = false;
  // Brings the unpaused time to 2.2 s, past the second note's removal at about 600 + 979 = 1579
  // ms.
  RunFor(1.5);
  EXPECT_EQ(log.lines.back(), "remove 1") << "after the pause both notes went on and were missed";
}

TEST_F(NoteTest, SustainsBecomeTailsCappedAtTheScreenHeight) {
  spawner->StartSpawn({MakeNote(0, 0, 50), MakeNote(0, 1, 1000), MakeNote(0, 2, 5000)}, 0);
  // Notes of one time come out one per frame, so three notes need three frames.
  Frames(3);
  // A tail's duration is its length over 1.92: 1800 / 1.92 = 937.5 ms, and the capped 1920 / 1.92
  // = 1000 ms. The 50 ms sustain is too short for a tail and becomes a plain tap.
  struct Row {
    int lane;
    NoteItemType type;
    float length, duration;
  } rows[] = {
      {0, NoteItemType::SHORT, 0, 0}, {1, NoteItemType::LONG, 1800, 937.5f}, {2, NoteItemType::LONG, 1920, 1000}};
  for (const Row& r : rows) {
    NoteItem* n = NoteOn(r.lane);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->type, r.type) << r.lane;
    EXPECT_FLOAT_EQ(n->length, r.length) << r.lane;
    EXPECT_FLOAT_EQ(n->duration, r.duration) << r.lane;
    EXPECT_FLOAT_EQ(n->tailRender->node().GetComponent<engine::ui::RectTransform>()->sizeDelta.y, r.length);
    EXPECT_EQ(n->tailRender->Enabled(), r.length > 0);
  }
  // The list entry went in with 1000 ms and is rewritten when the note spawns.
  EXPECT_FLOAT_EQ(spawner->listNotes[1].length, 937.5f) << "the list keeps the visible tail in ms";
}

TEST_F(NoteTest, ArrowsFollowTheEquippedSkinAndNotesListedOutOfOrderSpawnAtTheirTime) {
  Pelm::PelmPlayerPrefs::SetInt(Pelm::IntPrefs::NOTE, 11);
  // SetUp built the pool before the preference changed, so its prototype is replaced by hand, and
  // before StartSpawn so that the first note already has the new skin.
  lanes.notePool->prototype = battle::MakeNoteTemplate(art, 11);
  // The list ends with a note that is earlier than the one before it.
  spawner->StartSpawn({MakeNote(0, 0), MakeNote(500, 1), MakeNote(200, 2)}, 0);
  // At 250 ms the note of 500 ms is still ahead. Walking the list as given would hold the 200 ms
  // note back behind it.
  RunFor(0.25);
  NoteItem* early = NoteOn(2);
  ASSERT_NE(early, nullptr) << "the note of 200 ms is out by 250 ms";
  EXPECT_NEAR(-early->node().localPosition.y, battle::DepthAt(clock.SpawnMs() - 200, metrics), 1e-3);
  EXPECT_EQ(early->arrow->CurrentState(), "Note11 2 click");
  EXPECT_FLOAT_EQ(early->arrow->node().localScale.x, 1.6f);
  Pelm::PelmPlayerPrefs::SetInt(Pelm::IntPrefs::NOTE, 0);
}

TEST_F(NoteTest, ANoteDueLongAgoIsHittableAndMissedInItsFirstStep) {
  // Play starts at 30 s (a tagged opponent opening); a note from before that is already past its lane.
  spawner->StartSpawn({MakeNote(28000, 0), MakeNote(31000, 1)}, 30000);
  Frame();
  // The first note is 2000 ms late, more than the 979 ms or so a tap lives, so it is added and
  // removed within one frame. The second is still 1000 ms ahead and logs nothing.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"add 0", "remove 0"}));
  EXPECT_EQ(lanes.notePool->OutCount(), 0u);
}

}  // namespace
