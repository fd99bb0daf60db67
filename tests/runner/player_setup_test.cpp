// The jelly's set-up when the run starts: level choice, labels, start
// events, colours, music, and Initialize on the first segment.
#include <string>
#include <vector>

#include "levels/level_management.h"
#include "platform/audio.h"
#include "platform/render.h"
#include "runner/run_fixture.h"

namespace runtest {
namespace {

using jelly::ObjectTypeDefinitions;

class PlayerSetupTest : public RunFixture {};

TEST_F(PlayerSetupTest, FreshInstallPlaysLevelOneAndReportsItsStart) {
  startRun();
  EXPECT_EQ(jelly().Currentlevel->LevelNumber(), 1);
  EXPECT_EQ(jelly().MainScreenLevelText->text, "LEVEL 1");
  const auto starts = eventsWithStatus("start");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].names[0], "World");
  EXPECT_EQ(starts[0].names[1], "Level_1");
  EXPECT_EQ(starts[0].names[2], "Level_Progress");
  EXPECT_FALSE(starts[0].score.has_value());
  EXPECT_EQ(jelly().materialPath, "Materials/" + jelly().Currentlevel->PlayerJellyPrefab());
}

TEST_F(PlayerSetupTest, EndlessModePlaysTheEndlessLevel) {
  startRun({.level = 7, .endless = true});
  EXPECT_EQ(jelly().Currentlevel->LevelNumber(), 0);
  EXPECT_EQ(jelly().MainScreenLevelText->text, "LEVEL ∞");
  const auto starts = eventsWithStatus("start");
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].names[1], "Level_0");
}

TEST_F(PlayerSetupTest, SavedLevelIsPlayed) {
  startRun({.level = 7});
  EXPECT_EQ(jelly().Currentlevel->LevelNumber(), 7);
  EXPECT_EQ(jelly().MainScreenLevelText->text, "LEVEL 7");
}

TEST_F(PlayerSetupTest, MusicFollowsTheMenuSetting) {
  startRun({.music = true});
  EXPECT_TRUE(jelly().soundtrackEffect->isPlaying());
  startRun({.music = false});
  EXPECT_FALSE(jelly().soundtrackEffect->isPlaying());
}

TEST_F(PlayerSetupTest, LevelColoursGoToFogAndBannerTexts) {
  startRun({.level = 7});
  const jelly::Level& level = *jelly().Currentlevel;
  EXPECT_EQ(engine::RenderSettings::fogColor(), *engine::parseHtmlColor(level.FogColor()));
  const auto textOf = [](engine::GameObject panel, int child) {
    return panel.transform().GetChild(child).gameObject().GetComponent<engine::Text>();
  };
  for (engine::GameObject panel : {scene.levelComplete, scene.gameOver}) {
    EXPECT_EQ(textOf(panel, 0)->color, *engine::parseHtmlColor(level.TextBorderColor()));
    EXPECT_EQ(textOf(panel, 1)->color, *engine::parseHtmlColor(level.TextColor()));
  }
}

TEST_F(PlayerSetupTest, InitializeStartsAtTheFirstSegmentWithTheFirstRowsKind) {
  startRun();
  jelly::Player& p = jelly();
  ASSERT_TRUE(p.currentArc);
  EXPECT_EQ(p.currentArc, track().track.front());
  // The first frame already ran, but the jelly stands still for half a second.
  EXPECT_FLOAT_EQ(p.distanceTravelled, p.currentArc->startAngle);
  EXPECT_EQ(p.mTypeIndex, 0);
  // The first row was taken as the nearest; its target kind is the jelly's family.
  EXPECT_EQ(p.mType, creator().nearestObstacle.targetObstacleType);
  int cells = 0;
  for (int cell : p.objectDefs.TypeDefList[p.objectDefs.ConvertableTypes[p.mType][0]]) cells += cell;
  EXPECT_EQ(static_cast<int>(p.cubeList.size()), cells);
}

TEST_F(PlayerSetupTest, LayingTheTrackAgainKeepsTheLaidTrackAndTheRunSetUpStillFindsItsFirstArc) {
  startRun();
  const std::vector<engine::Ref<jelly::ArcSegment>> laid = track().track;
  const float end = track().furthestDistance;
  track().InitializeTrack();
  EXPECT_EQ(track().track, laid);
  EXPECT_EQ(track().currentArc, laid.front());
  EXPECT_FLOAT_EQ(track().furthestDistance, end);
  int holders = 0;
  for (engine::GameObject root : engine::GetRootGameObjects()) holders += root.name() == "Track";
  EXPECT_EQ(holders, 1);

  gameManager().Start();  // the whole set-up again: the track, the jelly placed on it, Initialize
  EXPECT_EQ(gameManager().currentArc, laid.front());
  EXPECT_EQ(jelly().currentArc, laid.front());
  ride(60);
  EXPECT_FALSE(jelly::ObstacleCreator::gameOverFlag);
  EXPECT_GT(jelly().distance, 0);
}

TEST_F(PlayerSetupTest, RunManagerKeepsTheJellysDistanceAndShowsIt) {
  startRun({.level = 17});  // a fast level: 11.5 degrees a second
  ride(240);
  const float distance = jelly().distance;
  EXPECT_GT(distance, 0);
  EXPECT_FLOAT_EQ(gameManager().maxDistance, distance);
  EXPECT_EQ(scene.distanceLabel.GetComponent<engine::Text>()->text,
            "DISTANCE : " + std::to_string(engine::roundToInt(distance)));
}

TEST_F(PlayerSetupTest, SegmentsFarBehindTheJellyAreRecycled) {
  startRun({.level = 17});
  const engine::Ref<jelly::ArcSegment> first = track().track.front();
  // The first segment ends 10.47 units in; it is recycled once the jelly is
  // more than 2 units past its end.
  while (jelly().distance < first->totalDistance + 2.5f && !jelly::ObstacleCreator::gameOverFlag) ride(1);
  ASSERT_FALSE(jelly::ObstacleCreator::gameOverFlag);
  EXPECT_FALSE(first.gameObject().activeSelf());
}

}  // namespace
}  // namespace runtest
