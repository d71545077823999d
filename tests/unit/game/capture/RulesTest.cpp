// The recording scenes' rules: count cycles, volumes and spreads, the crowd layout, phrases, icon
// states and scales, and the sound scene's automatic sequence.
#include "game/capture/CaptureRules.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using namespace capture;

// Times and lengths are in seconds here, unlike the millisecond notes of the battle tests.
Note N(float time, int direct, float length = 0.5f) {
  Note n;
  n.time = time;
  n.direct = direct;
  n.length = length;
  return n;
}

TEST(CaptureRules, CountsCycleAndUnknownCountsRestart) {
  std::vector<int> xx{1}, delay{1};
  // Feeds the latest count back in, so five steps walk the whole cycle and return to 1.
  for (int i = 0; i < 5; ++i) xx.push_back(NextCountXX(xx.back()));
  for (int i = 0; i < 6; ++i) delay.push_back(NextCountDelay(delay.back()));
  EXPECT_EQ(xx, (std::vector<int>{1, 2, 5, 20, 100, 1}));
  EXPECT_EQ(delay, (std::vector<int>{1, 2, 20, 100, 400, 1600, 1}));
  // The two cycles restart at different places: an unknown count gives 100 here, but 1 in the
  // delay scene.
  EXPECT_EQ(NextCountXX(7), 100) << "an unknown count goes to the first count";
  EXPECT_EQ(NextCountDelay(7), 1);
}

TEST(CaptureRules, VolumesAndSpreadsByCount) {
  struct Row {
    int number;
    float volume;
    double spread;  // with a 0.3 s clip
  };
  // With one copy the spread is the clip's length but at least 0.5 s, so the 0.3 s clip gives 0.5.
  // The larger counts have spreads of their own, from 1 s up to 3 s.
  for (const Row& r : {Row{1, 1, 0.5}, Row{2, 1, 1}, Row{5, 0.5f, 1}, Row{20, 0.5f, 1}, Row{100, 0.15f, 1.5},
                       Row{400, 0.15f, 2}, Row{1600, 0.15f, 3}}) {
    EXPECT_FLOAT_EQ(VolumeXX(r.number), r.volume) << r.number;
    EXPECT_DOUBLE_EQ(SpreadDelaySec(r.number, 0.3), r.spread) << r.number;
  }
  EXPECT_DOUBLE_EQ(SpreadDelaySec(1, 1.7), 1.7) << "one copy: the clip's length when longer than 0.5 s";
}

TEST(CaptureRules, CrowdLayoutFillsTheAreaWithoutOverlap) {
  // Spans x from -5 to 5 and y from -8 to 8, so its centre is the origin and its surface is 160.
  const engine::Rect area{-5, -8, 10, 16};
  for (int count : {1, 2, 5, 20, 100, 400, 1600}) {
    const CrowdLayout l = LayoutCrowd(count, area);
    ASSERT_EQ(static_cast<int>(l.anchors.size()), count);
    // Anchors are cell centres, so half a cell is added on either side before comparing with the
    // edges.
    for (const engine::Vec2& p : l.anchors) {
      EXPECT_GE(p.x - l.cell.x / 2, area.x - 1e-4f) << count;
      EXPECT_LE(p.x + l.cell.x / 2, area.x + area.w + 1e-4f) << count;
      EXPECT_GE(p.y - l.cell.y / 2, area.y - 1e-4f) << count;
      EXPECT_LE(p.y + l.cell.y / 2, area.y + area.h + 1e-4f) << count;
    }
    // Two cells are apart when they are separated along at least one axis. Pairs are compared only
    // up to 100 copies (4950 pairs); 1600 copies would need more than a million.
    for (size_t i = 0; i < l.anchors.size(); ++i)
      for (size_t j = i + 1; j < l.anchors.size() && count <= 100; ++j)
        EXPECT_TRUE(std::abs(l.anchors[i].x - l.anchors[j].x) >= l.cell.x - 1e-4f ||
                    std::abs(l.anchors[i].y - l.anchors[j].y) >= l.cell.y - 1e-4f)
            << count << ": copies " << i << " and " << j << " overlap";
    // The cells are nearly as large as the area shared out allows (sqrt(160 / count) for squares)
    // once there are enough of them.
    if (count >= 100) { EXPECT_GT(std::min(l.cell.x, l.cell.y), 0.9f * std::sqrt(160.f / count)) << count; }
  }
  const CrowdLayout one = LayoutCrowd(1, area);
  EXPECT_FLOAT_EQ(one.anchors[0].x, 0);
  EXPECT_FLOAT_EQ(one.anchors[0].y, 0);
  EXPECT_TRUE(LayoutCrowd(0, area).anchors.empty());
}

TEST(CaptureRules, GroupsWrapFlattenAndStartsShift) {
  EXPECT_EQ(WrapSection(2, 3), 2);
  EXPECT_EQ(WrapSection(3, 3), 0) << "past the last group: the first";
  // With no groups at all the answer is 0, so the wrap must not divide by the count.
  EXPECT_EQ(WrapSection(0, 0), 0);

  std::vector<std::vector<Note>> groups;
  // Group g holds notes at 2g and 2g + 1 seconds, so the tenth group (g = 9) ends with the note at
  // 19.
  for (int g = 0; g < 12; ++g) groups.push_back({N(g * 2.f, 0), N(g * 2.f + 1, 1)});
  const std::vector<Note> ten = Flatten(groups, 10);
  ASSERT_EQ(ten.size(), 20u) << "the first 10 groups";
  EXPECT_FLOAT_EQ(ten.back().time, 19);
  // Asking for more groups than there are gives all 12, two notes each.
  EXPECT_EQ(Flatten(groups, 40).size(), 24u);

  EXPECT_DOUBLE_EQ(ShiftedStart(1.0, -0.075), 0.925);
  // 0.05 - 0.075 would be -0.025, which is held at 0.
  EXPECT_DOUBLE_EQ(ShiftedStart(0.05, -0.075), 0.0) << "never before the clip's start";
}

TEST(CaptureRules, OpeningPhraseIsTheFirstGroupCutAtAFewSeconds) {
  // The empty group is skipped. The first note is at 10, so the cut falls at 12: 11.9 stays and
  // 12.5 goes.
  const std::vector<std::vector<Note>> groups = {
      {}, {N(10, 0), N(10.5f, 1, 1.2f), N(11.9f, 2), N(12.5f, 3)}, {N(20, 1)}};
  const std::vector<Note> phrase = OpeningPhrase(groups, 2.0);
  ASSERT_EQ(phrase.size(), 3u) << "the first group that has notes, up to 2 s after its first";
  const Span span = PhraseSpan(phrase);
  EXPECT_DOUBLE_EQ(span.start, 10);
  // The three notes end at 10.5, 11.7 and 12.4. The long one in the middle does not end last, and
  // the end is a maximum over all of them.
  EXPECT_NEAR(span.end, 12.4, 1e-5) << "the end of the latest-ending note";
  EXPECT_TRUE(OpeningPhrase({}, 2.0).empty());
  EXPECT_DOUBLE_EQ(PhraseSpan({}).Length(), 0);
}

TEST(CaptureRules, IconStatesAndScalesFollowTheSkin) {
  // Lane 6 folds to 6 - 4 = 2.
  EXPECT_EQ(IconState(7, 6), "Note7 2") << "lanes fold by 4";
  EXPECT_EQ(IconClickState(0, 3), "Note0 3 click");
  EXPECT_EQ(IconEffectState(12, 4), "effect12 0");
  struct Row {
    int skin;
    float jump, settle;
  };
  for (const Row& r :
       {Row{4, 1.6f, 1.4f}, Row{12, 1.6f, 1.4f}, Row{13, 1.6f, 1.4f}, Row{21, 1.6f, 1.4f}, Row{20, 1.5f, 1.3f},
        Row{24, 1.5f, 1.3f}, Row{11, 1.8f, 1.6f}, Row{0, 1.2f, 1.0f}, Row{43, 1.2f, 1.0f}}) {
    EXPECT_FLOAT_EQ(SettleOf(r.skin).jump, r.jump) << r.skin;
    EXPECT_FLOAT_EQ(SettleOf(r.skin).settle, r.settle) << r.skin;
  }
  EXPECT_TRUE(LaneMatches(0, N(1, 4))) << "an extra note (direct 4) sits on lane 0";
  EXPECT_FALSE(LaneMatches(1, N(1, 0)));
  // The wait is the note's length but at least 0.5 s: 0.2 gives 0.5 and 0.8 stays 0.8.
  EXPECT_DOUBLE_EQ(NextGroupDelaySec(N(1, 0, 0.2f)), 0.5);
  EXPECT_NEAR(NextGroupDelaySec(N(1, 0, 0.8f)), 0.8, 1e-6);
}

TEST(CaptureRules, AutomaticSequenceByCount) {
  // A sequence is a list of waits, some of which start a play. This counts the plays and the next
  // lambda adds up the waits.
  auto plays = [](const std::vector<AutoStep>& s) {
    return std::count_if(s.begin(), s.end(), [](const AutoStep& a) { return a.play; });
  };
  auto total = [](const std::vector<AutoStep>& s) {
    return std::accumulate(s.begin(), s.end(), 0.0, [](double t, const AutoStep& a) { return t + a.waitSec; });
  };
  EXPECT_EQ(plays(AutoSequence(1, 2)), 1);
  EXPECT_DOUBLE_EQ(total(AutoSequence(1, 2)), 3);
  for (int n : {2, 5}) {
    EXPECT_EQ(plays(AutoSequence(n, 2)), 3) << n;
    EXPECT_DOUBLE_EQ(total(AutoSequence(n, 2)), 9) << n;
  }
  for (int n : {20, 100}) {
    EXPECT_EQ(plays(AutoSequence(n, 2)), 9) << n;
    // With a 2 s clip, half a clip is 1 s, so the whole sequence lasts 3 + 3 + 6 + 3 = 15 s.
    EXPECT_DOUBLE_EQ(total(AutoSequence(n, 2)), 3 + 3 + 6 * 1.0 + 3) << n << ": six plays half a clip apart";
  }
  EXPECT_EQ(AfterSequence(1, false, "coward"), AutoNext::NextCount);
  EXPECT_EQ(AfterSequence(1, true, "coward"), AutoNext::NextSong) << "count 1 right after a full cycle";
  EXPECT_EQ(AfterSequence(100, false, "coward"), AutoNext::NextCount);
  // Stopping takes both the count 100 and the song "z": the same count with another song, or "z"
  // at count 20, goes on to the next count.
  EXPECT_EQ(AfterSequence(100, false, "z"), AutoNext::Stop);
  EXPECT_EQ(AfterSequence(20, false, "z"), AutoNext::NextCount);
}

}  // namespace
