// The system font, loaded once per test program into an atlas of its own,
// for the suites that lay text out with the real glyph metrics.
#pragma once

#include <string>

#include "platform/gles/sdf_atlas.h"
#include "platform/gles/text.h"

namespace enginetest {

struct DefaultFont {
  engine::SdfAtlas atlas{1024, 1024};
  engine::Font font;
  std::string problem;  // why it did not load (a suite skips its tests then)
};

// Loaded on the first call, kept to the end of the program.
inline const DefaultFont& defaultFont() {
  static DefaultFont loaded;
  static const bool once = [] {
    std::string error;
    if (!loaded.font.loadDefault(loaded.atlas, error)) loaded.problem = error;
    return true;
  }();
  (void)once;
  return loaded;
}

}  // namespace enginetest
