// The desktop tests draw in a real window. Without a display (CI, a server)
// they start their own Xvfb for the whole test program and stop it at the
// end; without Xvfb or a GL ES context they are skipped with the reason,
// except where every tool must be there (skip_or_fail.h).
#pragma once

#include <string>

#include "skip_or_fail.h"

namespace desktop_test {

// True when DISPLAY names a display (ours or the user's).
bool displayAvailable(std::string& why);

// Skips the current test (or fails it where tools are required) for `why`.
#define SKIP_OR_FAIL_WITHOUT_WINDOW(why) SKIP_OR_FAIL(Tool, why)

}  // namespace desktop_test
