// The obstacle creator: the one component that populates the track. For
// every arc the track manager lays it places a row of three walls (one per
// lane) with three border pieces near the arc's end and a scattering of items
// before them, and it keeps the queues of rows and items the jelly meets, in
// track order. It owns the pools the walls, borders, items, item-hit effects
// and floating texts come from, and finds the screen objects of the run.
//
// The class is written in files by concern:
//   obstacle_creator.cpp           data, creation, start, scene lookups
//   obstacle_creator_spawning.cpp  the arc filler and the queues' first heads
//   obstacle_creator_judging.cpp   reaching and judging rows, coin saving
//   obstacle_creator_items.cpp     reaching and collecting items
//
// Lanes: lane index i (0 right, 1 middle, 2 left, in the direction of
// travel) indexes `positions` and a row's wall list; the jelly's road
// position is 1 - i.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "levels/object_pool_border.h"
#include "levels/object_pool_floating_text.h"
#include "levels/object_pool_item.h"
#include "levels/object_pool_item_effect.h"
#include "obstacles/object_pool_obstacle.h"
#include "obstacles/obstacle_creator_flags.h"
#include "platform/audio.h"
#include "platform/behaviour.h"
#include "platform/maths.h"
#include "platform/routine.h"
#include "platform/ui.h"
#include "track/new_arc_listener.h"

namespace jelly {

class ArcSegment;

// One row of walls as queued by the creator.
struct ObstacleTriples {
  int targetObstacleType = 0;          // kind of the row's target wall
  int targetObstacleRoadPosition = 0;  // lane index of the target wall
  // The three walls; element i stands in lane index i. A lane whose wall the
  // pool could not supply (the wall template is missing) holds an empty handle.
  std::vector<engine::GameObject> obstacles;
  std::vector<engine::GameObject> borders;        // the row's border pieces
  std::vector<engine::GameObject> itemEffects;    // shown while this is the last judged row
  std::vector<engine::GameObject> floatingTexts;  // shown while this is the last judged row
  int obsIndex = 0;                               // sequence number within the run, from 0
  engine::Vec3 centerPosition{0, 0, 0};           // the centre line at the row, at ground height
};

// Border offsets in a row's frame, by lane index, for the game scene: each
// border piece stands as a crest on top of its lane's wall. A wall's origin
// is its lane offset and its top cubes stand 0.5 up (five cubes of 0.1); a
// border figure keeps to the middle three columns of its grid, so at the
// lane offset it is centred on the wall, and its lowest cubes stand one cube
// above the origin given here.
inline const std::array<engine::Vec3, 3> kSceneBorderPositions = {{
    {0.3f, 0, 0},   // lane index 0 (right)
    {-0.2f, 0, 0},  // lane index 1 (middle)
    {-0.7f, 0, 0},  // lane index 2 (left)
}};
// Heights of the border pieces above the row's ground: the wall's height plus
// half a cube of air, so the crest reads as a separate figure.
inline const std::array<float, 3> kSceneBorderHeights = {0.55f, 0.55f, 0.55f};

// How long a phone vibrates at a crash, and (lighter) at a level's completion.
inline constexpr int kCrashBuzzMilliseconds = 80;
inline constexpr int kCompletionBuzzMilliseconds = 30;
// The jelly's burst is seen whole, undimmed, before the game-over panel and
// its dimming arrive (the return to the menu keeps its time).
inline constexpr float kBurstSeconds = 0.4f;

class ObstacleCreator : public engine::BehaviourOf<ObstacleCreator>,
                        public ObstacleCreatorFlags,
                        public NewArcListener {
 public:
  // One track item as queued by the creator.
  struct Item {
    int type = -1;                  // item kind (ItemType); -1 marks an empty record
    engine::GameObject instance;    // the item's object, from the item pool
    int roadPosition = 0;           // lane index
    float angle = 0;                // degrees past its arc's start angle
    engine::Vec3 centerPosition{0, 0, 0};  // the centre line at the item, at ground height
  };

  // Pool sizes at creation.
  static constexpr int kBorderPoolSize = 50;
  static constexpr int kWallPoolSize = 50;
  static constexpr int kFloatingTextPoolSize = 50;
  static constexpr int kItemEffectPoolSize = 50;
  static constexpr int kPooledCoins = 90;
  static constexpr int kPooledOfEachOtherItem = 10;
  // Where a row stands on its arc, in degrees past the arc's start.
  static constexpr float kRowAngle = 29.9f;

  // --- scene data and run state --------------------------------------------
  engine::GameObject obstaclePrefab;      // wall template, for the wall pool
  engine::GameObject FloatingTextPrefab;  // floating-text template, for its pool
  engine::GameObject OrbsPrefab;          // carried; no orb pool is made
  engine::GameObject borderPrefab;        // border template, for the border pool
  engine::GameObject coinPrefab;          // copied into itemList slot 0
  engine::GameObject heartPrefab;         // copied into itemList slot 1
  engine::GameObject speedUpPrefab;       // carried
  engine::GameObject speedDownPrefab;     // copied into itemList slot 2
  engine::GameObject ItemPrefab;          // track item template, for the item pool
  std::array<engine::GameObject, 10> itemList{};  // one slot per item kind; nothing reads them
  float objectDeletetimeLeft = 2;         // carried
  static constexpr int positionCount = 3; // lanes in a row
  engine::Vec3 velocity{0, 0, -20};       // carried
  std::array<engine::Vec3, 3> positions{};        // lane offsets in a row's frame; set at start
  std::array<engine::Vec3, 3> borderPositions{};  // border offsets in a row's frame, by lane index
  std::array<float, 3> borderHeights{};           // border heights above the row's ground
  int obstacleCount = 0;                  // rows made in this run; the next row's obsIndex
  engine::Ref<engine::Text> score;        // score label, emptied at a crash
  engine::Ref<engine::Text> coinText;     // the coin counter "n/goal"
  int scoreValue = 0;                     // the score reported at a crash
  int coinValue = 0;                      // coins collected in this run
  // gameOverFlag (static, ObstacleCreatorFlags): this run has crashed; cleared when a creator claims `instance`
  std::string point = "+10";              // carried
  int coinPoint = 1;                      // size of the last coin change
  engine::Ref<engine::AudioSource> pointAudio;        // played when an item is collected
  engine::Ref<engine::AudioSource> obstacleHitAudio;  // played at every row judgement
  // The menu scene's name; carried. Inside this class the name hides the
  // menu component: member code writes jelly::MainMenu for that.
  std::string MainMenu;
  float groundHeight = 0;                 // ground height of the wall placed last
  engine::Ref<ArcSegment> currentArc;     // carried
  ObstacleTriples deleteObject;           // the last judged row, released at the next judgement
  Item deleteItem;                        // the last collected item
  std::string sceneName;                  // carried
  engine::GameObject cameraWrapper;       // "CameraWrapper"
  engine::GameObject GameOver;            // "GameOver" (found while inactive too)
  engine::GameObject Retry;               // "Retry"
  engine::GameObject Resume;              // "Resume"
  engine::GameObject player;              // "Player"
  engine::Ref<engine::Animation> scoreTextAnimation;  // the animation on "CoinText"
  int itemStartAngle = 5;                 // first item slot, degrees past an arc's start
  int itemEndAngle = 25;                  // end of the item stretch, degrees past the start
  int totalCoinCount = 0;                 // coins the next saving adds to the saved total
  int obstacleHitCount = 0;               // rows judged in this run
  engine::GameObject itemHitEffect;       // item-hit effect template, for its pool
  int currentLevel = 0;                   // number of the level being played
  engine::GameObject levelCompletedBackground;  // dims the screen behind the game-over panel
  engine::Ref<engine::AudioSource> soundtrackEffect;  // carried
  bool onclickedResume = false;           // cleared at start; nothing sets it
  static engine::Ref<ObstacleCreator> instance;  // the scene's one creator
  bool firstTime = true;                  // carried
  std::string sb;                         // reused to compose the coin label
  std::deque<ObstacleTriples> obstacles;  // rows ahead of the nearest one, in track order
  ObstacleTriples nearestObstacle;        // the row the jelly is approaching
  std::deque<Item> items;                 // items not yet reached; element 0 is the nearest
  Item nearestItem;                       // copy of element 0 of `items`
  std::deque<Item> deleteItemList;        // missed items still on the track, oldest first
  // The pools, made at creation and owned for the life of the scene.
  std::optional<ObjectPoolBorder> objectPoolBorder;
  std::optional<ObjectPoolObstacle> objectPoolObstacle;
  std::optional<ObjectPoolItem> objectPoolItem;
  std::optional<ObjectPoolFloatingText> objectPoolFloatingText;
  std::optional<ObjectPoolItemEffect> objectPoolItemEffect;
  engine::GameObject gameOverSingle;      // the game-over panel shown before the menu returns

  // --- creation, start, scene lookups (obstacle_creator.cpp) ---------------

  // Claims `instance` (a second creator removes its own object), makes and
  // fills the five pools, finds the screen objects, shows "0 / goal".
  void Awake() override;
  // Lane offsets, the released-row lists, the coin label's animation,
  // analytics, and the level number. Runs before the first arc is furnished
  // whatever order the scene starts its components in.
  void Start() override;

  // The first object of FindAllObjectsInScene() named `name`, or empty.
  static engine::GameObject getSceneObject(const std::string& name);
  // The active scene's roots in scene order, then every other object under
  // them (active or not), root by root in the engine's listing order.
  static std::vector<engine::GameObject> FindAllObjectsInScene();

  // --- filling the track (obstacle_creator_spawning.cpp) -------------------

  // Furnishes the arc just laid: one row of three walls with their borders
  // at kRowAngle past its start, and items between itemStartAngle and
  // itemEndAngle, appended to the queues. Called by the track manager.
  void onNewArcSegmet(ArcSegment* newSegment) override;
  // Takes the first queued row as the nearest and the first queued item as
  // the nearest item (it stays queued); returns the row's target kind.
  int initialize();

  // --- reaching and judging rows (obstacle_creator_judging.cpp) ------------

  // Whether the jelly at `positon` reaches the nearest row within `diff`.
  bool checkHit(engine::Vec3 positon, int roadPosition, float diff);
  // Judges the wall in lane 2 - `position`; returns the next row's target kind.
  int onHitObstacle(int type, int position, bool immortal, bool onTheRoad);
  // Rebuilds the nearest row's walls in their plain look.
  void setNearestEmpty();
  // Adds the run's coins to the saved total (nothing after a crash).
  void setCoinCount();
  ObstacleTriples getNearestObstacle() const;
  void calculateCoinCount(int coinCount);
  int getCoinCount() const;
  void setCoinValue(int value);
  // Shows coinValue in the coin label: "coins/goal", or the coins alone in
  // the endless mode.
  void refreshCoinLabel();
  // The game-over screen's return to the menu: 1 s, then 0.1 s, then "MainMenu".
  engine::Routine loadMainMenuGameOver();
  engine::Routine loadMainMenu();

  // --- reaching and collecting items (obstacle_creator_items.cpp) ----------

  // Whether the nearest queued item lies less than `diff` from `position`.
  bool itemReached(engine::Vec3 position, float diff) const;
  // The code of the item collected this frame, or -1.
  int checkHitItem(engine::Vec3 position, float angle, int roadPosition, float diff,
                   const std::vector<engine::Vec3>& playerDirection, engine::Transform floatingTextTransform,
                   bool onTheRoad);
  // A floating text from its pool at `it`, reading `sign` + coinPoint.
  engine::GameObject showFloatingText(engine::Transform it, const std::vector<engine::Vec3>& playerDirectionList,
                                      engine::Vec3 playerPosition, const std::string& sign);

 private:
  // The start steps; run by Start or, if an arc comes first, by the arc filler.
  void prepareForRun();
  bool preparedForRun_ = false;

  // The arc filler's two halves.
  void placeRow(const ArcSegment& arc);
  void placeItems(const ArcSegment& arc);

  // --- judging, items, game over: helpers ---------------------------------
  // (obstacle_creator_judging.cpp, obstacle_creator_items.cpp,
  //  obstacle_creator_game_over.cpp)

  // The crash: burst, camera shake, saving, game-over screen, failure report.
  void crash();
  void shakeCamera();
  void reportFailure() const;
  // Returns the walls, borders, effects and texts of the row judged before to their pools.
  void releaseJudgedRow();
  // The next queued row becomes the nearest; an empty record when none is queued.
  void advanceRowQueue();
  // An empty nearest row takes the next queued row, once one is queued.
  void refillNearestRow();
  // Starts the game-over screen: the panel after the burst, and the return
  // to the menu.
  void enterGameOver();
  engine::Routine showGameOverPanel();
  bool soundEffectsOn() const;
  static bool endlessRun();           // the endless mode is selected

  // The reached item was in another lane or the jelly was between lanes.
  void missItem();
  // Applies a collected item of kind `kind`; returns the item check's code.
  int collectItem(int kind, engine::Transform floatingTextTransform);
  // Adds `delta` coins to the run (never below 0) and returns the actual change.
  int changeCoins(int delta);
  void showCoinChange(engine::Transform at, const char* sign);
  void showItemEffect(engine::Transform at);
  // Element 0 of `items` leaves the queue; nearestItem follows the new front.
  void advanceItemQueue();
};

}  // namespace jelly
