/*
 * Checks the rotation, rounding, colour and random helpers against known values, round trips and
 * range limits. The maths tests share no state, while the random test seeds the one shared
 * generator before it draws.
 */
#include <gtest/gtest.h>

#include "platform/maths.h"
#include "platform/random.h"

using namespace engine;

TEST(Maths, YawTurnsForwardTowardsPlusX) {
  const Vec3 f = yaw(90) * Vec3(0, 0, 1);
  EXPECT_NEAR(glm::distance(f, Vec3(1, 0, 0)), 0, 1e-6);
  // The heading is signed: -10 comes back as -10, not 350.
  EXPECT_NEAR(headingOf(yaw(-10)), -10, 1e-4);
}

TEST(Maths, EulerRoundTrips) {
  const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 90.5f, 5}, {45, 270, 180}};
  for (Vec3 e : cases) {
    const Quat q = euler(e);
    const Quat back = euler(eulerAngles(q));
    // Different angles can describe one rotation, and q and -q turn alike, so the quaternions are
    // compared by the size of their dot product.
    EXPECT_NEAR(std::abs(glm::dot(q, back)), 1, 1e-5) << e.x << "," << e.y << "," << e.z;
  }
  // Turning (180, 270, 180) is a quarter turn about the vertical axis.
  const Vec3 f = euler({180, 270, 180}) * Vec3(0, 0, 1);
  EXPECT_NEAR(std::abs(f.x), 1, 1e-5);
}

TEST(Maths, RoundsHalvesToEven) {
  const std::pair<float, int> cases[] = {{12.5f, 12}, {13.5f, 14}, {-0.5f, 0}, {2.4f, 2}, {2.6f, 3}};
  for (auto [v, want] : cases) EXPECT_EQ(roundToInt(v), want) << v;
}

TEST(Maths, ParsesHtmlColoursAndRejectsOthers) {
  auto c = parseHtmlColor("#55B573");
  ASSERT_TRUE(c);
  EXPECT_NEAR(c->r, 0x55 / 255.0f, 1e-6);
  EXPECT_NEAR(c->g, 0xB5 / 255.0f, 1e-6);
  EXPECT_NEAR(c->b, 0x73 / 255.0f, 1e-6);
  EXPECT_EQ(c->a, 1);
  // These are too short, lack the hash, have five or seven digits, or hold a character that is not
  // hexadecimal.
  for (const char* bad : {"", "#", "55B573", "#55B57", "#55B5733", "#GGGGGG", "#55 573"})
    EXPECT_FALSE(parseHtmlColor(bad)) << bad;
}

TEST(Random, SeedReproducesAndRangesHold) {
  Random::seed(42);
  std::vector<int> first;
  for (int i = 0; i < 100; ++i) first.push_back(Random::Range(0, 19));
  Random::seed(42);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(Random::Range(0, 19), first[i]);
  bool sawLow = false, sawHigh = false;
  // The upper bound is exclusive, so Range(0, 3) gives 0, 1 or 2. Over 10000 draws both ends must
  // turn up.
  for (int i = 0; i < 10000; ++i) {
    const int v = Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawLow |= v == 0;
    sawHigh |= v == 2;
    const float f = Random::value();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty range returns its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
}
