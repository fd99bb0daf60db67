// The game's synthesized sounds, as registered with the engine.
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "content/content.h"
#include "content/sound_synth.h"
#include "platform/audio.h"

namespace content_test {
namespace {

using namespace jelly;

// Root mean square of the samples in [from, to), in raw 16-bit units: 3 and 4 give sqrt(25 / 2),
// about 3.5. The divisor is at least 1, so an empty range gives 0 instead of dividing by zero.
double rms(const std::vector<int16_t>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(std::max<size_t>(to - from, 1)));
}

TEST(SoundSynthesis, EveryClipIsAudibleAndOfItsLength) {
  struct Case {
    const char* name;
    double minSeconds, maxSeconds;
  } cases[] = {
      {"soundtrack", 8, 16},
      {"point",      0.05, 0.5},
      {"hit",        0.1, 0.8},
      {"click",      0.01, 0.1},
      {"lane",       0.03, 0.15},
      {"turn",       0.03, 0.15},
  };
  registerContent();
  const std::vector<engine::ClipDefinition>& clips = engine::registeredClips();
  // The table follows registration order, and the size check stops the test before cases[i] could
  // be read past its end.
  ASSERT_EQ(clips.size(), std::size(cases));
  for (size_t i = 0; i < clips.size(); ++i) {
    EXPECT_EQ(clips[i].name, cases[i].name);
    const std::vector<int16_t> samples = clips[i].generate();
    const double seconds = double(samples.size()) / clips[i].sampleRate;
    EXPECT_GE(seconds, cases[i].minSeconds) << cases[i].name;
    EXPECT_LE(seconds, cases[i].maxSeconds) << cases[i].name;
    EXPECT_GT(rms(samples, 0, samples.size()), 1000) << cases[i].name;
  }
}

// Every second of the music has sound, and its end runs into its start
// without a jump, so the loop has no click.
TEST(SoundSynthesis, TheSoundtrackLoopsSeamlessly) {
  const std::vector<int16_t> music = synthesizeSoundtrack();
  // Only whole seconds are measured; a shorter remainder at the end is left out.
  for (size_t s = 0; s + kSynthSampleRate <= music.size(); s += kSynthSampleRate)
    EXPECT_GT(rms(music, s, s + kSynthSampleRate), 1500) << "second " << s / kSynthSampleRate;
  // The seam from the last sample back to the first may be no larger than the biggest step between
  // neighbours within the music.
  int largestStep = 0;
  for (size_t i = 1; i < music.size(); ++i) largestStep = std::max(largestStep, std::abs(music[i] - music[i - 1]));
  EXPECT_LE(std::abs(music.front() - music.back()), largestStep);
}

TEST(SoundSynthesis, OneShotsFadeOutToSilence) {
  for (const auto& clip : {synthesizePoint(), synthesizeHit(), synthesizeClick(), synthesizeLane(), synthesizeTurn()}) {
    const size_t n = clip.size();
    // For 1000 samples this compares 900 to 999 with 0 to 249. The comparison is strict, so a
    // silent or empty clip fails too.
    EXPECT_LT(rms(clip, n - n / 10, n), rms(clip, 0, n / 4) * 0.2);
  }
}

}  // namespace
}  // namespace content_test
