// The OpenAL backend, playing the game's clips (through OpenAL Soft's wave
// writer, so it runs without a sound card).
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "content/content.h"
#include "platform/openal/openal_audio.h"
#include "skip_or_fail.h"

namespace desktop_test {
namespace {

using namespace engine;

class OpenAl : public ::testing::Test {
 protected:
  void SetUp() override {
    wav_ = ::testing::TempDir() + "jellyrun_audio_test.wav";
    conf_ = ::testing::TempDir() + "jellyrun_alsoft.conf";
    // The unnamed stream closes at the end of this statement, so the configuration is complete on
    // disk before the backend is opened. The variable that names it must also be set by then.
    std::ofstream(conf_) << "drivers=wave\n[wave]\nfile=" << wav_ << "\n";
    setenv("ALSOFT_CONF", conf_.c_str(), 1);
    std::string warning;
    jelly::registerContent();
    audio_ = makeOpenAlAudio(warning);
    if (!audio_) SKIP_OR_FAIL(Tool, "OpenAL Soft's wave writer is not available: " + warning);
  }
  void TearDown() override {
    // The backend goes first, because its device writes to the wave file until it is closed.
    audio_.reset();
    std::remove(wav_.c_str());
    std::remove(conf_.c_str());
  }
  // Waits (at most 10 s) until the voice has finished.
  bool waitUntilDone(int voice) {
    for (int i = 0; i < 1000 && audio_->playing(voice); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Asked once more after the loop, so a voice that never ends gives false instead of hanging
    // the test.
    return !audio_->playing(voice);
  }
  std::string wav_, conf_;
  std::unique_ptr<AudioBackend> audio_;
};

TEST_F(OpenAl, PlaysClipsByNameAndGivesNoVoiceForUnknownOnes) {
  EXPECT_EQ(audio_->play("no such clip", false, 1), 0);
  const int hit = audio_->play("hit", false, 1);
  ASSERT_NE(hit, 0);
  EXPECT_TRUE(audio_->playing(hit));
  EXPECT_TRUE(waitUntilDone(hit));
  audio_.reset();   // closes the device, which finishes the file
  std::ifstream in(wav_, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 44u + 1000u);
  int loud = 0;
  // Skips 44 bytes for the header, then joins each pair of bytes low byte first: 0x34, 0x12
  // becomes 0x1234, or 4660, which counts as loud. The cast brings back the sign, and an odd byte
  // at the end is ignored.
  for (size_t i = 44; i + 1 < bytes.size(); i += 2) {
    const int16_t sample = static_cast<int16_t>((uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i]));
    loud += std::abs(sample) > 2000;
  }
  EXPECT_GT(loud, 100) << "the hit is in the output";
}

TEST_F(OpenAl, StopEndsOneVoiceAndPauseHoldsThemAll) {
  const int music = audio_->play("soundtrack", true, 0.5f);
  const int blip = audio_->play("point", false, 1);
  ASSERT_NE(music, 0);
  ASSERT_NE(blip, 0);
  EXPECT_NE(music, blip);

  audio_->setPaused(true);
  EXPECT_TRUE(audio_->playing(music)) << "a paused sound still counts as playing";
  // A clip started during the pause must get a voice that counts as playing at once.
  const int duringPause = audio_->play("click", false, 1);
  EXPECT_TRUE(audio_->playing(duringPause));
  audio_->setPaused(false);
  EXPECT_TRUE(audio_->playing(music));

  // The music loops and would not end by itself, so only stop() can make it finish here, while the
  // blip runs out on its own.
  audio_->stop(music);
  EXPECT_FALSE(audio_->playing(music));
  EXPECT_TRUE(waitUntilDone(blip));
  EXPECT_FALSE(audio_->playing(blip));
}

TEST_F(OpenAl, ManyOneShotsReuseTheSourcePoolAndKeepTheMusic) {
  const int music = audio_->play("soundtrack", true, 0.5f);
  int last = 0;
  // The clips start without waiting for one another, so they compete for sources. The looping
  // music must not be the one that is taken.
  for (int i = 0; i < 64; ++i) last = audio_->play("click", false, 0.2f);
  EXPECT_NE(last, 0) << "the oldest one-shot gives way";
  EXPECT_TRUE(audio_->playing(music));
}

// Opening makes no samples; prepare() makes one clip a call in registration
// order, and a clip played before its turn is made at once; none twice.
TEST_F(OpenAl, MakesEachClipOnceAPrepareAtATimeOrWhenFirstPlayed) {
  // Static, so the generators can count without a capture and the counters outlive the test, as
  // the registered clips may. They are set to zero by hand because a repeated run keeps the old
  // counts.
  static int made[2];
  made[0] = made[1] = 0;
  registerClip({"prepare_probe_a", 22050, [] { return ++made[0], std::vector<int16_t>(2205, 3000); }});
  registerClip({"prepare_probe_b", 22050, [] { return ++made[1], std::vector<int16_t>(2205, 3000); }});
  std::string warning;
  // The old backend is closed before the new one is made. A plain assignment would open the second
  // while the first still held the wave file.
  audio_.reset();
  audio_ = makeOpenAlAudio(warning);
  ASSERT_TRUE(audio_) << warning;
  EXPECT_EQ(made[0] + made[1], 0);

  EXPECT_NE(audio_->play("prepare_probe_b", false, 0.1f), 0);
  EXPECT_EQ(made[1], 1);
  const auto& clips = registeredClips();
  const size_t turnOfA = static_cast<size_t>(std::find_if(clips.begin(), clips.end(), [](const auto& c) {
                                                return c.name == "prepare_probe_a";
                                              }) - clips.begin());
  // Uses up the turns of the clips registered before probe a. With six of them, six calls leave
  // its count at 0 and the seventh raises it to 1.
  for (size_t i = 0; i < turnOfA; ++i) audio_->prepare();
  EXPECT_EQ(made[0], 0) << "one clip a call, the earlier ones first";
  audio_->prepare();
  EXPECT_EQ(made[0], 1);
  // Runs past the last clip on purpose: the turn of probe b comes after it was already played, and
  // neither count may grow.
  for (size_t i = 0; i < clips.size(); ++i) audio_->prepare();
  EXPECT_NE(audio_->play("prepare_probe_a", false, 0.1f), 0);
  EXPECT_NE(audio_->play("prepare_probe_b", false, 0.1f), 0);
  EXPECT_EQ(made[0], 1);
  EXPECT_EQ(made[1], 1);
}

}  // namespace
}  // namespace desktop_test
