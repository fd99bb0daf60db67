// The drawing buffer's scale as frame times choose it, on a simulated display:
// a frame costs a fixed part plus a part per pixel, and is shown at the next
// refresh, so its interval is a whole number of refresh periods.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "platform/resolution_governor.h"

using engine::ResolutionGovernor;

namespace {

struct Display {
  double period = 1.0 / 60;
  double fixedSeconds = 0.004;
  double secondsPerScaleSquared = 0.0054;  // 52.6 ms a frame at a density of 3

  double interval(float scale) const {
    const double cost = fixedSeconds + secondsPerScaleSquared * scale * scale;
    return std::ceil(cost / period - 1e-9) * period;
  }
};

struct Played {
  std::vector<float> scales;  // the scale after each simulated second
  int changes = 0;
  int changesInLastMinute = 0;
};

// The interval of the next frame at `scale`, `t` seconds in.
using Frames = std::function<double(float scale, double t)>;

// Plays `seconds` of frames.
Played playFrames(ResolutionGovernor& governor, double seconds, const Frames& frames) {
  Played run;
  double t = 0, nextSecond = 1;
  while (t < seconds) {
    const double step = frames(governor.scale(), t);
    t += step;
    if (governor.addFrame(step)) {
      ++run.changes;
      if (t > seconds - 60) ++run.changesInLastMinute;
    }
    while (t >= nextSecond) {
      run.scales.push_back(governor.scale());
      nextSecond += 1;
    }
  }
  return run;
}

// Plays `seconds` of frames; `display(t)` may change the machine over time.
Played play(ResolutionGovernor& governor, double seconds, const std::function<Display(double)>& display) {
  return playFrames(governor, seconds, [&](float scale, double t) { return display(t).interval(scale); });
}

// Intervals in milliseconds, repeated in turn: a pattern of late frames, or of
// frame functions run early and late within their refresh.
class Cycle {
 public:
  explicit Cycle(std::vector<double> ms) : ms_(std::move(ms)) {}
  double next() { return ms_[next_++ % ms_.size()] / 1000; }

 private:
  std::vector<double> ms_;
  size_t next_ = 0;
};

std::function<Display(double)> constant(Display d) {
  return [d](double) { return d; };
}

}  // namespace

TEST(ResolutionGovernor, SettlesOnTheLargestScaleThatHoldsTheRefreshRate) {
  struct Case {
    const char* what;
    float device;
    float floor;
    Display display;
    float settled;
  };
  const Display slowPixels;                        // 1.5 fits 60 Hz (15.2 ms), 1.75 does not
  const Display cheap{1.0 / 60, 0.004, 0.0005};    // even 3 fits (8.5 ms)
  const Display fast120{1.0 / 120, 0.004, 0.0054};  // 120 Hz, judged by 60 frames a second
  const Display hopeless{1.0 / 60, 0.030, 0.001};  // 30 ms whatever the pixels
  const Display slowScreen{1.0 / 60, 0.004, 0.016};  // 20 ms at 1, 16.3 ms at 0.875
  const std::vector<Case> cases = {
      // what                                            device floor  display     settled
      {"density 3, pixels expensive",                    3.0f,  1.0f,  slowPixels, 1.5f},
      {"density 3, pixels cheap",                        3.0f,  1.0f,  cheap,      3.0f},
      {"density 2.625 (an odd phone), pixels expensive", 2.625f, 1.0f, slowPixels, 1.5f},
      {"120 Hz display",                                 3.0f,  1.0f,  fast120,    1.5f},
      {"never fast enough: the floor",                   3.0f,  1.0f,  hopeless,   1.0f},
      {"density 1 stays at 1",                           1.0f,  1.0f,  hopeless,   1.0f},
      {"never fast enough: a floor below 1",             3.0f,  0.75f, hopeless,   0.75f},
      {"density 1, a slow screen: one rung below 1",     1.0f,  0.75f, slowScreen, 0.875f},
      {"density 3, a slow screen: just below 1",         3.0f,  0.75f, slowScreen, 0.875f},
      {"density 1, pixels cheap: stays at 1",            1.0f,  0.75f, cheap,      1.0f},
  };
  for (const Case& c : cases) {
    ResolutionGovernor governor(c.device, c.floor);
    const Played run = play(governor, 180, [&](double) { return c.display; });
    EXPECT_FLOAT_EQ(run.scales.back(), c.settled) << c.what;
    // Settled means settled: a rung above that failed is tried again after
    // ever longer waits, so by the third minute at most once (and back).
    EXPECT_LE(run.changesInLastMinute, 2) << c.what;
    for (float s : run.scales) {
      EXPECT_LE(s, c.device) << c.what;
      EXPECT_GE(s, std::min(c.floor, c.device)) << c.what;
    }
  }
}

TEST(ResolutionGovernor, FindsTheScaleWithinSecondsAndClimbsBackWhenTheLoadGoes) {
  ResolutionGovernor governor(3.0f);
  const Display busy;  // 52.6 ms a frame at 3
  const Display idle{1.0 / 60, 0.004, 0.0005};
  const Played run = play(governor, 90, [&](double t) { return t < 20 ? busy : idle; });
  // Straight down from 52 ms a frame, not one rung every two seconds.
  EXPECT_LE(run.scales[5], 1.75f);
  EXPECT_FLOAT_EQ(run.scales[19], 1.5f);
  EXPECT_FLOAT_EQ(run.scales.back(), 3.0f);
}

TEST(ResolutionGovernor, AStallOrAHiddenPageIsNotAFrameTime) {
  ResolutionGovernor governor(3.0f);
  const Display cheap{1.0 / 60, 0.004, 0.0005};
  play(governor, 10, constant(cheap));
  // A page in the background gets a frame a second, or none for a minute;
  // a scene load shows as a few long frames.
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(governor.addFrame(1.0));
  EXPECT_FALSE(governor.addFrame(60.0));
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(governor.addFrame(0.4));
  play(governor, 10, constant(cheap));
  EXPECT_FLOAT_EQ(governor.scale(), 3.0f);
}

TEST(ResolutionGovernor, ANewDeviceScaleStartsAgainFromIt) {
  ResolutionGovernor governor(3.0f, 0.75f);
  const Display busy;
  play(governor, 30, constant(busy));
  ASSERT_LT(governor.scale(), 3.0f);
  governor.setDeviceScale(2.0f);  // the window moved to another screen
  EXPECT_FLOAT_EQ(governor.scale(), 2.0f);
  // Below a density of 1 the floor holds.
  const Display hopeless{1.0 / 60, 0.030, 0.001};
  play(governor, 60, constant(hopeless));
  EXPECT_FLOAT_EQ(governor.scale(), 0.75f);
}

TEST(ResolutionGovernor, BelowOnePixelPerDpOnlyTheSceneIsDrawnSmaller) {
  const Display cheap{1.0 / 60, 0.004, 0.0005};
  const Display slowPixels;                          // settles at 1.5 from 3
  const Display slowScreen{1.0 / 60, 0.004, 0.016};  // settles at 0.875
  const Display hopeless{1.0 / 60, 0.030, 0.001};    // the floor
  const struct {
    const char* what;
    float device;
    Display display;
    float canvas, scene;
  } cases[] = {
      // what                                   device display     canvas scene
      {"full density",                          3.0f,  cheap,      3.0f,  1.0f},
      {"above 1: the canvas takes it all",      3.0f,  slowPixels, 1.5f,  1.0f},
      {"density 1, one rung below",             1.0f,  slowScreen, 1.0f,  0.875f},
      {"density 3 at the floor",                3.0f,  hopeless,   1.0f,  0.75f},
      {"a page zoomed out below 1 px per dp",   0.8f,  hopeless,   0.8f,  0.9375f},
  };
  for (const auto& c : cases) {
    ResolutionGovernor governor(c.device, 0.75f);
    play(governor, 120, constant(c.display));
    EXPECT_FLOAT_EQ(governor.canvasScale(), c.canvas) << c.what;
    EXPECT_FLOAT_EQ(governor.sceneScale(), c.scene) << c.what;
    EXPECT_FLOAT_EQ(governor.canvasScale() * governor.sceneScale(), governor.scale()) << c.what;
  }
}

TEST(ResolutionGovernor, AHeldScaleStaysWithinTheDeviceAndTheFloorWhateverTheFrames) {
  const Display hopeless{1.0 / 60, 0.030, 0.001};
  const struct {
    float device, held, scale;
  } cases[] = {
      // device held   scale
      {3.0f,   2.0f,  2.0f},
      {3.0f,   5.0f,  3.0f},    // no more than the device has
      {3.0f,   0.5f,  0.75f},   // no less than the floor
      {1.0f,   0.75f, 0.75f},
  };
  for (const auto& c : cases) {
    ResolutionGovernor governor(c.device, 0.75f);
    governor.hold(c.held);
    const Played run = play(governor, 30, constant(hopeless));
    EXPECT_FLOAT_EQ(governor.scale(), c.scale) << c.device << " " << c.held;
    EXPECT_EQ(run.changes, 0) << "no change reported while held";
  }
  // A new device scale keeps what was asked, within the new bounds.
  ResolutionGovernor governor(3.0f, 0.75f);
  governor.hold(2.5f);
  governor.setDeviceScale(2.0f);
  EXPECT_FLOAT_EQ(governor.scale(), 2.0f);
  governor.setDeviceScale(3.0f);
  EXPECT_FLOAT_EQ(governor.scale(), 2.5f);
  // Let go, the frame times choose again.
  governor.hold(0);
  play(governor, 30, constant(hopeless));
  EXPECT_FLOAT_EQ(governor.scale(), 0.75f);
}

// What the player sees is the frame rate: frames that really come a refresh
// late count, however few; when in its refresh the frame function ran does not.
TEST(ResolutionGovernor, JudgesTheFrameRateShownNotWhenEachFrameFunctionRan) {
  constexpr double P = 1000.0 / 60, Q = 1000.0 / 120;  // refresh periods, ms
  struct Case {
    const char* what;
    std::vector<double> atThree;  // the intervals at a scale of 3
    std::vector<double> below;    // and at 2.5 and below
    float settled;
  };
  const std::vector<Case> cases = {
      // Each frame function runs 2.5 ms later in its refresh than the last,
      // then on time again: most intervals are 19.2 ms, the frames come at 60.
      {"frame functions drift late and snap back", {P + 2.5, P + 2.5, P + 2.5, P + 2.5, P - 10}, {P}, 3.0f},
      // Most intervals are one refresh, yet the page shows 45 frames a second.
      {"one frame in three a refresh late", {P, P, 2 * P}, {P}, 2.5f},
      {"120 Hz, 90 frames a second", {Q, Q, 2 * Q}, {Q}, 3.0f},
      // Most intervals are two refreshes, as at 60, yet 51 frames a second.
      {"120 Hz, a third of the frames a refresh late", {2 * Q, 2 * Q, 3 * Q}, {Q, 2 * Q}, 2.5f},
      {"frames not held to the refresh, all cheap", {11.0}, {9.0}, 3.0f},
      // Somewhat slow (36 frames a second): one rung, not as far as the pixel
      // count would say (2.31, below the next rung).
      {"frames not held to the refresh, 28 ms at 3", {28.0}, {15.4}, 2.5f},
  };
  for (const Case& c : cases) {
    Cycle atThree(c.atThree), below(c.below);
    ResolutionGovernor governor(3.0f, 0.75f);
    const Played run = playFrames(governor, 180, [&](float scale, double) {
      return scale > 2.5f + 1e-4f ? atThree.next() : below.next();
    });
    EXPECT_FLOAT_EQ(run.scales.back(), c.settled) << c.what;
    EXPECT_LE(run.changesInLastMinute, 2) << c.what;
    // Never below the scale that fits, not even on the way there.
    for (float s : run.scales) EXPECT_GE(s, c.settled) << c.what;
  }
}

// The machine is shared: a rung that has held 60 a while outlasts one
// somewhat slow window, but not two close together, nor one much slower.
TEST(ResolutionGovernor, ARungThatHasHeldForgivesOneSomewhatSlowWindow) {
  constexpr double P = 1000.0 / 60;
  struct Case {
    const char* what;
    std::vector<int> loaded;   // the judged windows, counted from the start, spent at `load`
    std::vector<double> load;  // the intervals then, at the device's 2.5
    float lowest;              // the least scale from then on
  };
  const std::vector<double> fiftyFrames = {P, P, P, P, P, 2 * P};  // a window 1.17 times too slow
  const std::vector<Case> cases = {
      {"one window at 50 frames a second", {20}, fiftyFrames, 2.5f},
      {"two in a row", {20, 21}, fiftyFrames, 2.0f},
      {"two, one steady window apart", {20, 22}, fiftyFrames, 2.0f},
      {"two, four steady windows apart", {20, 25}, fiftyFrames, 2.5f},
      {"one window at 36 frames a second", {20}, {P, 2 * P, 2 * P}, 2.0f},
      // Much slower: as far down as the pixel count says, 2.5 * sqrt(1/3).
      {"one window at 20 frames a second", {20}, {3 * P}, 1.25f},
  };
  for (const Case& c : cases) {
    // Steady frames vary a little, so that each window's mean differs and
    // the end of each judged window shows.
    Cycle load(c.load), steady({P - 0.03, P + 0.01, P + 0.02, P - 0.01, P + 0.03, P - 0.02, P});
    ResolutionGovernor governor(2.5f, 0.75f);
    int window = 0;
    double lastMean = 0;
    const Played run = playFrames(governor, 150, [&](float scale, double) {
      if (governor.windowMean() != lastMean) ++window;
      lastMean = governor.windowMean();
      const bool loaded = std::find(c.loaded.begin(), c.loaded.end(), window) != c.loaded.end();
      return loaded && scale > 2.0f + 1e-4f ? load.next() : steady.next();
    });
    ASSERT_GT(window, 60) << c.what;  // every judged window was seen
    ASSERT_FLOAT_EQ(run.scales[30], 2.5f) << c.what;  // window 20 starts about 42 s in
    const float lowest = *std::min_element(run.scales.begin() + 30, run.scales.end());
    EXPECT_FLOAT_EQ(lowest, c.lowest) << c.what;
    // Back at 2.5 once the load has gone.
    EXPECT_FLOAT_EQ(run.scales.back(), 2.5f) << c.what;
  }
}
