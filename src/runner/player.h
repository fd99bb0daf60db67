// The jelly: the component on "Player" that rides the track as a figure of
// small cubes. It keeps the run as the jelly sees it (place on the track,
// lane, figure, running item effect, screens and hints it controls).
//
// The class is split over files by concern:
//   player_setup.cpp       fields' set-up at start, level colours, Initialize
//   player_movement.cpp    the per-frame step, Move, CheckBounds, item effects
//   player_lanes.cpp       swipes, figure turns, lane changes, drawType, the
//                          figure's squash and stretch, judging
//   player_completion.cpp  level end and completion, burst, trigger contact
//   player_hints.cpp       the swipe hints of level 1
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game_data/object_type_definitions.h"
#include "levels/level.h"
#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/maths.h"
#include "platform/routine.h"
#include "platform/ui.h"
#include "runner/squash_spring.h"

namespace jelly {

class ArcSegment;
class CameraController;
class FlyingPieces;
class ObstacleCreator;

class Player : public engine::BehaviourOf<Player> {
 public:
  // --- state (declaration order of the data model) ---------------------------
  float Speed = 0;                          // degrees of arc parameter per second
  engine::GameObject cubePrefab;            // one cube; first child renders, scale x = size
  ObjectTypeDefinitions objectDefs;         // the shape tables
  int mType = 0;                            // figure family: a row of ConvertableTypes
  int mTypeIndex = 0;                       // position in that family's turn cycle
  static constexpr float InputWaitTime = 0; // no wait between two actions
  std::vector<engine::GameObject> cubeList; // the cubes forming the figure
  engine::Ref<ArcSegment> currentArc;       // the segment the jelly is on
  float distance = 0;                       // track distance
  float SpeedItemEffect = 1;                // factor of a running speed item
  float ItemEffectTimer = 0;                // seconds left of the running item effect
  bool timerActive = false;                 // an item effect is running
  bool Immortal = false;                    // the next wall judgement passes
  float distanceTravelled = 0;              // arc parameter t on currentArc, degrees
  engine::Ref<ObstacleCreator> obstacleCreater;
  engine::Ref<CameraController> cameraController;
  int roadPosition = 0;                     // lane: -1 left, 0 middle, 1 right
  float roadPositionOffset = 0;             // lateral place in lanes, following roadPosition
  bool changeType = false;                  // a redraw of the figure is pending
  float changeTypeDistance = 0;             // arc parameter left before that redraw
  float h = 0;                              // this frame's sideways swipe: -1, 0, 1
  float v = 0;                              // this frame's turn swipe or tap: -1, 0, 1
  engine::Vec3 touchStartPos{0, 0, 0};      // where the current touch began
  engine::Ref<engine::AudioSource> soundtrackEffect;
  engine::GameObject LevelComplete;         // level-complete screen; children 0, 1 carry texts
  engine::GameObject LevelCompletedBackground;
  engine::Ref<engine::Text> LevelText;      // level label at the end, "∞" when endless
  engine::Ref<engine::Text> MainScreenLevelText;
  bool forcedApplied = false;               // level complete: track following stops
  std::shared_ptr<const Level> Currentlevel;
  engine::GameObject confetti;              // template shown at completion
  static bool confettiFlag;                 // confetti may still be shown
  engine::GameObject gameOver;              // the "GameOver" panel; children 0, 1 carry texts
  bool onAction = false;                    // a touch is under way and gave no swipe yet
  engine::GameObject swipeLeft, swipeRight, swipeDown, swipeUp;
  engine::GameObject activeTrainer;         // hint icon chosen now
  engine::GameObject speedUpIcon, speedDownIcon, reverseIcon;
  engine::GameObject activeItemIcon;        // icon of the running item effect
  float swipetimer = 0;                     // hint blink timer
  bool showTrainer = true;                  // hint blink phase
  float itemIconTimer = 0;                  // item icon blink timer
  bool showItemIcon = true;                 // item icon blink phase
  std::vector<engine::Vec3> playerDirection;  // handed to the item check, never filled
  float playerWaitTimer = 0;                // seconds since the run began
  float reverseValue = 1;                   // -1 while the reverse effect runs
  float horizontalMoveSign = 1;             // direction of the lane move under way
  float horizontalMoveAddition = 0;         // progress of that move
  std::string materialPath;                 // resource path of the jelly's material
  engine::GameObject gameOverSingle;        // the game-over panel without buttons
  bool trainerEnabled = true;               // hints may be shown

  // --- the look: drawn only, never read by the run -------------------------------
  engine::GameObject figure;                // the cubes' parent, scaled by the spring
  SquashSpring squash;                      // the figure's squash and stretch
  engine::Ref<FlyingPieces> burst;          // flies the figure's cubes apart at a crash

  // --- set-up (player_setup.cpp) ----------------------------------------------
  void Start() override;
  // Fog and banner text colours of the current level.
  void initLevelColors();
  // Called by the run manager once the track is laid and the jelly placed.
  void Initialize();

  // --- per-frame step (player_movement.cpp) -----------------------------------
  void Update() override;
  void Move(float h, float v);
  // Hands the jelly to the next segment once it has run past its own.
  void CheckBounds();

  // --- lanes and figures (player_lanes.cpp) -----------------------------------
  void DetectSwipe();
  // Steps mTypeIndex through the turn cycle: forward for input > 0, else back.
  void switchType(float input);
  // Rebuilds the figure from cubes.
  void drawType();
  // Advances the figure's squash and stretch and applies it to `figure`.
  void wobbleFigure(float dt);

  // --- level end and crash (player_completion.cpp) ----------------------------
  // The burst at a crash: the figure's cubes fly apart and the jelly stands still.
  void explodePlayer();
  engine::Routine loadMainMenu();
  void OnTriggerEnter(engine::GameObject other) override;

  // --- hints (player_hints.cpp) -----------------------------------------------
  void handleTraining(int roadPosition, int typeIndex);
  // Nearest lane index whose wall the figure `type` can be turned to fit.
  int calcTargetRoadPosition(int roadPosition, int type);
  // Figure kind of the nearest row's wall at a lane index.
  int calcTargetType(int targetPosition);
  void disableTrainer();

  // The figure shown now: ConvertableTypes[mType][mTypeIndex].
  int shownFigure() const;
  // Standing in a lane, not between two.
  bool onTheRoad() const;

 private:
  // Move, step by step (player_movement.cpp, player_lanes.cpp).
  void changeFigure(float v);
  void changeLane(float h);
  void moveSideways(float dt);
  void countDownRedraw(float dt);
  // Places the jelly on the track; returns the centre-line point c at track height.
  engine::Vec3 placeOnTrack();
  void judgeRow();
  // Collects or misses every item reached within `step` of c this frame.
  void collectItems(engine::Vec3 c, float step);
  void applyItem(int itemCode);
  void startTimedEffect(engine::GameObject icon);
  void runItemTimer(float dt);
  void readKeys();

  // Level end (player_completion.cpp).
  void checkLevelEnd(engine::Vec3 c);
  void completeLevel(engine::Vec3 c);
  void storeProgress() const;
  void showCompliment() const;

  // Hints (player_hints.cpp).
  engine::GameObject chooseTrainer(int roadPosition, int typeIndex, int figure);
  int turnTowards(int typeIndex, int kind) const;
};

}  // namespace jelly
