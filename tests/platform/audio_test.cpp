// Audio sources and the global pause, through the headless backend and a
// backend that counts what reaches it.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/engine.h"

using engine::AudioCall;
using engine::AudioListener;
using engine::AudioSource;

namespace {

// Exercises audio sources and the global pause through the headless backend, whose recorded calls
// are flattened here to text such as "play hit", and through a counting backend. Sources talk to
// whichever backend is installed for the whole process, so the fixture puts the headless one back
// and clears its record around each test. Comparing whole lists of calls catches extra calls as
// well as missing ones.
std::vector<std::string> callNames() {
  std::vector<std::string> names;
  for (const AudioCall& c : engine::headlessAudioCalls()) names.push_back(c.what + (c.clip.empty() ? "" : " " + c.clip));
  return names;
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setAudioBackend(nullptr);
    engine::Engine::reset();
    engine::clearHeadlessAudioCalls();
  }
  void TearDown() override {
    // The Counts a test made on its stack are gone by now, and a counting backend would still
    // refer to them if the reset stopped a voice through it.
    engine::setAudioBackend(nullptr);  // before anything else talks to a test's backend
    engine::Engine::reset();
    engine::clearHeadlessAudioCalls();
  }

  AudioSource& source(const char* clip, bool loop) {
    auto& s = engine::CreateObject(clip).AddComponent<AudioSource>();
    s.clip = clip;
    s.loop = loop;
    return s;
  }
};

TEST_F(AudioTest, ALoopPlaysUntilStoppedAndAOneShotIsOverAtOnce) {
  AudioSource& music = source("soundtrack", true);
  AudioSource& hit = source("hit", false);
  EXPECT_FALSE(music.isPlaying());

  music.Play();
  hit.Play();
  EXPECT_TRUE(music.isPlaying());
  EXPECT_FALSE(hit.isPlaying());
  // The one-shot already reads as not playing, so only the count shows that it was started.
  EXPECT_EQ(hit.playCount(), 1);

  music.Stop();
  EXPECT_FALSE(music.isPlaying());
  music.Stop();  // stopping twice asks nothing more of the backend
  EXPECT_EQ(callNames(), (std::vector<std::string>{"play soundtrack", "play hit", "stop soundtrack"}));
}

TEST_F(AudioTest, PlayingAgainRestartsTheClip) {
  AudioSource& point = source("point", true);
  point.Play();
  point.Play();
  EXPECT_EQ(point.playCount(), 2);
  EXPECT_TRUE(point.isPlaying());
  // The running voice is stopped before the new one starts, so the source never has two at once.
  EXPECT_EQ(callNames(), (std::vector<std::string>{"play point", "stop point", "play point"}));
}

TEST_F(AudioTest, DestroyingTheObjectStopsItsVoice) {
  AudioSource& music = source("soundtrack", true);
  music.Play();
  engine::Destroy(music.gameObject());
  // The record is read only after a frame, so a destruction left to the end of the frame counts
  // too.
  engine::Engine::frame(1.0f / 60);
  EXPECT_EQ(callNames(), (std::vector<std::string>{"play soundtrack", "stop soundtrack"}));
}

TEST_F(AudioTest, ACopiedSourceKeepsItsSettingsButNotTheVoice) {
  auto original = engine::CreateTemplate("music");
  auto& s = original.AddComponent<AudioSource>();
  s.clip = "soundtrack";
  s.loop = true;
  s.volume = 0.5f;
  // Played before copying, so that a voice or play count carried over would show in the checks
  // below.
  s.Play();
  auto* copy = engine::Instantiate(original).GetComponent<AudioSource>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->clip, "soundtrack");
  EXPECT_TRUE(copy->loop);
  EXPECT_FLOAT_EQ(copy->volume, 0.5f);
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_EQ(copy->playCount(), 0);
}

// Kept by the test and not by the backend, because ownership of the backend passes to the engine.
struct Counts {
  int plays = 0, stops = 0;
  std::string pauses;  // 'p' for each pause, 'r' for each resume
};

class CountingBackend : public engine::AudioBackend {
 public:
  explicit CountingBackend(Counts& c) : c_(c) {}
  int play(const std::string&, bool, float) override { return ++c_.plays; }
  void stop(int) override { ++c_.stops; }
  // Voice numbers are the running count of plays, so only the latest reads as playing: after two
  // plays, voice 2 does and voice 1 does not. Stops are counted but change nothing here.
  bool playing(int voice) override { return voice == c_.plays; }
  void setPaused(bool paused) override { c_.pauses += paused ? 'p' : 'r'; }

 private:
  Counts& c_;
};

TEST_F(AudioTest, TheGlobalPauseReachesTheBackendInUse) {
  // Paused while the headless backend is still in use, which gives it the single "pause" checked
  // at the end; the resume goes to the counting backend.
  AudioListener::setPause(true);
  EXPECT_TRUE(AudioListener::pause());
  Counts counts;
  engine::setAudioBackend(std::make_unique<CountingBackend>(counts));
  EXPECT_EQ(counts.pauses, "p") << "a new backend starts paused if the game is";

  AudioListener::setPause(false);
  EXPECT_FALSE(AudioListener::pause());
  AudioSource& music = source("soundtrack", true);
  music.Play();
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(counts.plays, 1);
  EXPECT_EQ(counts.pauses, "pr");
  EXPECT_EQ(callNames(), (std::vector<std::string>{"pause"})) << "the headless backend was no longer told";
}

}  // namespace
