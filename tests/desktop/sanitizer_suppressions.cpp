// The GL driver, X, GLFW and OpenAL keep a few allocations until the process
// ends; they are not ours, so the leak checker is told to ignore them. The
// driver is unloaded when the window closes, which would hide its name from
// the leak report, so it is pinned in memory for the life of the tests.
#include <dlfcn.h>

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libGLX_mesa.so\n"
         "leak:libEGL_mesa.so\n"
         "leak:swrast_dri.so\n"
         "leak:libgallium\n"
         "leak:libLLVM\n"
         "leak:libX11.so\n"
         "leak:libxcb.so\n"
         "leak:libglfw.so\n"
         "leak:libdrm.so\n"
         "leak:libopenal.so\n"
         "leak:libdbus\n"
         "leak:libpulse\n"
         "leak:libasound\n";
}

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
