// Mesa keeps some allocations for the life of the process, and is unloaded at exit before
// the leak check runs: they would show as leaks. Pinned, its libraries stay mapped and
// those allocations stay reachable, so the check sees only real leaks.
#include <dlfcn.h>

#include <initializer_list>

namespace {

struct PinGlDriver {
  PinGlDriver() {
    for (const char* lib : {"libEGL_mesa.so.0", "libglapi.so.0", "libLLVM-15.so.1",
                            "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(lib, RTLD_NOW | RTLD_NODELETE | RTLD_GLOBAL);
  }
} pinGlDriver;

}  // namespace
