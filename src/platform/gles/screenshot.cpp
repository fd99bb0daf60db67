/*
 * Turns a frame's pixels into a PNG file by checking the buffer size, flipping the rows, encoding
 * in memory and writing the result in one go. The define has to precede the include, and may stand
 * in only one source file of the program, because it makes the header emit its function bodies.
 */
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include "screenshot.h"

#include <algorithm>

#include "platform/whole_file.h"

namespace engine {

bool writePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgbaBottomUp,
              std::string& error) {
  // The sign checks run first, so the casts see positive values, and the product is formed in
  // size_t because it could overflow an int.
  if (w <= 0 || h <= 0 || rgbaBottomUp.size() != static_cast<size_t>(w) * h * 4) {
    error = "a screenshot of " + std::to_string(w) + "x" + std::to_string(h) + " needs " +
            std::to_string(static_cast<long long>(w) * h * 4) + " bytes, got " +
            std::to_string(rgbaBottomUp.size());
    return false;
  }
  const size_t row = static_cast<size_t>(w) * 4;
  std::vector<uint8_t> topDown(rgbaBottomUp.size());
  // Output row y comes from input row h - 1 - y: with three rows, 0, 1, 2 are taken from 2, 1, 0.
  for (int y = 0; y < h; ++y)
    std::copy_n(rgbaBottomUp.begin() + static_cast<long>((h - 1 - y) * row), row,
                topDown.begin() + static_cast<long>(y * row));
  // Encoded in memory and written in one checked piece: stb's own file
  // writer does not notice a full disk.
  int size = 0;
  unsigned char* png = stbi_write_png_to_mem(topDown.data(), static_cast<int>(row), w, h, 4, &size);
  if (!png) {
    error = "cannot encode a " + std::to_string(w) + "x" + std::to_string(h) + " picture";
    return false;
  }
  const bool written = writeWholeFile(path, std::string_view(reinterpret_cast<const char*>(png), size), error);
  // The encoder's buffer is ours to free, whether or not the write succeeded.
  STBIW_FREE(png);
  return written;
}

}  // namespace engine
