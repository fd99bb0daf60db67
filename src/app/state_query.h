// A read-only view of the running game as one JSON object, for the browser
// tests (the page asks for it between frames): the scene, the jelly's lane,
// the level, the run's coins, the fog colour (0-255), pause and crash flags, the saved keys and the
// frame count.
#pragma once

#include <nlohmann/json.hpp>

namespace jelly {

nlohmann::json describeGameState(long frames);

}  // namespace jelly
