// The level record: each constructor form fills exactly the fields it takes.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "levels/level.h"

namespace {

using jelly::BorderColor;
using jelly::Level;

// The four values every form takes first.
Level baseLevel() { return Level(42, "#102030", 7.5f, "true"); }

TEST(Level, TheShortestFormLeavesEverythingElseEmpty) {
  // Values not taken by this form must read as empty strings, zero coins and an absent
  // BorderColor, not as leftovers.
  const Level level = baseLevel();
  EXPECT_EQ(level.LevelNumber(), 42);
  EXPECT_EQ(level.FogColor(), "#102030");
  EXPECT_FLOAT_EQ(level.Speed(), 7.5f);
  EXPECT_EQ(level.OrbEffect(), "true");
  EXPECT_EQ(level.CoinCount(), 0);
  EXPECT_EQ(level.TextBorderColor(), "");
  EXPECT_EQ(level.TextColor(), "");
  EXPECT_FALSE(level.BorderColor().has_value());
  EXPECT_EQ(level.BorderJellyPrefab(), "");
  EXPECT_EQ(level.PlayerJellyPrefab(), "");
  EXPECT_EQ(level.ObstacleJellyPrefab(), "");
}

TEST(Level, EachFormStoresItsParametersInTheFieldsOfTheSameName) {
  // The expected record is built from the short form through the named
  // setters, so a parameter stored in the wrong field shows as a difference.
  auto expected = [](auto&&... setters) {
    // Starts from a fresh base record for each call and applies the given setters from left to
    // right, so no expected record depends on another.
    Level level = baseLevel();
    (setters(level), ...);
    return level;
  };
  // The two colours differ, so swapping border and text colour in a constructor would be noticed.
  auto textColors = [](Level& l) { l.TextBorderColor("#AAAAAA"); l.TextColor("#BBBBBB"); };
  auto coins = [](Level& l) { l.CoinCount(25); };
  auto border = [](Level& l) { l.BorderJellyPrefab("Jelly05"); };
  auto player = [](Level& l) { l.PlayerJellyPrefab("JellyPlayer06"); };
  auto obstacle = [](Level& l) { l.ObstacleJellyPrefab("JellyObstacle07"); };
  // Three different values, for the same reason.
  const BorderColor colors("#111111", "#222222", "#333333");
  auto borderColors = [&](Level& l) { l.BorderColor(colors); };

  // The type of the seventh argument picks the form: a BorderColor here, a coin count in the forms
  // below. This one takes no coins, so the count has to stay 0.
  EXPECT_EQ(Level(42, "#102030", 7.5f, "true", "#AAAAAA", "#BBBBBB", colors), expected(textColors, borderColors));
  EXPECT_EQ(Level(42, "#102030", 7.5f, "true", "#AAAAAA", "#BBBBBB"), expected(textColors));
  EXPECT_EQ(Level(42, "#102030", 7.5f, "true", "#AAAAAA", "#BBBBBB", 25), expected(textColors, coins));
  EXPECT_EQ(Level(42, "#102030", 7.5f, "true", "#AAAAAA", "#BBBBBB", 25, "Jelly05"),
            expected(textColors, coins, border));
  EXPECT_EQ(Level(42, "#102030", 7.5f, "true", "#AAAAAA", "#BBBBBB", 25, "Jelly05", "JellyPlayer06"),
            expected(textColors, coins, border, player));
  EXPECT_EQ(Level(42, "#102030", 7.5f, "true", "#AAAAAA", "#BBBBBB", 25, "Jelly05", "JellyPlayer06", "JellyObstacle07"),
            expected(textColors, coins, border, player, obstacle));
}

TEST(Level, RecordsDifferingInOneFieldAreNotEqual) {
  Level changed = baseLevel();
  // Both 7.25 and 7.5 are exact in a float, so the difference cannot be lost to rounding.
  changed.Speed(7.25f);
  EXPECT_NE(changed, baseLevel());
  // Puts the speed back, so that the border colours are the only difference in the second
  // comparison.
  changed = baseLevel();
  changed.BorderColor(BorderColor());
  EXPECT_NE(changed, baseLevel());  // an empty record of colours is still a record
}

TEST(BorderColor, TakesMainSpecularAndReflectionInThatOrder) {
  BorderColor colors("#010101", "#020202", "#030303");
  EXPECT_EQ(colors.MainColor(), "#010101");
  EXPECT_EQ(colors.SpecularColor(), "#020202");
  EXPECT_EQ(colors.ReflectionColor(), "#030303");
  // Changing one colour must leave the others alone, which the check of the main colour below
  // confirms.
  colors.ReflectionColor("#040404");
  EXPECT_EQ(colors.ReflectionColor(), "#040404");
  EXPECT_EQ(colors.MainColor(), "#010101");
}

}  // namespace
