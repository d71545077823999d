// Lane input, judging and scoring, as timelines of presses and releases against notes on the clock.
// Screen 1080 x 1920: H = 1920, v = 1.92 units/ms. A note due at T (spawn clock, ms):
//   T + 729.2  hittable (depth 1400)      T + 841.1  on the hit line (depth 1615)
//   T + 979.2  a tap is missed (1880)     SICK within 33.9 ms, GOOD 67.7 ms, BAD 104.2 ms of the line
#include "BattleHarness.h"

#include "engine/input/Haptics.h"
#include "engine/render/Material.h"
#include "engine/sound/AudioSource.h"
#include "engine/ui/Drawables.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/battle/AnimCharacter.h"
#include "game/battle/BattleKit.h"
#include "game/battle/CharacterMaterial.h"
#include "game/battle/GameClock.h"
#include "game/battle/LaneController.h"
#include "game/battle/LaneInput.h"
#include "game/battle/NoteItem.h"
#include "game/battle/NoteSpawnController.h"
#include "game/battle/ObjectPool.h"
#include "game/battle/WindowMetrics.h"
#include "game/core/PlayerSettings.h"
#include "game/rules/NoteGeometry.h"

#include <algorithm>
#include <cstdio>
#include <random>

namespace {

using battle::Judgement;
using battle_test::BattleHarness;
using battle_test::GeneratedArt;

constexpr double kHitLineMs = 1615 / 1.92;           // from a note's time to the hit line
constexpr double kHoldEndMs = (1920 + 1640) / 1.92;  // a 1920-unit tail has fully passed

Note Tap(float timeMs, int lane, bool gf = false) {
  Note n;
  n.time = timeMs;
  n.direct = lane;
  n.isGfNote = gf;
  return n;
}
// A sustain long enough for the full tail: l = H = 1920 units, duration 1000 ms.
Note Hold(float timeMs, int lane) {
  Note n = Tap(timeMs, lane);
  n.length = 1100;
  return n;
}

class LaneTest : public BattleHarness {
 protected:
  void SetUp() override {
    BattleHarness::SetUp();
    UseFrames(clock);
    lanes = battle::BuildPlayerLanes(canvas, art, noteSkin, 0, battle::WindowMetrics(), &clock);
    lanes.controller->onJudged = [this](const Judgement& j) { judged.push_back(j); };
    bf = MakeCharacter("bf");
    gf = MakeCharacter("gf");
    lanes.controller->bfCharacter = bf;
    lanes.controller->gfCharacter = gf;
  }
  AnimCharacter* MakeCharacter(const std::string& name) {
    engine::Node* n = engine::SceneManager::Instance().ActiveScene()->CreateRoot(name);
    n->AddComponent<engine::ui::SpriteRenderer>();
    auto* a = n->AddComponent<engine::anim::Animator>();
    a->set = GeneratedArt::Set(name, {{"idle", 2}, {"0", 3}, {"1", 3}, {"2", 3}, {"3", 3}});
    auto* c = n->AddComponent<AnimCharacter>();
    c->SetMaterial(CharacterMaterial::MakeCharacterMaterial());
    c->Play("idle", false);
    return c;
  }
  // Starts spawning now; `startReal` is when the spawn clock read `startMs`.
  void Start(std::vector<Note> notes, float startMs = 0) {
    lanes.spawner->StartSpawn(std::move(notes), startMs);
    startReal = Now();
    startClockMs = startMs;
  }
  // The runtime-clock stamp of spawn-clock moment `ms` (the clock runs on frame time here).
  double At(double ms) const { return startReal + (ms - startClockMs) / 1000.0; }
  // Frames until the spawn clock has passed `ms`; key events stamped at their own moments are
  // delivered with the first frame after them.
  void RunUntil(double ms, std::vector<engine::input::InputEvent> events = {}, double dt = kDt) {
    while (clock.SpawnMs() < ms) {
      std::vector<engine::input::InputEvent> now;
      const double frameEnd = Now() + dt;
      for (auto it = events.begin(); it != events.end();)
        if (it->time <= frameEnd + 1e-12) now.push_back(*it), it = events.erase(it);
        else ++it;
      Frame(dt, std::move(now));
    }
  }
  const battle::BattleScore& Tally() const { return lanes.controller->tally; }
  float Material(AnimCharacter* c, const char* p) { return c->m_SpriteRenderer()->material->GetFloat(p); }

  int noteSkin = 0;
  battle::GameClock clock;
  battle::PlayerLanes lanes;
  AnimCharacter* bf = nullptr;
  AnimCharacter* gf = nullptr;
  std::vector<Judgement> judged;
  double startReal = 0, startClockMs = 0;
};

TEST_F(LaneTest, APressIsJudgedWhereItsNoteWasAtThePressNotAtTheFrame) {
  // Frames 50 ms apart; the note is on the hit line at 841.1 ms, and the key goes down right then.
  //   spawn clock  800        841.1 press        850 frame handles it      900
  //   frame time judging would see the note 8.9 ms past the line; a press at 875 would be 33.9 late.
  Start({Tap(0, 0), Tap(0, 1)});
  const double pressA = kHitLineMs, pressB = kHitLineMs + 33.5;  // B: just inside SICK, by its own stamp
  RunUntil(1000, {Key(true, "A", At(pressA)), Key(false, "A", At(pressA + 5)), Key(true, "Down", At(pressB))}, 0.05);
  ASSERT_EQ(judged.size(), 2u);
  EXPECT_EQ(judged[0].type, EatType::SICK);
  EXPECT_NEAR(judged[0].offsetMs, 0, 1e-3);
  EXPECT_NEAR(judged[0].atMs, pressA, 1e-3);
  EXPECT_EQ(judged[1].type, EatType::SICK) << "the frame came 16 ms later, when it would have been GOOD";
  EXPECT_NEAR(judged[1].offsetMs, 33.5, 1e-3);
  EXPECT_EQ(Tally().score, 400);
  EXPECT_EQ(Tally().sick, 2);
  EXPECT_NEAR(Tally().health, 5.4f, 1e-5);
}

TEST_F(LaneTest, JudgedOffsetsMatchScriptedOffsetsUnderJitteredFramesOnAVirtualTrack) {
  // A 60 s vocal track on the virtual device running 250 ppm fast; frames of 1/60 s +- 4 ms; the
  // music starts after the lead-in; presses at chosen offsets from each note's hit-line moment.
  engine::sound::SetAudioSystem(std::make_unique<engine::audio::AudioSystem>(engine::audio::AudioConfig{true}));
  engine::Node* voiceNode = engine::SceneManager::Instance().ActiveScene()->CreateRoot("voice");
  auto* voice = voiceNode->AddComponent<engine::sound::AudioSource>();
  voice->SetClip(engine::audio::Clip::FromSamples("voice", 8000, std::vector<float>(8000 * 2 * 60, 0.f)));
  clock.FollowSource(voice);
  beforeFrame = [](double dt) { engine::sound::System().Update(dt * 250e-6); };  // the frame mixed dt

  std::vector<Note> notes;
  std::vector<double> scripted;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> offset(-95, 95);
  for (int i = 0; i < 120; ++i) {
    notes.push_back(Tap(1000.f + 350.f * static_cast<float>(i), i % 4));
    scripted.push_back(offset(rng));
  }
  Start(notes);
  // How far behind each press the frame that handled it was (what judging at frame time would add).
  std::vector<double> frameLag;
  lanes.controller->onJudged = [&](const Judgement& j) {
    judged.push_back(j);
    frameLag.push_back(clock.SpawnMs() - j.atMs);
  };
  static const char* keys[] = {"A", "S", "W", "D"};
  std::uniform_real_distribution<double> jitter(-0.004, 0.004);
  // Each press is stamped with the moment the track passes its scripted position (the track runs
  // 250 ppm fast against the runtime clock), then delivered with the frame that covers it.
  const double lead = battle::LeadInMs(battle::WindowMetrics());
  size_t next = 0;
  while (judged.size() < notes.size() && clock.SpawnMs() < 50000) {
    if (clock.MusicDue()) {
      voice->SetTime(clock.StartMusic(0.0));
      voice->Play();
    }
    std::vector<engine::input::InputEvent> now;
    const double dt = kDt + jitter(rng);
    const double trackEnd = voice->Time() + (voice->IsPlaying() ? dt * (1 + 250e-6) : 0);
    while (voice->IsPlaying() && next < notes.size()) {
      const double pressTrack = (notes[next].time + kHitLineMs + scripted[next] - lead) / 1000;
      if (pressTrack > trackEnd) break;
      const double stamp = Now() + dt - (trackEnd - pressTrack) / (1 + 250e-6);
      now.push_back(Key(true, keys[next % 4], stamp));
      now.push_back(Key(false, keys[next % 4], stamp + 0.001));
      ++next;
    }
    Frame(dt, std::move(now));
  }
  ASSERT_EQ(judged.size(), notes.size());
  std::vector<double> errors, frameErrors;
  for (size_t i = 0; i < judged.size(); ++i) {
    errors.push_back(std::fabs(judged[i].offsetMs - scripted[i]));
    frameErrors.push_back(std::fabs(judged[i].offsetMs + frameLag[i] - scripted[i]));
  }
  auto quantile = [](std::vector<double> v, double q) {
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
  };
  EXPECT_LT(quantile(errors, 1.0), 1.0) << "judged against scripted offsets";
  EXPECT_GT(quantile(frameErrors, 0.5), 2.0) << "judging at the frame would be several ms off";
  std::printf("judged - scripted, ms: p50 %.4f p99 %.4f max %.4f; at frame time: p50 %.2f p99 %.2f max %.2f\n",
              quantile(errors, 0.5), quantile(errors, 0.99), quantile(errors, 1.0), quantile(frameErrors, 0.5),
              quantile(frameErrors, 0.99), quantile(frameErrors, 1.0));
  beforeFrame = nullptr;
}

TEST_F(LaneTest, PressingAMovingNoteGivesFeedbackOnly) {
  //   0 spawn ... 700 press (29 ms before the zone) ... 729 hittable ... 750 the frame that handles it
  Start({Tap(0, 2)});
  const int tapsBefore = engine::input::Haptics::Instance().TapCount();
  RunUntil(760, {Key(true, "W", At(700))}, 0.05);
  EXPECT_TRUE(judged.empty());
  ASSERT_EQ(lanes.controller->listNoteItem[2].size(), 1u) << "the note is not consumed";
  EXPECT_EQ(lanes.controller->listNoteItem[2].front()->status, NoteItemStatus::CANEAT);
  EXPECT_EQ(lanes.receptors[2]->CurrentState(), "Note0 2 click");
  EXPECT_EQ(lanes.effects[2]->CurrentState(), "effect0 2");
  EXPECT_EQ(engine::input::Haptics::Instance().TapCount(), tapsBefore) << "no tap for a press that hits nothing";
  EXPECT_EQ(bf->statePlaying, "idle");
  RunFor(0.15);
  EXPECT_FLOAT_EQ(lanes.receptors[2]->node().localScale.x, 1.2f);
}

TEST_F(LaneTest, HoldsAreJudgedByHeldTimeAndEndWhenTheTailHasPassed) {
  // Lane 0: press at the line, release 740 ms later -> GOOD.   Lane 1: press, release after 200 ms
  // -> SHIT.   Lane 3: press and keep holding -> ends by itself at 1854.2 (the tail has passed), SICK.
  //   841.1 press x3      1041 up(1)      1581 up(0)       1854.2 end of hold (3)     1900 up(3)
  Start({Hold(0, 0), Hold(0, 1), Hold(0, 3)});
  RunUntil(900, {Key(true, "A", At(kHitLineMs)), Key(true, "S", At(kHitLineMs)), Key(true, "D", At(kHitLineMs))});
  for (int lane : {0, 1, 3}) {
    EXPECT_TRUE(lanes.masks[static_cast<size_t>(lane)]->Enabled()) << "held tail is masked, lane " << lane;
    EXPECT_EQ(lanes.controller->listNoteItem[static_cast<size_t>(lane)].front()->status, NoteItemStatus::EATING);
  }
  EXPECT_TRUE(judged.empty()) << "a hold is judged at its end";
  EXPECT_EQ(bf->statePlaying, "3");
  EXPECT_FALSE(bf->checkAnim) << "a held pose does not return to idle by itself";
  RunUntil(2000,
           {Key(false, "S", At(kHitLineMs + 200)), Key(false, "A", At(kHitLineMs + 740)), Key(false, "D", At(1900))});
  ASSERT_EQ(judged.size(), 3u);
  EXPECT_EQ(judged[0].lane, 1);
  EXPECT_EQ(judged[0].type, EatType::SHIT);
  EXPECT_NEAR(judged[0].offsetMs, 200, 1e-3);
  EXPECT_EQ(judged[1].lane, 0);
  EXPECT_EQ(judged[1].type, EatType::GOOD);
  EXPECT_EQ(judged[2].lane, 3);
  EXPECT_EQ(judged[2].type, EatType::SICK);
  EXPECT_NEAR(judged[2].atMs, kHoldEndMs, 1e-3) << "the end of the tail, not the frame that saw it";
  EXPECT_EQ(Tally().score, 0 + 100 + 200) << "SHIT at score 0 costs nothing";
  for (int lane : {0, 1, 3}) {
    EXPECT_FALSE(lanes.masks[static_cast<size_t>(lane)]->Enabled());
    EXPECT_TRUE(lanes.controller->listNoteItem[static_cast<size_t>(lane)].empty());
  }
  EXPECT_EQ(lanes.notePool->OutCount(), 0u);
}

TEST_F(LaneTest, APressJustBeforeTheMissLineIsJudgedEvenWhenItsFrameComesAfter) {
  // The tap is missed at 979.2; the key goes down at 975 and the frame that handles it is at 1000.
  Start({Tap(0, 0)});
  RunUntil(1100, {Key(true, "A", At(975))}, 0.05);
  ASSERT_EQ(judged.size(), 1u);
  EXPECT_EQ(judged[0].type, EatType::SHIT);
  EXPECT_EQ(Tally().miss, 0);
}

TEST_F(LaneTest, APressJustAfterTheNoteBecameHittableCountsBeforeAnyFrameSawIt) {
  // Frames at 700 and 750; the note becomes hittable at 729.2 and the key goes down at 740: the
  // notes were last stepped at 700, so the press first brings them to its own moment.
  Start({Tap(0, 3)});
  RunUntil(760, {Key(true, "Right", At(740))}, 0.05);
  ASSERT_EQ(judged.size(), 1u);
  EXPECT_EQ(judged[0].type, EatType::BAD) << "194 units before the line";
}

TEST_F(LaneTest, PressesDeliveredAFrameLateAreJudgedAtTheirStampsAtEveryFrameRate) {
  // Presses reach the game one frame after the frame whose interval holds their stamps (as a script
  // watching the track stamps them), so the lanes may only settle misses up to the previous frame.
  // Two lanes, a note every 125 ms (250 ms apart on a lane): a press late in the SHIT zone (up to
  // 130 ms after the line; the miss line is at 138.1) comes when a frame has already passed the miss
  // line, and judged against the notes at frame time it would miss its note and hit the next one.
  struct Rate {
    double dt, jitter;
  };
  for (const Rate rate :
       {Rate{1.0 / 30, 0.010}, Rate{1.0 / 20, 0.004}, Rate{1.0 / 144, 0.002}, Rate{1.0 / 240, 0.001}}) {
    SCOPED_TRACE(testing::Message() << "frame " << rate.dt * 1000 << " ms +- " << rate.jitter * 1000);
    judged.clear();
    lanes.controller->tally = {};
    std::vector<Note> notes;
    std::vector<double> scripted;
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> offset(-100, 130), jitter(-rate.jitter, rate.jitter);
    for (int i = 0; i < 48; ++i) {
      notes.push_back(Tap(static_cast<float>(125 * i), i % 2));
      scripted.push_back(i % 6 == 5 ? 105 + 25 * offset(rng) / 230 + 12 : offset(rng));  // some deep in late SHIT
    }
    const double base = clock.Started() ? clock.SpawnMs() + 2000 : 0;
    for (Note& n : notes) n.time += static_cast<float>(base);
    Start(notes, static_cast<float>(base));
    frames.Runtime().AllowLateStamps(true);  // what arrives may be stamped as early as the previous frame
    std::vector<engine::input::InputEvent> waiting;
    for (size_t i = 0; i < notes.size(); ++i) {
      const double press = At(notes[i].time + kHitLineMs + scripted[i]);
      waiting.push_back(Key(true, i % 2 ? "S" : "A", press));
      waiting.push_back(Key(false, i % 2 ? "S" : "A", press + 0.002));
    }
    while (clock.SpawnMs() < base + 125 * 48 + 1200) {
      std::vector<engine::input::InputEvent> late;  // stamped up to the previous frame
      for (auto it = waiting.begin(); it != waiting.end();)
        if (it->time <= Now()) late.push_back(*it), it = waiting.erase(it);
        else ++it;
      Frame(rate.dt + jitter(rng), std::move(late));
    }
    frames.Runtime().AllowLateStamps(false);
    ASSERT_EQ(judged.size(), notes.size());
    int deepLate = 0;
    for (const Judgement& j : judged) {
      // Judged in press order: the note is the one whose hit line the offset is measured from.
      const double at = (j.atMs - j.offsetMs - kHitLineMs - base) / 125;
      const auto i = static_cast<size_t>(std::lround(at));
      ASSERT_NEAR(at, static_cast<double>(i), 1e-3) << "a note's own hit line";
      ASSERT_LT(i, notes.size());
      EXPECT_NE(j.type, EatType::MISS) << "note " << i;
      EXPECT_NEAR(j.offsetMs, scripted[i], 1e-3) << "note " << i;
      if (scripted[i] > 104.2) {
        ++deepLate;
        EXPECT_EQ(j.type, EatType::SHIT) << "note " << i;
      }
    }
    EXPECT_GE(deepLate, 8);
    EXPECT_EQ(Tally().miss, 0);
  }
}

TEST_F(LaneTest, TheVisualOffsetDrawsNotesAheadByExactlyItsValueAndLeavesJudgingAlone) {
  lanes.spawner->visualOffsetMs = 25;
  Start({Tap(0, 0)});
  RunUntil(800);
  const NoteItem* n = lanes.controller->listNoteItem[0].front();
  const battle::ScreenMetrics m = lanes.spawner->metrics;
  EXPECT_NEAR(-n->node().localPosition.y, battle::DepthAt(clock.SpawnMs() + 25, m), 1e-3) << "drawn 25 ms on";
  EXPECT_NEAR(n->DepthAt(clock.SpawnMs()), battle::DepthAt(clock.SpawnMs(), m), 1e-6);
  RunUntil(1000, {Key(true, "A", At(kHitLineMs + 10))});
  ASSERT_EQ(judged.size(), 1u);
  EXPECT_NEAR(judged[0].offsetMs, 10, 1e-3) << "judged on the clock, not on the drawing";
}

TEST_F(LaneTest, AMissCountsReturnsThePlayerToIdleAndFlashesItGrey) {
  Start({Tap(0, 1)});
  bf->Play("2", true);
  RunUntil(979.2 + 1);
  ASSERT_EQ(judged.size(), 1u);
  EXPECT_EQ(judged[0].type, EatType::MISS);
  EXPECT_EQ(Tally().miss, 1);
  EXPECT_NEAR(Tally().health, 4.95f, 1e-5);
  EXPECT_EQ(Tally().score, 0);
  EXPECT_EQ(bf->statePlaying, "idle");
  RunFor(0.3);
  EXPECT_FLOAT_EQ(Material(bf, "_OutlineAlpha"), 1);
  EXPECT_FLOAT_EQ(Material(bf, "_HsvSaturation"), 0);
  EXPECT_FLOAT_EQ(Material(gf, "_OutlineAlpha"), 0) << "only the player's own material flashes";
  RunFor(0.8);
  EXPECT_FLOAT_EQ(Material(bf, "_OutlineAlpha"), 0);
  EXPECT_FLOAT_EQ(Material(bf, "_HsvSaturation"), 1);
  EXPECT_TRUE(lanes.controller->listNoteItem[1].empty());
}

TEST_F(LaneTest, AHitPlaysThePoseFlashesAndShowsAPooledJudgementPicture) {
  Start({Tap(0, 2), Tap(600, 2), Tap(0, 3, /*gf*/ true)});
  const int tapsBefore = engine::input::Haptics::Instance().TapCount();
  RunUntil(kHitLineMs + 20, {Key(true, "Up", At(kHitLineMs)), Key(true, "Right", At(kHitLineMs))});
  RunFor(0.05);
  ASSERT_EQ(judged.size(), 2u);
  EXPECT_EQ(engine::input::Haptics::Instance().TapCount(), tapsBefore + 2);
  EXPECT_EQ(bf->statePlaying, "2");
  EXPECT_EQ(gf->statePlaying, "3") << "the side character sings its own note";
  EXPECT_GT(Material(bf, "_ChromAberrAmount"), 0);
  EXPECT_FLOAT_EQ(Material(gf, "_ChromAberrAmount"), 0) << "a side-character hit does not flash";
  ObjectPool* pool = lanes.eatPools[2];
  ASSERT_EQ(pool->OutCount(), 1u);
  engine::Node* picture = pool->node().Child(pool->node().ChildCount() - 1);
  EXPECT_EQ(picture->GetComponent<engine::ui::Image>()->sprite, lanes.controller->listEatEffectSprite[0]);
  RunFor(0.25);
  EXPECT_FLOAT_EQ(Material(bf, "_ChromAberrAmount"), 0) << "0.1 s out, 0.1 s back";
  EXPECT_GT(picture->localPosition.y, 10);
  RunFor(0.3);
  EXPECT_EQ(pool->OutCount(), 0u) << "back in the pool once faded";
  EXPECT_NEAR(picture->GetComponent<engine::ui::Image>()->color.a, 0, 1e-3);
  // The second note of lane 2 reuses the picture.
  RunUntil(600 + kHitLineMs + 60, {Key(true, "W", At(600 + kHitLineMs + 40))});
  EXPECT_EQ(judged.back().type, EatType::GOOD);
  EXPECT_EQ(pool->CreatedCount(), 1u);
}

TEST_F(LaneTest, ATapPassingUnderAHeldLongNoteIsMissedWithoutEndingTheHold) {
  // Lane 0 holds a long note from 841.1; a tap due at 300 on the same lane passes under the held
  // tail and is missed at 1279.2; the hold goes on and ends at 1854.2.
  Start({Hold(0, 0), Tap(300, 0)});
  RunUntil(2000, {Key(true, "A", At(kHitLineMs))});
  ASSERT_EQ(judged.size(), 2u);
  EXPECT_EQ(judged[0].type, EatType::MISS);
  EXPECT_NEAR(judged[0].atMs, 300 + 1880 / 1.92, 1e-3);
  EXPECT_TRUE(judged[1].hold);
  EXPECT_EQ(judged[1].type, EatType::SICK);
  EXPECT_TRUE(lanes.controller->listNoteItem[0].empty());
  EXPECT_EQ(lanes.notePool->OutCount(), 0u);
}

TEST_F(LaneTest, OnScreenLaneButtonsPressAndReleaseWithTheirOwnTimestamps) {
  Start({Hold(0, 2)});
  const engine::Vec2 lane2 = {battle::kLaneWidth * 2.5f, 600};
  auto pointer = [](engine::input::EventType t, engine::Vec2 p, double time) {
    engine::input::InputEvent e;
    e.type = t;
    e.position = p;
    e.time = time;
    return e;
  };
  RunUntil(kHitLineMs + 30, {pointer(engine::input::EventType::PointerDown, lane2, At(kHitLineMs + 10))});
  EXPECT_TRUE(lanes.masks[2]->Enabled());
  RunUntil(kHitLineMs + 900, {pointer(engine::input::EventType::PointerUp, lane2, At(kHitLineMs + 10 + 800))});
  ASSERT_EQ(judged.size(), 1u);
  EXPECT_EQ(judged[0].lane, 2);
  EXPECT_EQ(judged[0].type, EatType::SICK);
  EXPECT_NEAR(judged[0].offsetMs, 800, 1e-3) << "held from its press stamp to its release stamp";
}

TEST_F(LaneTest, KeysWhilePausedAreDroppedAndFocusLossReleasesHeldLanes) {
  GameConfig::BattlePause = true;
  Frame(kDt, {Key(true, "S", Now())});
  EXPECT_EQ(lanes.receptors[1]->CurrentState(), "Note0 1") << "no feedback while paused";
  GameConfig::BattlePause = false;
  //   841.1 + 5 "Down" goes down ("S", still held since the pause, cannot press again) ... 1441.1 focus lost
  Start({Hold(0, 1)});
  RunUntil(kHitLineMs + 30, {Key(true, "S", At(kHitLineMs)), Key(true, "Down", At(kHitLineMs + 5))});
  EXPECT_TRUE(judged.empty());
  EXPECT_EQ(lanes.controller->listNoteItem[1].front()->status, NoteItemStatus::EATING);
  EXPECT_NEAR(lanes.controller->listTimeClick[1], kHitLineMs + 5, 1e-3);
  engine::input::InputEvent lost;
  lost.type = engine::input::EventType::FocusLost;
  lost.time = At(kHitLineMs + 600);
  RunUntil(kHitLineMs + 700, {lost});
  ASSERT_EQ(judged.size(), 1u);
  EXPECT_EQ(judged[0].type, EatType::GOOD) << "released at the focus loss, 595 of 1000 ms";
  EXPECT_NEAR(judged[0].offsetMs, 595, 1e-3);
}

class ReceptorScaleTest : public LaneTest, public ::testing::WithParamInterface<std::pair<int, float>> {
 protected:
  void SetUp() override {
    noteSkin = GetParam().first;
    LaneTest::SetUp();
  }
};

TEST_P(ReceptorScaleTest, PressScalesTheReceptorPerSkinAndReleaseEasesItBackToOne) {
  engine::Node& receptor = lanes.receptors[0]->node();
  Frame(kDt, {Key(true, "A", Now())});
  RunFor(0.15);
  EXPECT_FLOAT_EQ(receptor.localScale.x, GetParam().second);
  Frame(kDt, {Key(false, "A", Now())});
  EXPECT_EQ(lanes.receptors[0]->CurrentState(), fmt::format("Note{} 0", noteSkin));
  RunFor(0.15);
  EXPECT_FLOAT_EQ(receptor.localScale.x, 1);
}

INSTANTIATE_TEST_SUITE_P(Skins, ReceptorScaleTest,
                         ::testing::Values(std::pair{0, 1.2f}, std::pair{11, 1.8f}, std::pair{20, 1.5f},
                                           std::pair{30, 1.2f}));

// The player's scroll speed and direction change only how notes are drawn: the same scripted presses
// (taps at chosen offsets from the hit line, a hold released early) and a rebound lane key are judged
// the same at 0.5x, 1x and 3x, falling or rising.
struct Scroll {
  float speed;
  bool up;
};
void PrintTo(const Scroll& s, std::ostream* os) { *os << s.speed << (s.up ? "x up" : "x down"); }

// A node's rectangle on the canvas (vertical extent), and whether it shows upright (not turned over).
struct Placed {
  float bottom, top;
  bool upright;
};
Placed OnCanvas(const engine::Node& n) {
  const auto* rt = n.GetComponent<engine::ui::RectTransform>();
  const engine::Rect r = rt->LocalRect();
  const glm::mat4 m = rt->CanvasMatrix();
  const float a = (m * glm::vec4(0, r.y, 0, 1)).y, b = (m * glm::vec4(0, r.y + r.h, 0, 1)).y;
  return {std::min(a, b), std::max(a, b), b > a};
}

class ScrollTest : public LaneTest, public ::testing::WithParamInterface<Scroll> {
 protected:
  void SetUp() override {
    PlayerSettings::Current().SetScrollSpeed(GetParam().speed);
    PlayerSettings::Current().scrollUp = GetParam().up;
    ASSERT_EQ(PlayerSettings::Current().BindKey(3, 0, "J"), PlayerSettings::Bind::Bound);
    LaneTest::SetUp();
  }
  void TearDown() override {
    LaneTest::TearDown();
    PlayerSettings::Current().ResetToDefaults();
  }
};

TEST_P(ScrollTest, JudgingIsTheSameAtEverySpeedAndDirection) {
  //   offset from the line, ms: -100 BAD   -60 GOOD   -30 SICK   0 SICK   20 SICK   50 GOOD   90 BAD
  //   a hold of 1000 ms released after 600 -> GOOD; D no longer plays lane 3 (J does)
  const double offsets[] = {-100, -60, -30, 0, 20, 50, 90};
  const EatType expected[] = {EatType::BAD,  EatType::GOOD, EatType::SICK, EatType::SICK,
                              EatType::SICK, EatType::GOOD, EatType::BAD};
  static const char* keys[] = {"A", "S", "W", "J"};
  std::vector<Note> notes;
  for (int i = 0; i < 7; ++i) notes.push_back(Tap(400.f * static_cast<float>(i), i % 4));
  notes.push_back(Hold(3200, 1));
  Start(notes);
  std::vector<engine::input::InputEvent> presses;
  for (int i = 0; i < 7; ++i) {
    const double at = 400.0 * i + kHitLineMs + offsets[i];
    presses.push_back(Key(true, keys[i % 4], At(at)));
    presses.push_back(Key(false, keys[i % 4], At(at + 10)));
  }
  presses.push_back(Key(true, "S", At(3200 + kHitLineMs)));
  presses.push_back(Key(false, "S", At(3200 + kHitLineMs + 600)));
  presses.push_back(Key(true, "D", At(2 * 400 + kHitLineMs - 200)));  // a key of no lane now
  std::stable_sort(presses.begin(), presses.end(), [](auto& a, auto& b) { return a.time < b.time; });

  // Drawn where the speed says, judged where the clock says: 300 ms after its spawn a note is
  // (841.1 - 300) x 1.92 units short of the line, times the speed.
  RunUntil(300);
  const NoteItem* first = lanes.controller->listNoteItem[0].front();
  const battle::ScreenMetrics m = lanes.spawner->metrics;
  const float depth = first->DepthAt(clock.SpawnMs());
  EXPECT_NEAR(-first->node().localPosition.y, battle::ShownDepth(depth, m, GetParam().speed), 1e-3);
  EXPECT_EQ(lanes.root->localScale.y, GetParam().up ? -1.f : 1.f);
  // The receptors and the press effects around them: on screen, clear of the heads-up band (rising
  // notes put them near the top), upright before and after presses (which scale them).
  const float H = m.H;
  auto checkPlacement = [&](const char* when) {
    for (int lane = 0; lane < 4; ++lane) {
      const Placed receptor = OnCanvas(lanes.receptors[static_cast<size_t>(lane)]->node());
      const float hitLine = (receptor.bottom + receptor.top) / 2;
      EXPECT_TRUE(receptor.upright) << when << ", lane " << lane;
      // The press effects (turned at random) are twice a receptor's size about the same centre.
      EXPECT_GE(hitLine - battle::kReceptorSize, 0) << when;
      EXPECT_LE(hitLine + battle::kReceptorSize, H - battle::kHudBand + 1e-3f) << when;
      EXPECT_NEAR(hitLine, GetParam().up ? H - battle::UpscrollHitLineDepth() : H - battle::HitLineDepth(m), 0.5f)
          << when;
    }
  };
  checkPlacement("at rest");

  RunUntil(6000, presses);
  checkPlacement("after the presses");
  ASSERT_EQ(judged.size(), 8u);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(judged[static_cast<size_t>(i)].type, expected[i]) << "press " << i;
    EXPECT_NEAR(judged[static_cast<size_t>(i)].offsetMs, offsets[i], 1e-3) << "press " << i;
  }
  EXPECT_EQ(judged[7].type, EatType::GOOD);
  EXPECT_NEAR(judged[7].offsetMs, 600, 1e-3);
  EXPECT_EQ(Tally().score, 200 * 3 + 100 * 3 - 20) << "the first BAD came at score 0 and cost nothing";
}

INSTANTIATE_TEST_SUITE_P(SpeedsAndDirections, ScrollTest,
                         ::testing::Values(Scroll{0.5f, false}, Scroll{1.f, false}, Scroll{3.f, false},
                                           Scroll{0.5f, true}, Scroll{1.f, true}, Scroll{3.f, true}));

}  // namespace
