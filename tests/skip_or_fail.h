// A test that cannot run here for want of something outside the program (a
// package's tool, a window, a font, root's rights) is skipped with the reason,
// so that ctest counts it as skipped, never as passed. Where everything must be
// there, the skip is a failure instead: under CI (CI set, and not "false")
// always, since CI runs as root with every package installed; with
// JR_REQUIRE_TOOLS set, for want of a tool (tools/fresh-debian-check.sh runs
// `make test` so, as a user without root's rights). tests/skip.bash is the
// same rule for the shell tests.
#pragma once

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

namespace testskip {

enum class Want { Tool, Root };

inline bool flagSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' && std::strcmp(value, "false") != 0 && std::strcmp(value, "0") != 0;
}

// True when a test may not be skipped for want of `want`.
inline bool mustRun(Want want) { return flagSet("CI") || (want == Want::Tool && flagSet("JR_REQUIRE_TOOLS")); }

}  // namespace testskip

// Skips the current test for `why` (a string), or fails it where it must run.
#define SKIP_OR_FAIL(want, why)                                                                   \
  do {                                                                                           \
    if (testskip::mustRun(testskip::Want::want)) FAIL() << (why) << " (a skip is a failure here)"; \
    GTEST_SKIP() << (why);                                                                       \
  } while (0)
