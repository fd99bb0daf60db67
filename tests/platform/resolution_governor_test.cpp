// The drawing buffer's scale as frame times choose it, on a simulated display:
// a frame costs a fixed part plus a part per pixel, and is shown at the next
// refresh, so its interval is a whole number of refresh periods.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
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

// Plays `seconds` of frames; `display(t)` may change the machine over time.
Played play(ResolutionGovernor& governor, double seconds, const std::function<Display(double)>& display) {
  Played run;
  double t = 0, nextSecond = 1;
  while (t < seconds) {
    const double step = display(t).interval(governor.scale());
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
