// The engine's material table holds what it is given: registered from JSON,
// found by "Materials/<name>", updated in place when registered again.
#include <gtest/gtest.h>

#include "platform/log.h"
#include "platform/render.h"

namespace {

using engine::Material;
using engine::Resources;

TEST(Materials, RegisteredFromJsonAndFoundByTheirPath) {
  // The cases feed bad input on purpose, so the log prints only errors until the level goes back
  // to Info at the end.
  engine::Log::setPrintLevel(engine::LogLevel::Error);
  struct Case {
    const char* json;
    int registered;
  };
  const Case cases[] = {
      {"not json",                                                     0},
      {"[1, 2]",                                                       0},
      {R"({"TestA": {"color": "#FF0000"}, "TestB": {"color": "red"}})", 1},  // no valid colour: skipped
      {R"({"TestC": 3, "TestD": {"color": "#00FF00", "alpha": 0.5}})",  1},
  };
  // The result counts the entries accepted, not those in the JSON. The last case gives 1 because
  // TestC is a number and not an object, while TestD beside it still registers.
  for (const Case& c : cases) EXPECT_EQ(Resources::registerMaterials(c.json), c.registered) << c.json;

  // TestA came from the third call and TestD from the fourth, so a later call adds to the table
  // and does not replace it.
  const Material* a = Resources::LoadMaterial("Materials/TestA");
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->color.r, 1);
  EXPECT_FLOAT_EQ(a->color.a, 1) << "alpha defaults to opaque";
  // The JSON gave no shininess, so this is the default.
  EXPECT_FLOAT_EQ(a->shininess, 32);
  EXPECT_EQ(Resources::LoadMaterial("Materials/TestB"), nullptr);
  EXPECT_EQ(Resources::LoadMaterial("TestA"), nullptr) << "only under Materials/";
  ASSERT_NE(Resources::LoadMaterial("Materials/TestD"), nullptr);
  EXPECT_FLOAT_EQ(Resources::LoadMaterial("Materials/TestD")->color.a, 0.5f);
  engine::Log::setPrintLevel(engine::LogLevel::Info);
}

TEST(Materials, RegisteringANameAgainUpdatesItWhereRenderersHoldIt) {
  ASSERT_EQ(Resources::registerMaterials(R"({"TestAgain": {"color": "#102030", "rim": 0.1}})"), 1);
  const Material* held = Resources::LoadMaterial("Materials/TestAgain");
  ASSERT_NE(held, nullptr);
  ASSERT_EQ(Resources::registerMaterials(R"({"TestAgain": {"color": "#FFFFFF", "rim": 0.9}})"), 1);
  // The address must stay the same, so code holding the pointer sees rim go from 0.1 to 0.9
  // without looking the material up again.
  EXPECT_EQ(Resources::LoadMaterial("Materials/TestAgain"), held);
  EXPECT_FLOAT_EQ(held->rim, 0.9f);
  EXPECT_FLOAT_EQ(held->color.g, 1);
}

}  // namespace
