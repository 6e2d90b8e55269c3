// The desktop backend as a module beside the executable, opened only when a window is asked for:
// SDL2 and the many libraries below it (sound servers, codecs, input methods) cost a headless
// run nothing, neither the time to load them nor the memory they map.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "platform/system/backend.h"

namespace platform {

namespace {

constexpr char kDesktopModule[] = "libtanvorell-desktop.so";

// The module's path: the folder of the running executable and the module's name. False when the
// executable cannot be found or the path would not fit.
bool DesktopModulePath(char (&path)[PATH_MAX]) {
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return false;
  path[length] = 0;
  char* const slash = std::strrchr(path, '/');
  if (slash == nullptr) return false;
  const std::size_t room = sizeof path - static_cast<std::size_t>(slash + 1 - path);
  return std::snprintf(slash + 1, room, "%s", kDesktopModule) < static_cast<int>(room);
}

}  // namespace

bool LoadDesktopBackend() {
  if (RegisteredDesktopOpener() != nullptr) return true;
  char path[PATH_MAX];
  if (!DesktopModulePath(path)) {
    std::fprintf(stderr, "tanvorell: cannot find the program's own folder (%s); use --headless\n",
                 std::strerror(errno));
    return false;
  }
  if (access(path, R_OK) != 0) {
    std::fprintf(stderr, "tanvorell: no desktop window in this build (%s: %s); use --headless\n",
                 path, std::strerror(errno));
    return false;
  }
  // Kept loaded to the end of the process: SDL leaves handlers behind that must stay callable.
  if (dlopen(path, RTLD_NOW | RTLD_LOCAL) == nullptr) {
    const char* reason = dlerror();
    std::fprintf(stderr, "tanvorell: cannot load the desktop window (%s); use --headless\n",
                 reason != nullptr ? reason : path);
    return false;
  }
  if (RegisteredDesktopOpener() == nullptr) {
    std::fprintf(stderr, "tanvorell: %s holds no desktop window; use --headless\n", path);
    return false;
  }
  return true;
}

}  // namespace platform
