// The sound test's voices: every letter speaks briefly, and every snippet of the long clip the
// "charles" characters play starts on a sung note.
#include "contentgen_music/AlphabetVoices.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace contentgen::music;

// Root mean square of the left channel from `startSec` for `lengthSec`.
double Rms(const StereoBuffer& sound, double startSec, double lengthSec) {
  const auto from = static_cast<size_t>(startSec * kSampleRate);
  const auto to = std::min(sound.Frames(), static_cast<size_t>((startSec + lengthSec) * kSampleRate));
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(sound.left[i]) * sound.left[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
}

TEST(AlphabetVoices, LettersSpeakBrieflyAndEveryCharlesSnippetStartsOnANote) {
  ASSERT_EQ(AlphabetVoicePaths().size(), 27u);
  for (char c = 'a'; c <= 'z'; ++c) {
    SCOPED_TRACE(c);
    const StereoBuffer voice = RenderAlphabetVoice(std::string("Sounds/Alphabet/") + c);
    ASSERT_GT(voice.Frames(), 0u);
    EXPECT_LT(voice.Frames(), static_cast<size_t>(1.5 * kSampleRate));
    EXPECT_GT(Rms(voice, 0, 0.2), 0.02) << "the name starts at once";
  }
  const StereoBuffer charles = RenderAlphabetVoice("Sounds/Alphabet/charles");
  ASSERT_GT(charles.Frames(), static_cast<size_t>(16.6 * kSampleRate));
  for (double start : {16.41175, 12.0, 12.70588, 13.23529, 13.05881}) {
    SCOPED_TRACE(start);
    EXPECT_GT(Rms(charles, start, 0.15), 0.02);
  }
  EXPECT_EQ(RenderAlphabetVoice("Sounds/Alphabet/ab").Frames(), 0u);
  EXPECT_EQ(RenderAlphabetVoice("Sounds/countdown3").Frames(), 0u);
}

}  // namespace
