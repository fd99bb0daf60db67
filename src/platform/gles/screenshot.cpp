#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "screenshot.h"

#include <algorithm>

namespace engine {

bool writePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgbaBottomUp,
              std::string& error) {
  if (w <= 0 || h <= 0 || rgbaBottomUp.size() != static_cast<size_t>(w) * h * 4) {
    error = "a screenshot of " + std::to_string(w) + "x" + std::to_string(h) + " needs " +
            std::to_string(static_cast<long long>(w) * h * 4) + " bytes, got " +
            std::to_string(rgbaBottomUp.size());
    return false;
  }
  const size_t row = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> topDown(rgbaBottomUp.size());
  for (int y = 0; y < h; ++y)
    std::copy_n(rgbaBottomUp.begin() + static_cast<long>((h - 1 - y) * row), row,
                topDown.begin() + static_cast<long>(y * row));
  if (stbi_write_png(path.c_str(), w, h, 4, topDown.data(), static_cast<int>(row)) == 0) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace engine
