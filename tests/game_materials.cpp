// Linked into every test program but the content tests': the program hands
// the game's materials to the engine at start (jelly::registerContent), so
// every test runs with them as the game does. The content tests register
// what they test themselves.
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
