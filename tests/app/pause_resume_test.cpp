// A pause holds the run where it stands, wherever it falls: in the
// run's first frame, on a stretch of track, or as the jelly crosses from one
// segment to the next. Resumed, the run goes on as if it had never stopped:
// frame for frame, its drawn jelly and camera are the unpaused run's, later
// by the frames it was held.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/drawn_game.h"
#include "game_data/scene_names.h"
#include "runner/player.h"
#include "screens/pause.h"
#include "track/arc_segment.h"

namespace apptest {
namespace {

constexpr int kFrames = 480;      // the run, across its first segment joint
constexpr int kHeldFrames = 12;   // how long each pause holds
constexpr int kAfterFrames = 60;  // how long a resumed run is followed

// The run's drawn frames, each with the segment the jelly stood on.
struct Ride {
  std::vector<DrawnFrame> frames;
  std::vector<const void*> segments;
};

void pressEscape(DrawnGame& game) {
  engine::Input::injectKey("escape", true);
  game.frames(1);
  engine::Input::injectKey("escape", false);
}

// The run from the game scene; or, given `pauseAfter`, the run paused (Esc)
// after that many frames, held, resumed (Esc) and followed a while.
Ride ride(int pauseAfter = -1) {
  Ride r;
  DrawnGame game(jelly::kGameScene, 540, 960, [&r](const engine::RenderFrame&, const DrawnFrame&) {
    const engine::GameObject jelly = engine::Find("Player");
    jelly::Player* player = jelly ? jelly.GetComponent<jelly::Player>() : nullptr;
    r.segments.push_back(player ? static_cast<const void*>(player->currentArc.get()) : nullptr);
    // Nobody steers: every row is passed as by a shield, so the run rides on.
    if (player) player->Immortal = true;
  });
  if (pauseAfter >= 0) {
    game.frames(pauseAfter);
    pressEscape(game);  // this frame still rides: its step was taken before the key was read
    EXPECT_TRUE(jelly::Pause::isPaused);
    game.frames(kHeldFrames);
    pressEscape(game);  // this frame's step was taken paused
    EXPECT_FALSE(jelly::Pause::isPaused);
  }
  const int last = pauseAfter >= 0 ? pauseAfter + kHeldFrames + 2 + kAfterFrames : kFrames;
  game.frames(last - static_cast<int>(game.drawn.size()));
  r.frames = game.drawn;
  return r;
}

// The jelly to a tenth of a millimetre; the camera, which takes the jelly's
// heading a frame late (and so, paused at a segment joint, settles a frame
// later by a few millimetres and a tenth of a degree), to a centimetre.
void expectSameView(const DrawnFrame& got, const DrawnFrame& want, const std::string& where) {
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(got.jellyPosition[axis], want.jellyPosition[axis], 1e-4f) << where << ": the jelly";
    EXPECT_NEAR(got.cameraPosition[axis], want.cameraPosition[axis], 1e-2f) << where << ": the camera";
  }
  // Its turn (the view's rotation; its translation follows from the turn and
  // the place), to a hundredth: about half a degree.
  for (int column = 0; column < 3; ++column)
    for (int row = 0; row < 3; ++row)
      EXPECT_NEAR(got.view[column][row], want.view[column][row], 1e-2f) << where << ": the camera's turn";
}

TEST(PauseResume, APauseAnywhereHoldsTheRunAndResumesItAsIfUnbroken) {
  const Ride unbroken = ride();
  ASSERT_EQ(unbroken.frames.size(), static_cast<size_t>(kFrames));
  // Where to pause: the first frame, the end of the standstill, a stretch,
  // and the frames around each segment joint the jelly crosses.
  std::vector<int> pauses = {0, 29, 100};
  for (int i = 1; i < kFrames - kAfterFrames; ++i)
    if (unbroken.segments[i] != unbroken.segments[i - 1])
      for (int at : {i - 1, i}) pauses.push_back(at);
  ASSERT_GT(pauses.size(), 3u) << "the run crosses no segment joint";
  for (int pauseAfter : pauses) {
    SCOPED_TRACE("paused after frame " + std::to_string(pauseAfter));
    const Ride broken = ride(pauseAfter);
    ASSERT_EQ(broken.frames.size(), static_cast<size_t>(pauseAfter + kHeldFrames + 2 + kAfterFrames));
    // Held: the picture stands still (the camera catching up with the
    // jelly's heading in the first held frame).
    const DrawnFrame& pressed = broken.frames[static_cast<size_t>(pauseAfter + 1)];
    for (int held = 2; held <= kHeldFrames + 1; ++held)
      expectSameView(broken.frames[static_cast<size_t>(pauseAfter + held)], pressed,
                     "held frame " + std::to_string(held));
    // Resumed: the unbroken run's frames, later by the held ones.
    for (int i = 0; i <= pauseAfter + kAfterFrames; ++i) {
      const size_t j = static_cast<size_t>(i <= pauseAfter ? i : i + kHeldFrames + 1);
      expectSameView(broken.frames[j], unbroken.frames[static_cast<size_t>(i)], "frame " + std::to_string(i + 1));
      if (HasFailure()) return;
    }
  }
}

}  // namespace
}  // namespace apptest
