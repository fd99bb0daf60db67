// The game's materials reach the engine through registerContent: every
// material the level table names resolves, with the values of its data.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "content/content.h"
#include "levels/level_management.h"
#include "platform/render.h"

namespace content_test {
namespace {

// The set drops duplicates, so the count of 90 is of distinct names, and a material shared by two
// levels counts once. The count also catches an empty levelDict, for which the loops would check
// nothing.
TEST(Materials, RegisteringTheContentHandsTheEngineEveryMaterialTheLevelsName) {
  jelly::registerContent();
  jelly::LevelManagement::loadLevel();
  std::set<std::string> names;
  for (const auto& [number, level] : jelly::LevelManagement::levelDict)
    for (const std::string& name : {level->BorderJellyPrefab(), level->PlayerJellyPrefab(), level->ObstacleJellyPrefab()}) {
      names.insert(name);
      EXPECT_NE(engine::Resources::LoadMaterial("Materials/" + name), nullptr) << name << " (level " << number << ")";
    }
  EXPECT_EQ(names.size(), 90u);

  struct Row {
    const char* name;
    const char* color;
    float alpha, shininess, specular, rim, wobble;
  };
  // The braces fill Row's fields in order, so a column moved here must move in the struct as well.
  const Row rows[] = {
      // name               color      alpha shininess specular rim   wobble
      {"Jelly01",         "#CE8CAD",  0.90f, 24,      0.35f,   0.30f, 0.03f},
      {"JellyPlayer01",   "#0D06F9",  0.88f, 48,      0.60f,   0.40f, 0.00f},
      {"JellyObstacle16", "#24A849",  0.80f, 40,      0.50f,   0.50f, 0.02f},
  };
  for (const Row& row : rows) {
    const engine::Material* m = engine::Resources::LoadMaterial(std::string("Materials/") + row.name);
    // ASSERT ends the test on a null pointer, because the lines below dereference m.
    ASSERT_NE(m, nullptr) << row.name;
    // The six digits hold only red, green and blue (in #CE8CAD red is 0xCE, 206 of 255), so alpha
    // is compared with its own column.
    engine::Color expected = *engine::parseHtmlColor(row.color);
    EXPECT_FLOAT_EQ(m->color.r, expected.r) << row.name;
    EXPECT_FLOAT_EQ(m->color.g, expected.g) << row.name;
    EXPECT_FLOAT_EQ(m->color.b, expected.b) << row.name;
    EXPECT_FLOAT_EQ(m->color.a, row.alpha) << row.name;
    EXPECT_FLOAT_EQ(m->shininess, row.shininess) << row.name;
    EXPECT_FLOAT_EQ(m->specular, row.specular) << row.name;
    EXPECT_FLOAT_EQ(m->rim, row.rim) << row.name;
    EXPECT_FLOAT_EQ(m->wobble, row.wobble) << row.name;
  }
}

}  // namespace
}  // namespace content_test
