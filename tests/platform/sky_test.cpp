/*
 * Checks the sky's colour by elevation against the fog colour it starts from, for a gradient that
 * deepens and for one left at its defaults.
 */
#include <gtest/gtest.h>

#include "platform/sky.h"

using namespace engine;

namespace {

// Alpha is not compared.
void expectColor(Color got, Color want, const std::string& what) {
  EXPECT_FLOAT_EQ(got.r, want.r) << what;
  EXPECT_FLOAT_EQ(got.g, want.g) << what;
  EXPECT_FLOAT_EQ(got.b, want.b) << what;
}

}  // namespace

// The sky is the fog itself at and below the horizon, the top colour from the
// full elevation up, and deepens steadily in between.
TEST(Sky, MeetsTheFogAtTheHorizonAndDeepensToItsTop) {
  const SkyGradient sky{.deepening = 0.2f, .fullElevation = 18};
  for (const Color fog : {Color{0.89f, 0.9f, 0.62f, 1}, Color{0.38f, 0.06f, 0.56f, 1}, Color{1, 1, 1, 1}}) {
    const Color top = skyTopColor(fog, sky);
    // A deepening of 0.2 leaves 0.8 of each channel: a red of 0.89 becomes 0.712.
    expectColor(top, {fog.r * 0.8f, fog.g * 0.8f, fog.b * 0.8f, 1}, "top");
    for (const float below : {0.0f, -0.01f, -30.0f, -90.0f}) expectColor(skyColorAt(fog, sky, below), fog, std::to_string(below));
    for (const float above : {18.0f, 40.0f, 90.0f}) expectColor(skyColorAt(fog, sky, above), top, std::to_string(above));
    float previous = fog.r;
    // Samples run from 0.5 to 17.5, strictly inside the gradient, so red must fall at each step
    // without reaching the top's value. Each fog has some red, otherwise nothing could fall.
    for (float elevation = 0.5f; elevation < 18; elevation += 0.5f) {
      const float r = skyColorAt(fog, sky, elevation).r;
      EXPECT_LT(r, previous) << elevation;
      EXPECT_GT(r, top.r) << elevation;
      previous = r;
    }
  }
}

TEST(Sky, AFlatSkyIsTheFogEverywhere) {
  const Color fog{0.2f, 0.4f, 0.6f, 1};
  for (const float elevation : {-10.0f, 0.0f, 10.0f, 90.0f}) expectColor(skyColorAt(fog, SkyGradient{}, elevation), fog, "flat");
}
