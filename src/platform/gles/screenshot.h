// Saving a frame read back from the renderer as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes RGBA pixels given bottom row first (as GL reads them) as a PNG with
// the top row first; false with a message when the size is wrong or the
// file cannot be written.
bool writePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgbaBottomUp,
              std::string& error);

}  // namespace engine
