// Screenshots: GL's bottom-up rows become a top-down PNG.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <gtest/gtest.h>

#include "platform/gles/screenshot.h"

namespace desktop_test {
namespace {

TEST(Screenshot, WritesAPngWithTheBottomRowLast) {
  const int w = 3, h = 2;
  // Bottom row red, top row blue (as glReadPixels gives them: bottom first).
  const std::vector<uint8_t> rgba = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255,
                                     0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  const std::string path = ::testing::TempDir() + "jellyrun_shot.png";
  std::string error;
  ASSERT_TRUE(engine::writePng(path, w, h, rgba, error)) << error;

  int rw = 0, rh = 0, channels = 0;
  unsigned char* image = stbi_load(path.c_str(), &rw, &rh, &channels, 4);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(rw, w);
  EXPECT_EQ(rh, h);
  EXPECT_EQ(image[0], 0);     // the first row in the file is the top: blue
  EXPECT_EQ(image[2], 255);
  EXPECT_EQ(image[w * 4], 255);   // the last row is the bottom: red
  EXPECT_EQ(image[w * 4 + 2], 0);
  stbi_image_free(image);
  std::remove(path.c_str());
}

TEST(Screenshot, RefusesAWrongSizeAndAnUnwritablePath) {
  std::string error;
  EXPECT_FALSE(engine::writePng(::testing::TempDir() + "x.png", 4, 4, std::vector<uint8_t>(10), error));
  EXPECT_FALSE(error.empty());
  error.clear();
  EXPECT_FALSE(engine::writePng("/nonexistent/dir/shot.png", 1, 1, std::vector<uint8_t>(4), error));
  EXPECT_NE(error.find("/nonexistent/dir/shot.png"), std::string::npos);
}

// A full disk: the short write is noticed and named, not passed off as a picture.
TEST(Screenshot, AFullDiskFailsWithTheReason) {
  std::string error;
  EXPECT_FALSE(engine::writePng("/dev/full", 64, 64, std::vector<uint8_t>(64 * 64 * 4, 7), error));
  EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;
}

}  // namespace
}  // namespace desktop_test
