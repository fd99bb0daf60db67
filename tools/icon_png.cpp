// Writes the game's app icon as a SIZE x SIZE PNG file, drawn by the game's own
// code (content/app_icon.h): the desktop's menu icons, the page's manifest icons.
//   usage: icon_png SIZE OUT.png
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

#include "content/app_icon.h"

namespace {

constexpr int kMaxSize = 4096;

int usageError(const char* why) {
  std::fprintf(stderr, "icon_png: %s\nusage: icon_png SIZE OUT.png\n", why);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return usageError("needs a size and a file name");
  const std::string_view sizeText = argv[1];
  int size = 0;
  auto [end, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size);
  if (ec != std::errc() || end != sizeText.data() + sizeText.size() || size < 1 || size > kMaxSize)
    return usageError("SIZE must be a whole number of pixels from 1 to 4096");

  const std::vector<uint8_t> pixels = jelly::drawAppIcon(size);
  if (!stbi_write_png(argv[2], size, size, 4, pixels.data(), size * 4)) {
    std::fprintf(stderr, "icon_png: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
