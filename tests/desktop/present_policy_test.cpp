// When a frame is presented late: only under software GL with cores to spare.
#include <gtest/gtest.h>

#include "platform/gles/present_policy.h"

namespace desktop_test {
namespace {

TEST(PresentPolicy, LateOnlyUnderLlvmpipeWithACoreToSpareBesideItsThreads) {
  const struct {
    const char* renderer;
    int cores, threads;
    bool late;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 15, 0, false},   // a thread per core: none to spare
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 15, 8, true},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 4, 2, true},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 3, 2, false},    // its threads and the game's fill them
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 2, 2, false},
      {"llvmpipe (LLVM 15.0.6, 256 bits)", 1, 0, false},
      {"Mali-G78", 8, 0, false},                            // a GPU overlaps on its own
      {"", 16, 2, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(engine::presentLateGains({c.renderer, c.cores, c.threads}), c.late)
        << c.renderer << ", " << c.cores << " cores, " << c.threads << " threads";
}

}  // namespace
}  // namespace desktop_test
