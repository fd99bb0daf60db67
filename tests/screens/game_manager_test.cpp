// The run manager: the distance it keeps and shows, its single instance, and
// the first stretch of track it has laid when the run starts.
#include "platform/engine_fixture.h"
#include "platform/object.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "screens/game_manager.h"
#include "track/track_manager.h"

using jelly::GameManager;

namespace {

// The tests build small scenes around the run manager, drive it directly or by running frames, and
// read the result from the label, from GameManager::instance or from the root objects of the
// scene. Each call of buildScene replaces the scene before it, and the shared instance has to
// follow.
class GameManagerTest : public enginetest::EngineTest {
 protected:
  // Points into the scene built last; buildScene sets it again on every load.
  engine::Text* label = nullptr;

  // A run manager with its distance label; `extraManagers` more run managers after it.
  void buildScene(int extraManagers = 0, bool withTrack = false) {
    loadScene([this, extraManagers, withTrack] {
      engine::GameObject text = engine::CreateObject("DistanceText");
      label = &text.AddComponent<engine::Text>();
      label->text = "DISTANCE : 0";
      // The bound is inclusive, so one manager is made even with extraManagers at 0, and an
      // argument of 1 makes two sharing the label.
      for (int i = 0; i <= extraManagers; ++i)
        engine::CreateObject("GameManager").AddComponent<GameManager>().distanceText = label;
      if (withTrack) {
        // The arc is a template handed to the track manager as its prefab, with the segment and
        // renderer components already on it.
        engine::GameObject arc = engine::CreateTemplate("Arc");
        arc.AddComponent<jelly::ArcSegment>();
        arc.AddComponent<engine::MeshRenderer>();
        engine::CreateObject("Player");
        engine::CreateObject("TrackManager").AddComponent<jelly::TrackManager>().arcPrefab = arc;
      }
    });
  }
};

TEST_F(GameManagerTest, KeepsAndShowsOnlyStrictlyGreaterDistances) {
  struct Step {
    float reported;
    float maxDistance;
    const char* label;
  };
  // The rows build on each other: every report is compared with the maximum left by the rows
  // above, so their order matters. 13.6 is kept because it exceeds 13.5, though both show as 14.
  const Step steps[] = {
      // reported  kept    label
      {  -3,        0,     "DISTANCE : 0" },   // below the start: nothing
      {   0,        0,     "DISTANCE : 0" },   // equal: nothing
      {  10,       10,     "DISTANCE : 10"},
      {  10,       10,     "DISTANCE : 10"},   // the same twice
      {  12.5f,    12.5f,  "DISTANCE : 12"},   // halves go to the even integer
      {  13.5f,    13.5f,  "DISTANCE : 14"},
      {  13.2f,    13.5f,  "DISTANCE : 14"},   // smaller: nothing
      {  13.6f,    13.6f,  "DISTANCE : 14"},
      {1234.49f, 1234.49f, "DISTANCE : 1234"},
  };
  buildScene();
  GameManager& run = *GameManager::instance;
  for (const Step& s : steps) {
    run.UpdateScore(s.reported);
    EXPECT_FLOAT_EQ(run.maxDistance, s.maxDistance) << "after reporting " << s.reported;
    EXPECT_EQ(label->text, s.label) << "after reporting " << s.reported;
  }
}

TEST_F(GameManagerTest, ASecondRunManagerRemovesItselfAndAReloadClaimsAnew) {
  buildScene(1);
  // A Ref turns false once its object is destroyed, which the check after the reload relies on.
  const engine::Ref<GameManager> first = GameManager::instance;
  ASSERT_TRUE(first);
  frames(1);
  int managers = 0;
  for (engine::GameObject root : engine::GetRootGameObjects())
    if (root.GetComponent<GameManager>()) ++managers;
  EXPECT_EQ(managers, 1);
  EXPECT_EQ(GameManager::instance, first);

  // The second load must replace the instance with the new scene's manager, whose distance starts
  // again at 0.
  buildScene();
  EXPECT_FALSE(first) << "the old scene's run manager is gone";
  ASSERT_TRUE(GameManager::instance);
  EXPECT_NE(GameManager::instance, first);
  EXPECT_FLOAT_EQ(GameManager::instance->maxDistance, 0);
}

TEST_F(GameManagerTest, RunStartLaysTheTrackOnceAndTakesItsFirstArc) {
  buildScene(1, true);  // a duplicate run manager must not lay a second track
  frames(1);
  jelly::TrackManager& track = *jelly::TrackManager::instance;
  ASSERT_FALSE(track.track.empty());
  EXPECT_EQ(GameManager::instance->currentArc, track.track.front());
  int holders = 0;
  // Each comparison adds 1 or 0, so the sum is the number of root objects named Track.
  for (engine::GameObject root : engine::GetRootGameObjects()) holders += root.name() == "Track";
  EXPECT_EQ(holders, 1);
}

TEST_F(GameManagerTest, RestartLoadsTheGameSceneAtTheEndOfTheFrame) {
  int gameBuilds = 0;
  // This stand-alone scene counts its own builds. buildScene does not go through this
  // registration, so the count stays 0 until the restart.
  engine::SceneManager::Register("Game", 1, [&gameBuilds] {
    ++gameBuilds;
    engine::CreateObject("GameManager").AddComponent<GameManager>();
  });
  buildScene();
  GameManager::instance->restartLevel();
  // restartLevel only requests the load, so the caller's scene is still standing when it returns.
  EXPECT_EQ(gameBuilds, 0);
  frames(1);
  EXPECT_EQ(gameBuilds, 1);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Game");
  EXPECT_TRUE(GameManager::instance);
}

}  // namespace
