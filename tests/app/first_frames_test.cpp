// The first frame drawn of a run is the run's own view, whichever way the run
// begins: the menu's tap, a confirmed restart, or the game scene opened first.
// The jelly stands still for its first half second, so the first frame and
// the tenth show the same: the track laid, the jelly on it, the camera behind
// it looking down the track. Each frame is gathered as the window draws it.
#include <gtest/gtest.h>

#include "app/drawn_game.h"
#include "game_data/scene_names.h"

namespace apptest {
namespace {

void expectNear(engine::Vec3 a, engine::Vec3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// The run's frames 1 and 10 as drawn: the same track, jelly and camera.
void expectFirstFrameIsTheRunsView(const std::vector<DrawnFrame>& run) {
  ASSERT_GE(run.size(), 10u);
  const DrawnFrame& first = run[0];
  const DrawnFrame& tenth = run[9];
  EXPECT_EQ(first.scene, jelly::kGameScene);
  EXPECT_GT(first.cubes, 0u) << "frame " << first.number << " draws no jelly and no walls";
  EXPECT_EQ(first.meshes, tenth.meshes) << "the track is not all laid in the first frame";
  EXPECT_EQ(first.cubes, tenth.cubes) << "the first frame's cubes are not the run's";
  ASSERT_TRUE(first.jellyPlaced && tenth.jellyPlaced);
  expectNear(first.jellyPosition, tenth.jellyPosition, "the jelly's place");
  expectNear(first.cameraPosition, tenth.cameraPosition, "the camera's place");
  for (int column = 0; column < 4; ++column)
    for (int row = 0; row < 4; ++row)
      EXPECT_NEAR(first.view[column][row], tenth.view[column][row], 1e-4f)
          << "the camera's view, at " << column << "," << row << " (turned aside?)";
}

TEST(FirstFrames, OfTheGameSceneOpenedFirst) {
  DrawnGame game(jelly::kGameScene, 540, 960);
  game.frames(10);
  expectFirstFrameIsTheRunsView(game.framesOfLatestLoad());
}

// Paused in its very first frame, the run shows its own view under the
// pause screen, and rides on from its start once resumed.
TEST(FirstFrames, PausedInTheFirstFrame) {
  DrawnGame game(jelly::kGameScene, 540, 960);
  engine::Input::injectKey("escape", true);
  game.frames(1);
  engine::Input::injectKey("escape", false);
  game.frames(9);
  ASSERT_TRUE(engine::Find("PausedText")) << "escape did not pause the first frame";
  expectFirstFrameIsTheRunsView(game.framesOfLatestLoad());
  game.press("ResumeButton");
  game.frames(60);
  const engine::Vec3 ridden = game.drawn.back().jellyPosition - game.drawn[0].jellyPosition;
  EXPECT_GT(ridden.x * ridden.x + ridden.y * ridden.y + ridden.z * ridden.z, 0.1f) << "the resumed run stands still";
}

TEST(FirstFrames, AfterTheMenusTap) {
  DrawnGame game(jelly::kMenuScene, 540, 960);
  game.frames(5);
  game.press("TapToPlay");
  game.framesUntil([&](const DrawnFrame& f) {
    return f.scene == jelly::kGameScene && game.framesOfLatestLoad().size() >= 10;
  });
  expectFirstFrameIsTheRunsView(game.framesOfLatestLoad());
  // The frame in which the load took effect still showed the menu.
  const long first = game.framesOfLatestLoad().front().number;
  ASSERT_GE(first, 2);
  EXPECT_EQ(game.drawn[static_cast<size_t>(first - 2)].scene, jelly::kMenuScene);
}

TEST(FirstFrames, AfterAConfirmedRestartInLandscape) {
  DrawnGame game(jelly::kGameScene, 960, 540);
  game.frames(60);  // the jelly has ridden off its start
  const size_t loads = engine::SceneManager::loadHistory().size();
  game.press("RestartButton");
  game.press("YesButton");
  ASSERT_EQ(engine::SceneManager::loadHistory().size(), loads + 1) << "yes did not restart the run";
  game.framesUntil([&](const DrawnFrame&) { return game.framesOfLatestLoad().size() >= 10; });
  expectFirstFrameIsTheRunsView(game.framesOfLatestLoad());
}

}  // namespace
}  // namespace apptest
