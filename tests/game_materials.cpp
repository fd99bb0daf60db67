// Linked into the game's test programs but the content tests': the program
// hands the game's materials to the engine at start (jelly::registerContent),
// so the game's tests run with them as the game does. The content tests
// register what they test themselves; the engine's tests know no game.
#include <gtest/gtest.h>

#include "content/materials.h"

namespace {

class GameMaterials : public ::testing::Environment {
 public:
  void SetUp() override { jelly::registerMaterials(); }
};

[[maybe_unused]] ::testing::Environment* const kGameMaterials =
    ::testing::AddGlobalTestEnvironment(new GameMaterials);

}  // namespace
