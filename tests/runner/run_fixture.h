// The game's own scene for the run's tests, built by the program's scene
// builders (the menu too, for the returns to it), with helpers that drive
// real frames and scripted touches through the engine's input.
#pragma once

#include <string>
#include <vector>

#include "platform/engine_fixture.h"
#include "obstacles/obstacle_creator.h"
#include "platform/analytics.h"
#include "platform/camera_shake.h"
#include "platform/input.h"
#include "platform/ui.h"
#include "runner/camera_controller.h"
#include "runner/player.h"
#include "scenes/game_scene.h"
#include "screens/game_manager.h"
#include "track/track_manager.h"

namespace runtest {

// The scene's objects by role, as the game scene's builder handed them back.
struct RunScene {
  engine::GameObject mainCamera, cameraWrapper, cameraShake;
  engine::GameObject coinText, scoreLabel, distanceLabel, levelText, mainScreenLevelText;
  engine::GameObject levelComplete, levelCompletedBackground;
  engine::GameObject gameOver, gameOverSingle;
  engine::GameObject swipeLeft, swipeRight, swipeUp, swipeDown;
  engine::GameObject speedUpIcon, speedDownIcon, reverseIcon;
  engine::GameObject soundtrack, pointSound, hitSound;
  engine::GameObject confettiTemplate;
};

// How to start a run: the saved progress the run finds.
struct RunStart {
  int level = 1;
  bool endless = false;
  bool music = true;
  bool sound = true;
  uint64_t seed = 1;
};

class RunFixture : public enginetest::EngineTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Builds the game scene (with the real menu scene to return to) and runs
  // the first frame, in which every component starts and the track is laid.
  void startRun(const RunStart& start = {});

  jelly::Player& jelly();
  jelly::ObstacleCreator& creator();
  jelly::TrackManager& track();
  jelly::GameManager& gameManager();
  engine::CameraShaker& shaker();

  // --- touches (each phase is one frame) ----------------------------------
  void touchBegin(engine::Vec2 at);
  void touchMove(engine::Vec2 at);
  void touchEnd(engine::Vec2 at);
  // A whole swipe: down, moved by `delta`, up, in three frames.
  void swipe(engine::Vec2 delta, engine::Vec2 from = {270, 480});
  void swipeRightOnce() { swipe({60, 0}); }
  void swipeLeftOnce() { swipe({-60, 0}); }
  // A tap at screen x (down and up without moving), two frames.
  void tap(float x, float y = 480);

  // --- arranging the track ------------------------------------------------
  // Sets every wall of the nearest row to the figure the jelly shows, so the
  // jelly passes it wherever it stands on a lane.
  void makeNearestRowPassable();
  // Runs frames with every row made passable just before it is judged.
  void ride(int frameCount);
  // Sets the kinds of the nearest row's walls, by lane index.
  void setNearestRowKinds(int right, int middle, int left);
  // Puts an item of `kind` at the front of the item queue, `degreesAhead` of
  // the jelly on its segment, in lane index `lane`.
  jelly::ObstacleCreator::Item placeItemAhead(int kind, int lane, float degreesAhead = 1);
  // The centre-line point (track height) at parameter t of the jelly's segment.
  engine::Vec3 centreAt(float t);
  // The jelly's lane index (0 right, 1 middle, 2 left).
  int jellyLane() { return 1 - jelly().roadPosition; }

  // Rides until the nearest row is judged (at most `limit` frames); returns
  // the number of frames it took, or -1.
  int rideToNextRow(int limit = 1200);

  // Analytics progression events with this status.
  std::vector<engine::ProgressionEvent> eventsWithStatus(const std::string& status) const;

  RunScene scene;
  jelly::GameSceneParts game;  // everything the game scene's builder made
};

}  // namespace runtest
