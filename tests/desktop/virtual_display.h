// The desktop tests draw in a real window. Without a display (CI, a server)
// they start their own Xvfb for the whole test program and stop it at the
// end; without Xvfb or a GL ES context they are skipped with the reason,
// except under CI, where a missing window is a failure.
#pragma once

#include <string>

namespace desktop_test {

// True when DISPLAY names a display (ours or the user's).
bool displayAvailable(std::string& why);

// Skips the current test (or fails it under CI) for `why`.
#define SKIP_OR_FAIL_WITHOUT_WINDOW(why)                                   \
  do {                                                                     \
    if (desktop_test::windowRequired()) FAIL() << (why);                   \
    GTEST_SKIP() << (why);                                                 \
  } while (0)

bool windowRequired();

}  // namespace desktop_test
