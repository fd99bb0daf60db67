// A read-only view of the running game as one JSON object, for the browser
// tests (the page asks for it between frames), saying what the screen shows:
// the scene (and the scene last drawn, with the count of loads it came
// from), the jelly's lane, the level ("∞" in an
// endless run), the run's coins, the fog colour (0-255), pause and crash
// flags, the saved keys, the frame count, the labels shown and the controls a
// player can press, with where they are (left, top, width, height in CSS
// pixels from the top left).
#pragma once

#include <cstddef>
#include <string_view>

#include <nlohmann/json.hpp>

namespace jelly {

nlohmann::json describeGameState(long frames, std::string_view drawnScene, size_t drawnLoad = 0);

// Every visible text by its object's name (the first of a name wins), so a
// test can read the screen without looking at it.
nlohmann::json visibleLabels();

}  // namespace jelly
