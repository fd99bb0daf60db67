// The GL driver keeps a few allocations until the process ends, which
// tests/lsan.supp names. It is unloaded when the window closes, which would
// hide its name from the leak report, so it is pinned in memory for the life
// of the tests.
#include <dlfcn.h>

namespace {

const bool driversPinned = [] {
  const char* const libraries[] = {
      "libGLX_mesa.so.0",
      "libEGL_mesa.so.0",
      "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
      "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
      "/usr/lib64/dri/swrast_dri.so",
      "/usr/lib/dri/swrast_dri.so",
  };
  for (const char* library : libraries) dlopen(library, RTLD_LAZY | RTLD_NODELETE);
  return true;
}();

}  // namespace
