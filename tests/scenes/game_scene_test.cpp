// What the game scene's builder promises: every link it sets between the
// components and the templates, interface and sounds it makes; the effect of
// its two controls; the start order of the run's three components.
#include <string>
#include <vector>

#include "levels/border.h"
#include "levels/item.h"
#include "obstacles/floating_text.h"
#include "obstacles/obstacle.h"
#include "obstacles/obstacle_creator.h"
#include "platform/camera_shake.h"
#include "platform/collider.h"
#include "platform/render.h"
#include "runner/camera_controller.h"
#include "runner/player.h"
#include "scenes/game_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/scene_kit.h"
#include "scenes/scene_registry.h"
#include "scenes/scene_test_support.h"
#include "screens/game_manager.h"
#include "screens/main_menu.h"
#include "screens/pause.h"
#include "screens/restart_confirmation.h"
#include "track/arc_segment.h"
#include "track/track_manager.h"

namespace scenetest {
namespace {

using engine::GameObject;

// Loads the game scene afresh for each test and keeps the parts its builder returned. Tests that
// need the components started run frames themselves.
class GameSceneTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // These flags are static and outlive a test, so they are set before the scene is built;
    // otherwise a value left by an earlier test would carry over.
    jelly::MainMenu::AudioEnabled = jelly::MainMenu::SoundEnabled = true;
    engine::SceneManager::Register(jelly::kMenuScene, 0, [] { jelly::buildMenuScene(); });
    // The builder runs again on a restart, so it stores the new parts over the old ones and counts
    // the build. It holds this fixture's address, which is why each test registers its own.
    engine::SceneManager::Register(jelly::kGameScene, 1, [this] {
      game = jelly::buildGameScene();
      ++builds;
    });
    engine::SceneManager::loadNow(jelly::kGameScene);
  }

  // Overwritten by each build: a test that needs something from the old scene must copy the handle
  // before it reloads.
  jelly::GameSceneParts game;
  int builds = 0;
};

// Both sides are scene objects, so a link to a component is compared through the object that
// carries it. This shows that the right object is linked, not which of its components.
struct Link {
  const char* field;
  GameObject set, expected;
};

void expectLinks(const std::vector<Link>& links) {
  for (const Link& l : links) {
    // Checked apart from the comparison because two empty handles could match each other, and a
    // part that was never made would then pass as linked.
    EXPECT_TRUE(l.expected) << l.field << ": the builder made nothing to link";
    EXPECT_EQ(l.set, l.expected) << l.field;
  }
}

// The general item template stands behind four fields: the item, coin, heart and speed-down
// prefabs all expect the same object.
TEST_F(GameSceneTest, TheCreatorHoldsTheScenesTemplatesLabelsScreensAndSounds) {
  const jelly::ObstacleCreator& c = *game.creator;
  const jelly::GameTemplates& t = game.templates;
  expectLinks({
      {"obstaclePrefab",           c.obstaclePrefab,                t.wall},
      {"FloatingTextPrefab",       c.FloatingTextPrefab,            t.floatingText},
      {"borderPrefab",             c.borderPrefab,                  t.border},
      {"ItemPrefab",               c.ItemPrefab,                    t.item},
      {"itemHitEffect",            c.itemHitEffect,                 t.itemHitEffect},
      {"coinPrefab",               c.coinPrefab,                    t.item},
      {"heartPrefab",              c.heartPrefab,                   t.item},
      {"speedDownPrefab",          c.speedDownPrefab,               t.item},
      {"score",                    c.score.gameObject(),            game.ui.scoreLabel.gameObject()},
      {"coinText",                 c.coinText.gameObject(),         game.ui.coinText.gameObject()},
      {"levelCompletedBackground", c.levelCompletedBackground,      game.ui.background},
      {"gameOverSingle",           c.gameOverSingle,                game.ui.gameOverSingle},
      {"pointAudio",               c.pointAudio.gameObject(),       game.pointSound.gameObject()},
      {"obstacleHitAudio",         c.obstacleHitAudio.gameObject(), game.hitSound.gameObject()},
  });
  // The three lanes are compared exactly, because the creator should hold the scene's constants
  // unchanged.
  for (int lane = 0; lane < 3; ++lane) {
    EXPECT_EQ(c.borderPositions[lane], jelly::kSceneBorderPositions[lane]) << "lane " << lane;
    EXPECT_EQ(c.borderHeights[lane], jelly::kSceneBorderHeights[lane]) << "lane " << lane;
  }
}

// The completion background and the single game-over screen are the same objects the creator
// holds, so a change made through one component is seen by the other.
TEST_F(GameSceneTest, TheJellyHoldsItsCubeConfettiSoundtrackScreensHintsAndIcons) {
  const jelly::Player& p = *game.player;
  const jelly::GameUi& ui = game.ui;
  expectLinks({
      {"cubePrefab",               p.cubePrefab,                     game.templates.playerCube},
      {"confetti",                 p.confetti,                       game.templates.confetti},
      {"soundtrackEffect",         p.soundtrackEffect.gameObject(),  game.soundtrack.gameObject()},
      {"LevelComplete",            p.LevelComplete,                  ui.levelComplete},
      {"LevelCompletedBackground", p.LevelCompletedBackground,       ui.background},
      {"LevelText",                p.LevelText.gameObject(),         ui.levelText.gameObject()},
      {"MainScreenLevelText",      p.MainScreenLevelText.gameObject(), ui.mainScreenLevelText.gameObject()},
      {"gameOver",                 p.gameOver,                       ui.gameOver},
      {"gameOverSingle",           p.gameOverSingle,                 ui.gameOverSingle},
      {"speedUpIcon",              p.speedUpIcon,                    ui.speedUpIcon},
      {"speedDownIcon",            p.speedDownIcon,                  ui.speedDownIcon},
      {"reverseIcon",              p.reverseIcon,                    ui.reverseIcon},
  });
  // The jelly's trigger volume: its figure's 5 by 5 cells, beside its origin.
  const auto* box = game.player.gameObject().GetComponent<engine::BoxCollider>();
  // Stops the test here on a missing box, since the lines below read through the pointer.
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger);
  // Centre and size together span x from 0 to 0.5 and y from 0.05 to 0.55, so the box begins at
  // the origin and reaches to one side. Five cells across 0.5 make each cell 0.1 wide.
  EXPECT_EQ(box->center, engine::Vec3(0.25f, 0.3f, 0));
  EXPECT_EQ(box->size, engine::Vec3(0.5f, 0.5f, 0.1f));
}

// Checks the object's name and its texture rather than the builder's own parts, so two directions
// swapped in the builder are caught as well.
TEST_F(GameSceneTest, EachSwipeHintIsTheIconOfItsOwnDirection) {
  const jelly::Player& p = *game.player;
  const struct {
    const char* direction;
    GameObject held;
    const char *name, *texture;
  } hints[] = {
      // direction  held by the jelly  object         icon
      {"left",     p.swipeLeft,        "swipeLeft",   "swipe_left"},
      {"right",    p.swipeRight,       "swipeRight",  "swipe_right"},
      {"up",       p.swipeUp,          "swipeUp",     "swipe_up"},
      {"down",     p.swipeDown,        "swipeDown",   "swipe_down"},
  };
  for (const auto& h : hints) {
    SCOPED_TRACE(h.direction);
    ASSERT_TRUE(h.held);
    EXPECT_EQ(h.held.name(), h.name);
    EXPECT_EQ(textureOf(h.held), h.texture);
    EXPECT_FALSE(h.held.activeSelf()) << "hidden until the jelly needs the hint";
  }
}

// Only the soundtrack loops; the point and the hit are one-shot sounds, and a loop on either would
// keep it sounding after its event.
TEST_F(GameSceneTest, EachSoundSourcePlaysItsOwnClip) {
  const struct {
    const char* role;
    engine::Ref<engine::AudioSource> source;
    const char* clip;
    bool loop;
  } sounds[] = {
      // role         source           clip          loops
      {"soundtrack", game.soundtrack, "soundtrack", true},
      {"point",      game.pointSound, "point",      false},
      {"hit",        game.hitSound,   "hit",        false},
  };
  for (const auto& s : sounds) {
    SCOPED_TRACE(s.role);
    ASSERT_TRUE(s.source);
    EXPECT_EQ(s.source->clip, s.clip);
    EXPECT_EQ(s.source->loop, s.loop);
  }
}

TEST_F(GameSceneTest, TheRunManagerTrackAndCameraAreLinked) {
  EXPECT_EQ(game.gameManager->player, game.player);
  EXPECT_EQ(game.gameManager->distanceText, game.ui.distanceText);
  EXPECT_EQ(game.track->arcPrefab, game.templates.arcSegment);

  // Templates carry the component their pool or figure needs.
  const jelly::GameTemplates& t = game.templates;
  EXPECT_NE(t.wall.GetComponent<jelly::Obstacle>(), nullptr);
  EXPECT_NE(t.border.GetComponent<jelly::Border>(), nullptr);
  EXPECT_NE(t.item.GetComponent<jelly::Item>(), nullptr);
  EXPECT_NE(t.floatingText.GetComponent<jelly::FloatingText>(), nullptr);
  EXPECT_NE(t.itemHitEffect.GetComponent<engine::ParticleSystem>(), nullptr);
  EXPECT_NE(t.confetti.GetComponent<engine::ParticleSystem>(), nullptr);
  EXPECT_NE(t.arcSegment.GetComponent<jelly::ArcSegment>(), nullptr);
  // Covers two cubes, the jelly's own and the one the wall template's obstacle holds. The mesh
  // sits on the first child and not on the cube's root, so the child count is asserted before that
  // child is fetched.
  for (GameObject cube : {t.playerCube, t.wall.GetComponent<jelly::Obstacle>()->cubePrefab}) {
    ASSERT_GT(cube.transform().childCount(), 0) << cube.name();
    EXPECT_NE(cube.transform().GetChild(0).gameObject().GetComponent<engine::MeshRenderer>(), nullptr) << cube.name();
  }

  // The rig: the follower, the wrapper that tilts the view, the shaking lens.
  EXPECT_NE(game.mainCamera.GetComponent<jelly::CameraController>(), nullptr);
  // The three objects form a chain, so the lens inherits the follower's movement and the wrapper's
  // tilt, while a shake applied to the lens leaves both of its parents where they are.
  EXPECT_EQ(game.cameraWrapper.transform().parent().gameObject(), game.mainCamera);
  EXPECT_EQ(game.cameraShake.transform().parent().gameObject(), game.cameraWrapper);
  EXPECT_NE(game.cameraShake.GetComponent<engine::Camera>(), nullptr);
  EXPECT_NE(game.cameraShake.GetComponent<engine::CameraShaker>(), nullptr);
  // Turns the forward axis by the lens's rotation. A view pitched 15 degrees down gives about y =
  // -0.26 and z = 0.97, which passes; a level view has y = 0 and fails.
  const engine::Vec3 view = game.cameraShake.transform().rotation() * engine::Vec3(0, 0, 1);
  EXPECT_LT(view.y, -0.1f) << "the camera looks down at the track ahead";
  EXPECT_GT(view.z, 0.9f);
}

// Reads the start order from the scene's list of root objects, so moving the creation of one of
// these three in the builder can break it.
TEST_F(GameSceneTest, TheCreatorStartsBeforeTheJellyAndTheJellyBeforeTheRunManager) {
  const std::vector<GameObject> roots = engine::GetRootGameObjects();
  // An object that is not among the roots gets the list's size as its place.
  auto place = [&](GameObject obj) { return std::find(roots.begin(), roots.end(), obj) - roots.begin(); };
  const auto creator = place(game.creator.gameObject()), jelly = place(game.player.gameObject()),
             runManager = place(game.gameManager.gameObject());
  // With the two comparisons below, this also proves that all three are roots: the run manager's
  // place is inside the list and the other two come before it.
  ASSERT_LT(runManager, static_cast<long>(roots.size()));
  EXPECT_LT(creator, jelly);
  EXPECT_LT(jelly, runManager);

  // After the first frame the run is ready: the track laid and furnished, the
  // jelly on the first arc with its level, facing the first row.
  frames(1);
  ASSERT_FALSE(game.track->track.empty());
  EXPECT_EQ(game.player->currentArc, game.track->track.front());
  EXPECT_NE(game.player->Currentlevel, nullptr);
  EXPECT_EQ(game.creator->nearestObstacle.obsIndex, 0);
  // One wall for each of the three lanes.
  EXPECT_EQ(game.creator->nearestObstacle.obstacles.size(), 3u);
}

TEST_F(GameSceneTest, PauseFreezesAndResumesTheRunAndRestartAsksThenLoadsAFreshRun) {
  // Lets the components start and the run get going before it is paused.
  frames(2);
  press(game.ui.pauseButton);
  EXPECT_TRUE(jelly::Pause::isPaused);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  EXPECT_TRUE(game.ui.pausedText.activeSelf());
  EXPECT_FALSE(game.ui.restartButton.activeSelf()) << "no restart while paused";
  // Remembered so that 30 frames at time scale 0 can be shown to add exactly nothing, and the same
  // number after resuming to add something.
  const float distance = game.player->distanceTravelled;
  frames(30);
  EXPECT_EQ(game.player->distanceTravelled, distance) << "the jelly stands still while paused";

  // The same button both pauses and resumes, so a second press undoes the first.
  press(game.ui.pauseButton);
  EXPECT_FALSE(jelly::Pause::isPaused);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  EXPECT_FALSE(game.ui.pausedText.activeSelf());
  frames(30);
  EXPECT_GT(game.player->distanceTravelled, distance);
  // Pausing and resuming must keep the scene; a reload would have raised this count.
  EXPECT_EQ(builds, 1);

  // Restart asks first; yes builds the game scene again.
  const GameObject firstJelly = game.player.gameObject();
  press(game.ui.restartButton);
  const auto* confirmation = game.ui.restartButton.GetComponent<jelly::RestartConfirmation>();
  ASSERT_NE(confirmation, nullptr);
  // Looks at the parents too: a question switched on under a hidden parent would not be visible to
  // the player.
  ASSERT_TRUE(confirmation->question.activeInHierarchy());
  // Asking alone must not reload anything; the count rises only after the yes.
  EXPECT_EQ(builds, 1);
  press(jelly::kit::childNamed(confirmation->question, "YesButton"));
  // Read right after the press, so the reload has to be complete by the time the press returns.
  EXPECT_EQ(builds, 2) << "restart builds the game scene again";
  EXPECT_EQ(engine::SceneManager::activeSceneName(), jelly::kGameScene);
  // This handle was copied before the restart, because the builder has since replaced the stored
  // parts. It turns false once its object is destroyed, while the player below belongs to the new
  // run.
  EXPECT_FALSE(firstJelly) << "the old run is gone";
  EXPECT_TRUE(game.player);
}

}  // namespace
}  // namespace scenetest
