// The player's motion setting: JELLYRUN_REDUCED_MOTION=1 asks for less, any
// other value or none does not, and a backend's word overrides it.
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/motion.h"

namespace {

TEST(MotionTest, OnlyOneInTheEnvironmentAsksForLessUntilABackendSays) {
  struct Case {
    const char* value;  // nullptr: unset
    bool reduced;
  };
  const Case cases[] = {{nullptr, false}, {"1", true}, {"0", false}, {"", false}, {"yes", false}, {"10", false}};
  for (const Case& c : cases) {
    if (c.value) setenv("JELLYRUN_REDUCED_MOTION", c.value, 1);
    else unsetenv("JELLYRUN_REDUCED_MOTION");
    engine::Motion::reset();
    EXPECT_EQ(engine::Motion::reduced(), c.reduced) << (c.value ? c.value : "unset");
  }
  setenv("JELLYRUN_REDUCED_MOTION", "1", 1);
  engine::Motion::reset();
  engine::Motion::setReduced(false);  // the page's media query says otherwise
  EXPECT_FALSE(engine::Motion::reduced());
  unsetenv("JELLYRUN_REDUCED_MOTION");
  engine::Motion::reset();
}

}  // namespace
