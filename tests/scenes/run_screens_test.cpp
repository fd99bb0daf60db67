// The run's screens on the real game scene, pressed as a player presses
// them: the pause with its resume control, the restart that asks first, the
// game-over panel with the run's figures, the last score, and the endless
// mode's coins, best distance and celebration.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "game_data/saved_keys.h"
#include "game_data/scene_names.h"
#include "obstacles/flying_pieces.h"
#include "obstacles/obstacle_creator.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "platform/ui.h"
#include "scenes/game_state.h"
#include "scenes/scene_registry.h"
#include "screens/action_feedback.h"
#include "screens/game_manager.h"
#include "screens/main_menu.h"
#include "screens/pause.h"
#include "screens/restart_confirmation.h"
#include "scene_test_support.h"

namespace {

using engine::GameObject;
using jelly::GameManager;
using jelly::ObstacleCreator;
using jelly::Pause;
namespace SavedKeys = jelly::SavedKeys;
namespace fs = std::filesystem;

std::string wholeFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class RunScreensTest : public scenetest::SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    engine::Log::setPrintLevel(engine::LogLevel::Error);
    jelly::registerScenes();
  }
  void TearDown() override {
    SceneTest::TearDown();
    engine::Log::setPrintLevel(engine::LogLevel::Info);
  }

  void startRun(bool endless = false) {
    SavedKeys::setLevel(2);  // past the swipe hints of level 1
    SavedKeys::setInfiniteLevel(endless ? SavedKeys::kEndlessMode : SavedKeys::kNumberedLevels);
    engine::SceneManager::loadNow(jelly::kGameScene);
    frames(2);
  }
  // A touch where the control is, also where it is hidden: a hidden control must not answer.
  void press(const char* name) {
    GameObject control = engine::FindIncludingInactive(name);
    ASSERT_TRUE(control) << name;
    const engine::Vec2 at = centreOf(control);
    engine::Input::injectTouch(0, engine::TouchPhase::Began, at);
    frames(1);
    engine::Input::injectTouch(0, engine::TouchPhase::Ended, at);
    frames(1);
  }
  bool shown(const char* name) { return engine::FindIncludingInactive(name).activeInHierarchy(); }
  std::string text(const char* name) {
    return engine::FindIncludingInactive(name).GetComponent<engine::Text>()->text;
  }
  ObstacleCreator& creator() { return *ObstacleCreator::instance; }
  void crash() { creator().onHitObstacle(/*type=*/-1, /*position=*/1, /*immortal=*/false, /*onTheRoad=*/true); }
};

TEST_F(RunScreensTest, PauseDimsTheRunAndItsResumeControlCarriesOn) {
  startRun();
  press("PauseButton");
  EXPECT_TRUE(Pause::isPaused);
  EXPECT_TRUE(shown("PauseScreen"));
  EXPECT_TRUE(shown("ResumeButton"));
  EXPECT_EQ(engine::Time::timeScale(), 0);
  press("ResumeButton");
  EXPECT_FALSE(Pause::isPaused);
  EXPECT_FALSE(shown("PauseScreen"));
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

// One tap on restart no longer throws the run away: it holds the run and
// asks, with the controls that cannot answer hidden; no carries on where the
// run was, yes starts it again, unfrozen.
TEST_F(RunScreensTest, RestartAsksBeforeThrowingTheRunAway) {
  startRun();
  frames(30);
  const GameManager* run = GameManager::instance.get();
  press("RestartButton");
  EXPECT_TRUE(shown("RestartQuestion"));
  EXPECT_TRUE(Pause::isPaused);
  EXPECT_EQ(GameManager::instance.get(), run) << "the run was restarted without asking";
  // Under the question only its answers look pressable.
  EXPECT_FALSE(shown("PauseButton"));
  EXPECT_FALSE(shown("ResumeButton"));
  EXPECT_FALSE(shown("RestartButton"));

  press("NoButton");
  EXPECT_FALSE(shown("RestartQuestion"));
  EXPECT_TRUE(shown("PauseButton"));
  EXPECT_TRUE(shown("RestartButton"));
  EXPECT_FALSE(shown("PauseScreen"));
  EXPECT_FALSE(Pause::isPaused);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_EQ(GameManager::instance.get(), run);

  press("RestartButton");
  press("YesButton");
  frames(1);
  EXPECT_NE(GameManager::instance.get(), run) << "yes did not restart the run";
  EXPECT_FALSE(Pause::isPaused);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(shown("RestartQuestion"));
}

// The game-over panel shows the run's coins and distance, the run's controls
// are gone, and the last score is the distance the label showed.
TEST_F(RunScreensTest, GameOverShowsTheRunsFiguresAndScoreIsItsDistance) {
  startRun();
  frames(90);
  creator().coinValue = 7;
  const int distance = GameManager::instance->wholeDistance();
  ASSERT_GT(distance, 0);
  EXPECT_EQ(text("DistanceText"), "DISTANCE : " + std::to_string(distance));
  crash();
  frames(30);  // past the burst
  ASSERT_TRUE(shown("GameOverSingle"));
  EXPECT_EQ(text("GameOverCoins"), "COINS 7");
  EXPECT_EQ(text("GameOverDistance"), "DISTANCE " + std::to_string(distance));
  EXPECT_FALSE(shown("RestartButton"));
  EXPECT_FALSE(shown("PauseButton"));
  EXPECT_EQ(SavedKeys::score(), distance);
  EXPECT_EQ(text("LastScoreCaption"), "LAST SCORE");
  frames(2);
  EXPECT_EQ(text("LastScore"), std::to_string(distance));
}

// Frame by frame from the crash: the burst flies undimmed, with the run's
// controls gone at once; the panel and the dimming come after 0.4 s; the
// menu still returns 1.1 s after the crash.
TEST_F(RunScreensTest, TheBurstShowsBeforeTheGameOverPanelAndTheMenuKeepsItsTime) {
  startRun();
  frames(60);
  crash();
  const auto* burst = engine::Find("Player").GetComponent<jelly::FlyingPieces>();
  ASSERT_FALSE(burst->pieces().empty());
  int panelFrame = 0, menuFrame = 0;
  for (int frame = 1; frame <= 90 && !menuFrame; ++frame) {
    frames(1);
    if (engine::SceneManager::activeSceneName() == jelly::kMenuScene) {
      menuFrame = frame;
      break;
    }
    EXPECT_FALSE(shown("RestartButton")) << "frame " << frame;
    EXPECT_FALSE(shown("PauseButton")) << "frame " << frame;
    EXPECT_EQ(shown("GameOverSingle"), shown("LevelCompletedBackground")) << "frame " << frame;
    if (!panelFrame && shown("GameOverSingle")) panelFrame = frame;
    if (!panelFrame) {
      EXPECT_FALSE(burst->pieces().empty()) << "the burst is over before the panel, frame " << frame;
    }
  }
  // Frame n ends n/60 s after the crash; a wait ends in the first frame past it.
  EXPECT_EQ(panelFrame, 24) << "the panel after the burst";
  EXPECT_EQ(menuFrame, 66) << "the menu 1.1 s after the crash";
}

// As on the game-over screen: once the level is complete (saved, the
// compliment showing) the run cannot be paused or restarted, by its controls
// or by the keys, and neither control is on screen in the frame it completes.
TEST_F(RunScreensTest, TheLevelCompleteScreenTakesNoPauseAndNoRestart) {
  startRun();
  frames(40);
  creator().coinValue = 1000;  // past level 2's target: complete in this frame
  frames(1);
  ASSERT_TRUE(shown("LevelComplete"));
  EXPECT_FALSE(shown("RestartButton"));
  EXPECT_FALSE(shown("PauseButton"));
  engine::Input::injectKey("escape", true);
  frames(1);
  EXPECT_FALSE(Pause::isPaused);
  engine::FindIncludingInactive("PauseButton").GetComponent<Pause>()->pauseGame();
  EXPECT_FALSE(Pause::isPaused);
  engine::FindIncludingInactive("RestartButton").GetComponent<jelly::RestartConfirmation>()->ask();
  EXPECT_FALSE(shown("RestartQuestion"));
  EXPECT_FALSE(Pause::isPaused);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  for (int i = 0; i < 200 && engine::SceneManager::activeSceneName() != jelly::kMenuScene; ++i) frames(1);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), jelly::kMenuScene) << "the screen returns to the menu";
}

// Every control clicks once it has acted, with the sound effects on: the
// pause, the resume, the restart and its answers; the dim layer around the
// question, which acts on nothing, is silent.
TEST_F(RunScreensTest, EveryControlClicksWithTheSoundEffectsOn) {
  auto clicks = [] {
    int n = 0;
    for (const engine::AudioCall& c : engine::headlessAudioCalls()) n += c.what == "play" && c.clip == jelly::kClickClip;
    return n;
  };
  for (bool sound : {true, false}) {
    SCOPED_TRACE(testing::Message() << "sound " << sound);
    startRun();
    jelly::MainMenu::SoundEnabled = sound;
    engine::clearHeadlessAudioCalls();
    press("PauseButton");
    press("ResumeButton");
    press("RestartButton");
    press("NoButton");
    press("RestartButton");
    const engine::Rect whole = engine::FindIncludingInactive("RestartQuestion").GetComponent<engine::RectTransform>()->screenRect();
    engine::Input::injectTouch(0, engine::TouchPhase::Began, {whole.x + 10, whole.y + 10});
    frames(1);
    engine::Input::injectTouch(0, engine::TouchPhase::Ended, {whole.x + 10, whole.y + 10});
    frames(1);
    EXPECT_EQ(clicks(), sound ? 5 : 0);
    press("YesButton");
    EXPECT_EQ(clicks(), sound ? 6 : 0) << "the yes that restarts the run";
  }
}

TEST_F(RunScreensTest, EndlessCountsCoinsWithoutATarget) {
  startRun(/*endless=*/true);
  EXPECT_EQ(text("CoinText"), "COINS 0");
  creator().coinValue = 40;  // past any numbered level's first target
  creator().refreshCoinLabel();
  EXPECT_EQ(text("CoinText"), "COINS 40");
  EXPECT_EQ(text("levelLabel"), "LEVEL ∞");
  EXPECT_FALSE(shown("LevelText")) << "the big label stands over the track";
}

// A run that beats the best keeps it (and a run that does not leaves it);
// the menu shows it on the endless control, and the run shows it as BEST.
TEST_F(RunScreensTest, EndlessBestDistanceIsKeptShownAndCelebrated) {
  struct Case {
    int savedBest;
    bool beaten;
  } cases[] = {
      // saved best  beaten
      {0,            true},
      {2,            true},
      {100000,       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("saved best " + std::to_string(c.savedBest));
    SavedKeys::setBestDistance(c.savedBest);
    startRun(/*endless=*/true);
    EXPECT_EQ(text("BestText"), "BEST " + std::to_string(c.savedBest));
    frames(120);
    const int distance = GameManager::instance->wholeDistance();
    ASSERT_GT(distance, 2);
    // The first endless run's best is a new best too.
    const std::string best = (c.beaten ? "NEW BEST " : "BEST ") + std::to_string(std::max(distance, c.savedBest));
    EXPECT_EQ(text("BestText"), best);
    crash();
    EXPECT_EQ(SavedKeys::bestDistance(), c.beaten ? distance : c.savedBest);
    // The summary says it again, under the run's labelled coins and distance.
    frames(30);  // past the burst
    ASSERT_TRUE(shown("GameOverSingle"));
    EXPECT_TRUE(shown("GameOverBest"));
    EXPECT_EQ(text("GameOverBest"), best);
    EXPECT_EQ(text("GameOverCoins"), "COINS " + std::to_string(creator().coinValue));
    EXPECT_EQ(text("GameOverDistance"), "DISTANCE " + std::to_string(distance));
    EXPECT_EQ(engine::FindIncludingInactive("GameOverBest").GetComponent<engine::Animation>()->isPlaying(), c.beaten)
        << "a new best pops on the summary";

    engine::SceneManager::loadNow(jelly::kMenuScene);
    frames(2);
    EXPECT_EQ(text("EndlessBest"), "BEST " + std::to_string(SavedKeys::bestDistance()));
  }
}

// However an endless run ends, its best is on the disk at once: the store is
// read back from the file the game wrote. A numbered run, ended the same way,
// leaves the best alone.
TEST_F(RunScreensTest, AnEndlessBestReachesTheDiskHoweverTheRunEnds) {
  struct Ending {
    const char* how;
    // Ends the run and returns its distance at that moment.
    std::function<int()> end;
  } endings[] = {
      {"a crash", [this] {
         const int distance = GameManager::instance->wholeDistance();
         crash();
         frames(1);
         return distance;
       }},
      {"a confirmed restart", [this] {
         press("RestartButton");  // holds the run while it asks
         const int distance = GameManager::instance->wholeDistance();
         press("YesButton");
         return distance;
       }},
      {"leaving for the menu", [this] {
         const int distance = GameManager::instance->wholeDistance();
         engine::SceneManager::LoadScene(jelly::kMenuScene);
         frames(1);
         return distance;
       }},
      {"the program ending (last frame, window closed, quit)", [] {
         const int distance = GameManager::instance->wholeDistance();
         engine::Engine::applicationQuit();
         engine::PlayerPrefs::SaveAtExit();
         return distance;
       }},
      {"the page hidden or closed", [] {
         const int distance = GameManager::instance->wholeDistance();
         engine::Engine::applicationPause(true);  // no frame follows
         return distance;
       }},
  };
  const fs::path dir = fs::temp_directory_path() / ("jr-endless-best-" + std::to_string(::getpid()));
  constexpr int kSavedBest = 2;
  for (const bool endless : {true, false})
    for (const Ending& ending : endings) {
      SCOPED_TRACE(std::string(endless ? "endless, " : "numbered, ") + ending.how);
      fs::remove_all(dir);
      engine::PlayerPrefs::openDirectory(dir.string());
      SavedKeys::setBestDistance(kSavedBest);
      startRun(endless);
      frames(120);
      const int distance = ending.end();
      ASSERT_GT(distance, kSavedBest);
      engine::PrefsData onDisk;
      ASSERT_TRUE(engine::parsePrefs(wholeFile(dir / "prefs.json"), onDisk));
      EXPECT_EQ(onDisk.intOr("bestDistance", 0), endless ? distance : kSavedBest);
      engine::Engine::reset();
      jelly::resetGameState();
    }
  engine::PlayerPrefs::useMemory();
  fs::remove_all(dir);
}

// The numbered levels neither show nor touch the endless best.
TEST_F(RunScreensTest, ANumberedRunLeavesTheBestAlone) {
  SavedKeys::setBestDistance(3);
  startRun();
  EXPECT_FALSE(shown("BestText"));
  frames(120);
  crash();
  EXPECT_EQ(SavedKeys::bestDistance(), 3);
  frames(30);  // past the burst
  ASSERT_TRUE(shown("GameOverSingle"));
  EXPECT_FALSE(shown("GameOverBest"));
}

}  // namespace
