// The jelly's squash and stretch in the real game scene: a lane change and a
// turn kick the figure's spring, which moves with the frames' own time and
// settles whatever their schedule; the figure's cubes keep touching under it;
// a pause holds it; the run itself never sees it.
#include <vector>

#include "levels/level_management.h"
#include "platform/render.h"
#include "runner/run_fixture.h"
#include "runner/squash_spring.h"
#include "screens/pause.h"

namespace runtest {
namespace {

using jelly::ObjectTypeDefinitions;
using jelly::SquashSpring;

class JellyLookTest : public RunFixture {
 protected:
  // Rides through the stand-still at the start.
  void startRiding() {
    startRun();
    ride(40);
  }
  engine::Vec3 figureScale() { return jelly().figure.transform().localScale(); }
  // One frame of `dt` with every row passable.
  void step(float dt) {
    makeNearestRowPassable();
    frames(1, dt);
  }
};

struct Gesture {
  const char* what;
  engine::Vec2 delta;       // a swipe from the middle of the screen
  void (SquashSpring::*kick)();
  int lane;                 // the jelly's road position after it
  int turns;                // figure turns it makes
};

const Gesture kGestures[] = {
    {"a swipe right: a lane change", {60, 0}, &SquashSpring::kickLaneChange, 1, 0},
    {"a swipe up: a turn",           {0, 60}, &SquashSpring::kickTurn,       0, 1},
};

struct FrameSchedule {
  const char* name;
  std::vector<float> steps;  // seconds a frame, repeated
};

const FrameSchedule kFrameSchedules[] = {
    {"60 Hz",                  {1.0f / 60}},
    {"30 Hz",                  {1.0f / 30}},
    {"a stall every 4 frames", {1.0f / 60, 1.0f / 60, 1.0f / 45, 1.0f / 3}},
};

TEST_F(JellyLookTest, LaneChangesAndTurnsKickTheFiguresSpringWhichSettlesUnderAnyFrameSchedule) {
  for (const Gesture& g : kGestures) {
    for (const FrameSchedule& schedule : kFrameSchedules) {
      SCOPED_TRACE(testing::Message() << g.what << ", " << schedule.name);
      startRiding();
      ASSERT_EQ(figureScale(), engine::Vec3(1)) << "the figure rides at rest";
      const int turn = jelly().mTypeIndex;
      size_t n = 0;
      auto nextStep = [&] { return schedule.steps[n++ % schedule.steps.size()]; };

      // The swipe: the spring is kicked in the frame the finger moves.
      const engine::Vec2 from{270, 480};
      engine::Input::injectTouch(0, engine::TouchPhase::Began, from);
      step(nextStep());
      engine::Input::injectTouch(0, engine::TouchPhase::Moved, from + g.delta);
      const float kickFrame = nextStep();
      step(kickFrame);
      SquashSpring expected;
      (expected.*g.kick)();
      expected.step(kickFrame);
      engine::Input::injectTouch(0, engine::TouchPhase::Ended, from + g.delta);

      float elapsed = kickFrame, peak = 0;
      while (elapsed < SquashSpring::kSettleSeconds) {
        const engine::Vec3 s = figureScale();
        EXPECT_NEAR(s.x * s.y * s.z, 1, 1e-4f) << "the volume is kept, at " << elapsed << " s";
        EXPECT_NEAR(glm::distance(s, expected.scale()), 0, 1e-4f) << "at " << elapsed << " s";
        peak = std::max(peak, glm::length(s - engine::Vec3(1)));
        const float dt = nextStep();
        step(dt);
        expected.step(dt);
        elapsed += dt;
      }
      EXPECT_GT(peak, 0.1f) << "the kick was not visible";
      EXPECT_EQ(figureScale(), engine::Vec3(1)) << "not settled " << elapsed << " s after the kick";
      // The run went on as without the spring.
      EXPECT_EQ(jelly().roadPosition, g.lane);
      EXPECT_EQ((jelly().mTypeIndex - turn + 8) % 8 != 0, g.turns == 1);
      EXPECT_EQ(jelly().transform().localScale(), engine::Vec3(1)) << "the jelly itself is never scaled";
      TearDown();
      SetUp();
    }
  }
}

// Two cubes side by side in the figure stay side by side in the drawing: the
// second is the first moved by one of its own (squashed) widths, so their
// faces meet whole and no gap opens. And the figure keeps the middle of its lane.
TEST_F(JellyLookTest, UnderTheSquashEveryPairOfNeighbouringCubesStillTouches) {
  for (const Gesture& g : kGestures) {
    SCOPED_TRACE(g.what);
    startRiding();
    swipe(g.delta);
    ride(2);  // near the peak
    ASSERT_GT(glm::length(figureScale() - engine::Vec3(1)), 0.1f) << "the figure is not squashed";
    const float s = jelly().cubePrefab.transform().localScale().x;
    const engine::Mat4 toJelly = glm::inverse(jelly().transform().localToWorld());
    const auto& cycles = jelly().objectDefs.ConvertableTypes;
    for (int family = 0; family < static_cast<int>(cycles.size()); ++family) {
      for (int index = 0; index < static_cast<int>(cycles[family].size()); ++index) {
        SCOPED_TRACE(testing::Message() << "figure " << cycles[family][index]);
        jelly().mType = family;
        jelly().mTypeIndex = index;
        jelly().drawType();  // laid out under the squash of this moment
        const std::vector<engine::GameObject>& cubes = jelly().cubeList;
        std::vector<engine::Mat4> drawn;
        for (engine::GameObject cube : cubes) drawn.push_back(cube.transform().GetChild(0).localToWorld());
        int touching = 0;
        float middle = 0;
        for (size_t i = 0; i < cubes.size(); ++i) {
          middle += (toJelly * drawn[i][3]).x / float(cubes.size());
          for (size_t j = 0; j < cubes.size(); ++j) {
            const engine::Vec3 apart =
                (cubes[j].transform().localPosition() - cubes[i].transform().localPosition()) / s;
            for (int axis = 0; axis < 2; ++axis) {
              engine::Vec3 unit(0);
              unit[axis] = 1;
              if (glm::distance(apart, unit) > 1e-3f) continue;
              ++touching;
              const engine::Mat4 besideI = glm::translate(drawn[i], unit);
              for (int col = 0; col < 4; ++col)
                EXPECT_NEAR(glm::distance(drawn[j][col], besideI[col]), 0, 1e-5f)
                    << "cubes " << i << " and " << j << ", column " << col;
            }
          }
        }
        if (cubes.size() > 1) {
          EXPECT_GT(touching, 0) << "no neighbours found";
        }
        // The middle of the figure's grid stays the middle of the lane.
        if (cycles[family][index] == ObjectTypeDefinitions::OT_C) {
          EXPECT_NEAR(middle, 2.5f * s, 1e-5f);
        }
      }
    }
    TearDown();
    SetUp();
  }
}

TEST_F(JellyLookTest, APauseHoldsTheSquashAndTheResumeLetsItSettle) {
  startRiding();
  swipeRightOnce();
  jelly::Pause* pause = engine::Find("PauseButton").GetComponent<jelly::Pause>();
  ASSERT_NE(pause, nullptr);
  pause->pauseGame();
  ASSERT_TRUE(jelly::Pause::isPaused);
  const engine::Vec3 held = figureScale();
  ASSERT_GT(glm::length(held - engine::Vec3(1)), 0.05f);
  for (int i = 0; i < 60; ++i) {
    frames(1);
    ASSERT_EQ(figureScale(), held) << "frame " << i << " of the pause";
  }
  pause->pauseGame();
  ASSERT_FALSE(jelly::Pause::isPaused);
  ride(static_cast<int>(SquashSpring::kSettleSeconds * 60));
  EXPECT_EQ(figureScale(), engine::Vec3(1));
}

// The figure wobbles as one body on its spring; a ripple of each cube on its
// own (the materials' per-cube wobble) would open seams between neighbours.
TEST_F(JellyLookTest, NoLevelsJellyMaterialRipplesItsCubesOneByOne) {
  startRun();
  jelly::LevelManagement::loadLevel();
  for (const auto& [number, level] : jelly::LevelManagement::levelDict) {
    const engine::Material* material = engine::Resources::LoadMaterial("Materials/" + level->PlayerJellyPrefab());
    ASSERT_NE(material, nullptr) << "level " << number;
    EXPECT_EQ(material->wobble, 0) << level->PlayerJellyPrefab() << " (level " << number << ")";
  }
}

}  // namespace
}  // namespace runtest
